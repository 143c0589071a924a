#pragma once
// Undoable edits of the mapper's screen. Each keeps only what it changed.

#include "core/mapper/map_screen.h"

#include <QUndoCommand>
#include <vector>

namespace tarvo {

class MapperDocument;

// One stroke of placing: a click, or a drag over many cells, merged while the button
// stays down.
class PlaceBlocksCommand : public QUndoCommand
{
public:
    PlaceBlocksCommand(MapperDocument* document, int stroke, std::vector<CellEdit> edits);
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    MapperDocument* m_document;
    int m_stroke;
    std::vector<CellEdit> m_edits;
};

// The screen replaced by a read: the cells it changed, the screen number, and the
// baseline that tells whether the cells hold unsaved work.
class ReplaceScreenCommand : public QUndoCommand
{
public:
    struct Side
    {
        int number = 0;
        MapScreen baseline;
    };
    ReplaceScreenCommand(MapperDocument* document, const QString& text, std::vector<CellEdit> edits,
                         Side before, Side after);
    void undo() override;
    void redo() override;

private:
    MapperDocument* m_document;
    std::vector<CellEdit> m_edits;
    Side m_before;
    Side m_after;
};

} // namespace tarvo
