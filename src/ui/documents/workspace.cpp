/*
 * Holds the shared editor model and announces its changes. An undoable edit works out its result,
 * leaves the sprite as it was and pushes a command; the command calls back into setCells(),
 * applyChange() or setModeState(), where the model really changes and the signals go out. Colours,
 * tool, name, size fields and pens set by setPens() change directly, outside the history. Whether
 * work is unsaved is worked out from the undo stack's clean index.
 */
#include "ui/documents/workspace.h"

#include "core/sprite/flood_fill.h"
#include "ui/documents/sprite_commands.h"

#include <algorithm>
#include <memory>

namespace tarvo {

Workspace::Workspace(QObject* parent) : QObject(parent)
{
    // The size rules report through this callback. A copy of the sprite takes it along, so the
    // methods below that work on copies clear it, and setModeState() carries it over.
    m_model.sprite.size().changed = [this] { emit sizeChanged(); };
    // cleanChanged alone would miss a cell painted after a mode switch: the stack has already left
    // its clean index by then, yet only the painting makes unsaved() true.
    connect(&m_undo, &QUndoStack::indexChanged, this, &Workspace::checkUnsaved);
    connect(&m_undo, &QUndoStack::cleanChanged, this, &Workspace::checkUnsaved);
}

bool Workspace::unsaved() const
{
    // The index is -1 when the saved state can no longer be reached, for example after undoing
    // past it and making a new edit.
    const int saved = m_undo.cleanIndex();
    if (saved < 0)
        return true;
    // The sprite file keeps no mode, so steps that only switch it leave nothing unsaved.
    const int from = std::min(saved, m_undo.index());
    // Command i leads from index i to i + 1, so the same range serves both directions: saved at 5
    // and now at 3 looks at commands 3 and 4.
    const int to = std::max(saved, m_undo.index());
    for (int i = from; i < to; ++i)
        if (m_undo.command(i)->id() != ModeCommand::kId)
            return true;
    return false;
}

void Workspace::markSaved()
{
    m_undo.setClean();
    checkUnsaved();
}

void Workspace::checkUnsaved()
{
    const bool now = unsaved();
    if (now == m_unsaved)
        return;
    m_unsaved = now;
    emit unsavedChanged(now);
}

std::optional<Colour> Workspace::paintColour(Qt::MouseButtons buttons) const
{
    if (buttons == Qt::LeftButton)
        return m_model.left;
    if (buttons == Qt::RightButton)
        return m_model.right;
    return std::nullopt;
}

void Workspace::start()
{
    m_model.start();
    emit modeChanged();
}

void Workspace::setLeftColour(Colour c)
{
    if (m_model.left == c)
        return;
    m_model.left = c;
    emit coloursChanged();
}

void Workspace::setRightColour(Colour c)
{
    if (m_model.right == c)
        return;
    m_model.right = c;
    emit coloursChanged();
}

void Workspace::pressPen(int pen, Qt::MouseButton button)
{
    if (pen < 0 || pen >= PenTable::kCount)
        return;
    if (button == Qt::LeftButton)
        setLeftColour(m_model.pens.colour(pen));
    else if (button == Qt::RightButton)
        setRightColour(m_model.pens.colour(pen));
}

void Workspace::setWidthText(const QString& text)
{
    m_model.sprite.size().setWidthText(text.toStdString());
}
void Workspace::setHeightText(const QString& text)
{
    m_model.sprite.size().setHeightText(text.toStdString());
}
void Workspace::setWidthScroll(int value)
{
    m_model.sprite.size().setWidthScroll(value);
}
void Workspace::setHeightScroll(int value)
{
    m_model.sprite.size().setHeightScroll(value);
}

void Workspace::applyPreset(int width, int height)
{
    // A preset takes the same path as typed text, width before height, so the model's size rules
    // apply to it too.
    setWidthText(QString::number(width));
    setHeightText(QString::number(height));
}

void Workspace::setName(const QString& name)
{
    const std::string value = name.toStdString();
    if (value == m_model.sprite.name())
        return;
    m_model.sprite.setName(value);
    emit nameChanged();
}

void Workspace::selectMode(int mode)
{
    // The switch is tried on a copy with no callback, so no sizeChanged goes out before the
    // command's redo() puts the result into the model.
    Sprite after = m_model.sprite;
    after.size().changed = nullptr;
    after.selectMode(mode);
    if (sameModeState(after, m_model.sprite)) {
        // No step is pushed, but the views are still told, so they can show the mode the model
        // holds.
        emit modeChanged();
        return;
    }
    Sprite before = m_model.sprite;
    before.size().changed = nullptr;
    m_undo.push(new ModeCommand(this, std::move(before), std::move(after)));
}

void Workspace::setModeState(const Sprite& sprite)
{
    // The stored sprites have an empty callback, and assigning one would overwrite the live one;
    // later size changes would then go unannounced. It is moved out first and put back after.
    std::function<void()> tell = std::move(m_model.sprite.size().changed);
    m_model.sprite = sprite;
    m_model.sprite.size().changed = std::move(tell);
    emit sizeChanged();
    emit modeChanged();
}

void Workspace::setTool(SpriteTool tool)
{
    if (m_model.tool == tool)
        return;
    m_model.tool = tool;
    emit toolChanged();
}

void Workspace::toggleBorders()
{
    m_model.sprite.toggleBorders();
    emit bordersChanged();
}

void Workspace::paintCell(int cell, Colour c)
{
    if (cell < 0 || cell >= kGridCells)
        return;
    const Colour before = m_model.sprite.cell(cell);
    if (before == c)
        return;
    // Each cell is a push of its own, and the shared stroke number lets mergeWith() join them.
    // Without beginStroke() at a new press, the cells would join the stroke before.
    m_undo.push(new PaintCellsCommand(this, m_stroke, cell, before, c));
}

void Workspace::fill(int cell, Colour c)
{
    editCells(QStringLiteral("relleno"), [cell, c](EditorModel& m) {
        fillArea(m.sprite.cells(), cell, c, m.spriteWidth(), m.spriteHeight());
    });
}

void Workspace::editCells(const QString& text, const std::function<void(EditorModel&)>& edit)
{
    // edit() runs on the live model, and then the old cells go back, because the push makes the
    // edit through redo(). Only the cells are put back: anything else edit() sets stays set.
    const CellArray before = m_model.sprite.cells();
    edit(m_model);
    const CellArray after = m_model.sprite.cells();
    m_model.sprite.cells() = before;
    // The stack takes ownership only on release(); a command without changed cells is deleted here
    // and leaves no step.
    auto command = std::make_unique<EditCellsCommand>(this, text, before, after);
    if (!command->isEmpty())
        m_undo.push(command.release());
}

void Workspace::copy()
{
    m_model.copy();
}
void Workspace::paste()
{
    editCells(QStringLiteral("pegado"), [](EditorModel& m) { m.paste(); });
}
void Workspace::cut()
{
    editCells(QStringLiteral("corte"), [](EditorModel& m) { m.cut(); });
}
void Workspace::clear()
{
    editCells(QStringLiteral("borrado"), [](EditorModel& m) { m.clear(); });
}
void Workspace::mirrorLeftRight()
{
    editCells(QStringLiteral("espejo horizontal"), [](EditorModel& m) { m.mirrorLeftRight(); });
}
void Workspace::mirrorTopBottom()
{
    editCells(QStringLiteral("espejo vertical"), [](EditorModel& m) { m.mirrorTopBottom(); });
}

void Workspace::setCells(const std::vector<int>& cells, const std::vector<Colour>& colours,
                         bool fromHistory)
{
    // Both vectors are read with one index, so colours must be at least as long as cells.
    for (std::size_t k = 0; k < cells.size(); ++k)
        m_model.sprite.setCell(cells[k], colours[k]);
    // A single cell is announced by its number, so a view can repaint just that one; an empty list
    // announces no cell at all.
    if (cells.size() == 1)
        emit cellChanged(cells.front());
    else if (!cells.empty())
        emit cellsChanged();
    if (fromHistory)
        emit historyApplied();
}

bool Workspace::changeSprite(const QString& text, const std::function<bool(EditorModel&)>& edit)
{
    // Work on a copy, so a failed edit leaves nothing behind.
    EditorModel work = m_model;
    // With the callback left in, edit() would announce sizes that the live model does not have
    // yet.
    work.sprite.size().changed = nullptr;
    if (!edit(work))
        return false;
    SpriteChange change = changeBetween(m_model.snapshot(), work.snapshot());
    if (change.empty())
        return false;
    m_undo.push(new ChangeSpriteCommand(this, text, std::move(change)));
    return true;
}

void Workspace::setPens(const PenTable& pens)
{
    if (pens == m_model.pens)
        return;
    m_model.pens = pens;
    emit pensChanged();
}

void Workspace::applyChange(const SpriteChange& change, ChangeSide side, bool fromHistory)
{
    // The prefix picks the free function, which works on the model; the plain name would find this
    // method instead.
    tarvo::applyChange(m_model, change, side);
    if (!change.cells.empty())
        emit cellsChanged();
    if (!change.pens.empty())
        emit pensChanged();
    if (change.name)
        emit nameChanged();
    if (fromHistory)
        emit historyApplied();
}

} // namespace tarvo
