/*
 * Binds the sprite editor's keys to workspace actions through WindowKeys. The bindings are made
 * once for all the drawing pens, and the mode is looked up when a key is pressed, so a mode change
 * needs no rebinding. The handlers keep the workspace pointer, which must therefore outlive them.
 */
#include "ui/sprite/sprite_keys.h"

#include "core/sprite/pen_table.h"
#include "ui/documents/workspace.h"
#include "ui/shell/window_keys.h"

#include <QKeySequence>

namespace tarvo {
namespace {

int pensOfMode(const Workspace* workspace)
{
    return PenTable::pensInMode(workspace->model().sprite.mode());
}

void choosePen(Workspace* workspace, int pen, Qt::MouseButton side)
{
    // A pen the mode does not show is ignored, so the key for pen 9 does nothing in mode 1.
    if (PenTable::shownInMode(pen, workspace->model().sprite.mode()))
        workspace->pressPen(pen, side);
}

// From the pen the left colour is, round the mode's pens; a colour no drawing pen
// holds (the mask's) steps to the first or the last.
void stepLeftPen(Workspace* workspace, int step)
{
    const int count = pensOfMode(workspace);
    const EditorModel& m = workspace->model();
    const int pen = m.pens.findPen(m.left);
    // The colour is compared as well, so that findPen's answer counts only when that pen really
    // holds the left colour.
    const bool held = pen < count && m.pens.colour(pen) == m.left;
    // Adding count keeps the left side of % from going negative: with 4 pens, pen 0 stepped by -1
    // gives (0 - 1 + 4) % 4 = 3, and pen 3 stepped by 1 gives 0.
    const int next = held ? (pen + step + count) % count : (step > 0 ? 0 : count - 1);
    workspace->pressPen(next, Qt::LeftButton);
}

} // namespace

QKeySequence penKey(int pen, Qt::MouseButton side)
{
    // Pen 12 takes digit 2: Alt+2 for the left colour, Ctrl+Alt+Shift+2 for the right.
    const auto digit = Qt::Key(Qt::Key_0 + pen % 10);
    Qt::KeyboardModifiers modifiers = pen >= 10 ? Qt::AltModifier : Qt::NoModifier;
    // The right pen takes Ctrl+Alt over the left pen's key; Shift tells 10-15 from 0-5.
    if (side == Qt::RightButton)
        modifiers = Qt::ControlModifier | Qt::AltModifier |
                    (pen >= 10 ? Qt::ShiftModifier : Qt::NoModifier);
    return QKeySequence(QKeyCombination(modifiers, digit));
}

void addSpriteKeys(QWidget* editor, Workspace* workspace)
{
    auto* keys = new WindowKeys(editor);
    const std::pair<Qt::Key, SpriteTool> tools[] = {{Qt::Key_B, SpriteTool::Pencil},
                                                    {Qt::Key_G, SpriteTool::Fill},
                                                    {Qt::Key_Z, SpriteTool::ZoomPick}};
    for (const auto& [key, tool] : tools)
        keys->add({QKeySequence(key)}, [workspace, tool = tool] { workspace->setTool(tool); });

    keys->add({QKeySequence(Qt::Key_X)}, [workspace] {
        // Copied before the left colour is overwritten, or both sides would end up with the right
        // one.
        const Colour left = workspace->model().left;
        workspace->setLeftColour(workspace->model().right);
        workspace->setRightColour(left);
    });

    for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
        for (const Qt::MouseButton side : {Qt::LeftButton, Qt::RightButton}) {
            QList<QKeySequence> sequences{penKey(pen, side)};
            // The digits of the keypad come with their own modifier.
            if (pen < 10 && side == Qt::LeftButton)
                sequences << QKeySequence(Qt::KeypadModifier | Qt::Key(Qt::Key_0 + pen));
            keys->add(sequences, [workspace, pen, side] { choosePen(workspace, pen, side); });
        }

    keys->add({QKeySequence(Qt::Key_BracketLeft)}, [workspace] { stepLeftPen(workspace, -1); });
    keys->add({QKeySequence(Qt::Key_BracketRight)}, [workspace] { stepLeftPen(workspace, 1); });
}

} // namespace tarvo
