/*
 * Carries out the undoable edits of the sprite by handing stored before and after states to the
 * Workspace, which changes the model and emits the signals. QUndoStack::push() calls redo() at
 * once, so a command is built while the model still holds the old state, and the push itself makes
 * the edit. Pen strokes and mode switches merge into the command on top of the stack; the other
 * commands stay one step per push.
 */
#include "ui/documents/sprite_commands.h"

#include "ui/documents/workspace.h"

#include <algorithm>

namespace tarvo {

EditCellsCommand::EditCellsCommand(Workspace* workspace, const QString& text)
    : QUndoCommand(text), m_workspace(workspace)
{
}

EditCellsCommand::EditCellsCommand(Workspace* workspace, const QString& text,
                                   const CellArray& before, const CellArray& after)
    : EditCellsCommand(workspace, text)
{
    // The three vectors run in step: one index stands for one cell in all of them. Equal grids
    // leave them empty, which isEmpty() reports before a push.
    for (int i = 0; i < kGridCells; ++i) {
        if (before[std::size_t(i)] != after[std::size_t(i)]) {
            m_cells.push_back(i);
            m_before.push_back(before[std::size_t(i)]);
            m_after.push_back(after[std::size_t(i)]);
        }
    }
}

void EditCellsCommand::undo()
{
    m_workspace->setCells(m_cells, m_before, true);
}

void EditCellsCommand::redo()
{
    // m_done is still false during the push, so historyApplied goes out for a later redo but not
    // for the edit being made.
    m_workspace->setCells(m_cells, m_after, m_done);
    m_done = true;
}

PaintCellsCommand::PaintCellsCommand(Workspace* workspace, int stroke, int cell, Colour before,
                                     Colour after)
    : EditCellsCommand(workspace, QStringLiteral("trazo")), m_stroke(stroke)
{
    m_cells = {cell};
    m_before = {before};
    m_after = {after};
}

// The stack calls this after the new command's redo(), so the model is already painted and only
// the record grows. It offers only commands with the same id, which the cast relies on. A cell
// painted twice keeps its first colour as before: 1 to 2, then 2 to 3, undoes to 1.
bool PaintCellsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const PaintCellsCommand*>(other);
    if (next->m_stroke != m_stroke)
        return false;
    const int cell = next->m_cells.front();
    const auto it = std::find(m_cells.begin(), m_cells.end(), cell);
    if (it == m_cells.end()) {
        m_cells.push_back(cell);
        m_before.push_back(next->m_before.front());
        m_after.push_back(next->m_after.front());
    } else {
        m_after[std::size_t(it - m_cells.begin())] = next->m_after.front();
    }
    return true;
}

ChangeSpriteCommand::ChangeSpriteCommand(Workspace* workspace, const QString& text,
                                         SpriteChange change)
    : QUndoCommand(text), m_workspace(workspace), m_change(std::move(change))
{
}

void ChangeSpriteCommand::undo()
{
    m_workspace->applyChange(m_change, ChangeSide::Before, true);
}

void ChangeSpriteCommand::redo()
{
    m_workspace->applyChange(m_change, ChangeSide::After, m_done);
    m_done = true;
}

ModeCommand::ModeCommand(Workspace* workspace, Sprite before, Sprite after)
    : QUndoCommand(QStringLiteral("modo")), m_workspace(workspace), m_before(std::move(before)),
      m_after(std::move(after))
{
}

bool ModeCommand::mergeWith(const QUndoCommand* other)
{
    // The first m_before stays and the last m_after wins. Once both are alike, the obsolete flag
    // makes the stack drop the whole step.
    m_after = static_cast<const ModeCommand*>(other)->m_after;
    setObsolete(sameModeState(m_before, m_after));
    return true;
}

void ModeCommand::undo()
{
    m_workspace->setModeState(m_before);
}

void ModeCommand::redo()
{
    m_workspace->setModeState(m_after);
}

bool sameModeState(const Sprite& a, const Sprite& b)
{
    const SpriteSize& x = a.size();
    const SpriteSize& y = b.size();
    return a.mode() == b.mode() && a.layout() == b.layout() && x.widthText() == y.widthText() &&
           x.heightText() == y.heightText() && x.widthScroll() == y.widthScroll() &&
           x.heightScroll() == y.heightScroll() && x.widthStep() == y.widthStep() &&
           x.shownWidth() == y.shownWidth() && x.shownHeight() == y.shownHeight();
}

} // namespace tarvo
