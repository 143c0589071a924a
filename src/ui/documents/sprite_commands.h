#pragma once
// Undoable edits of the sprite grid. Each keeps only the cells it changed.

#include "core/sprite/editor_model.h"
#include "core/sprite/sprite_change.h"

#include <QUndoCommand>
#include <vector>

namespace tarvo {

class Workspace;

// A change of some cells from one colour to another.
class EditCellsCommand : public QUndoCommand
{
public:
    EditCellsCommand(Workspace* workspace, const QString& text, const CellArray& before,
                     const CellArray& after);
    bool isEmpty() const { return m_cells.empty(); }
    void undo() override;
    void redo() override;

protected:
    EditCellsCommand(Workspace* workspace, const QString& text);
    Workspace* m_workspace;
    bool m_done = false; // the first redo is the push itself
    std::vector<int> m_cells;
    std::vector<Colour> m_before;
    std::vector<Colour> m_after;
};

// One stroke of the pen: painting cells one by one, merged into one step while the
// same button stays down.
class PaintCellsCommand : public EditCellsCommand
{
public:
    PaintCellsCommand(Workspace* workspace, int stroke, int cell, Colour before, Colour after);
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int m_stroke;
};

// A load or "Aplicar": the cells, pens, name and size it changed, and only those.
class ChangeSpriteCommand : public QUndoCommand
{
public:
    ChangeSpriteCommand(Workspace* workspace, const QString& text, SpriteChange change);
    void undo() override;
    void redo() override;

private:
    Workspace* m_workspace;
    SpriteChange m_change;
    bool m_done = false;
};

// The mode switch: the mode and all the switch relays (the grid's layout, the size fields'
// steps and what they show). Cells, pens and name it never touches.
class ModeCommand : public QUndoCommand
{
public:
    static constexpr int kId = 2;
    ModeCommand(Workspace* workspace, Sprite before, Sprite after);
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    Workspace* m_workspace;
    Sprite m_before;
    Sprite m_after;
};

// Whether the two leave the mode, the layout and the size fields alike.
bool sameModeState(const Sprite& a, const Sprite& b);

} // namespace tarvo
