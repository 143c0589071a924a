#pragma once
// The screen the mapper edits: its cells, its number, and what was last loaded or saved,
// so that the window knows when the cells hold work that no file has. Placing blocks and
// replacing the screen are steps on the mapper's own undo stack, apart from the sprite's.
// It outlives the mapper window, so a closed window's history is still there when it
// opens again.

#include "core/mapper/map_screen.h"

#include <QObject>
#include <QUndoStack>
#include <vector>

namespace tarvo {

class MapperDocument : public QObject
{
    Q_OBJECT
public:
    explicit MapperDocument(QObject* parent = nullptr);

    const MapScreen& cells() const { return m_cells; }
    std::int16_t cell(int k) const { return isScreenCell(k) ? m_cells.cells[std::size_t(k)] : 0; }
    // The current screen number, 0..255.
    int number() const { return m_number; }
    // True while the cells differ from what the last load, selection or save left.
    bool modified() const { return m_cells != m_baseline; }
    const MapScreen& baseline() const { return m_baseline; }

    QUndoStack* undoStack() { return &m_undo; }
    // The window's first load: cells, number and baseline without an undo step, history
    // cleared.
    void reset(const MapScreen& cells, int number);
    // True once a load has reset it: a window opened again shows it as it was, history and
    // all, instead of loading over it.
    bool started() const { return m_started; }

    // Places block in cells as part of stroke: every placing of one stroke is one undo step.
    // Cells that already hold the block record nothing.
    void placeBlock(int stroke, const std::vector<int>& cells, int block);

    // Replaces the screen (a selection, a load, a scheme run) as one undo step named text:
    // the cells and number it changed, and what counts as saved afterwards. Records
    // nothing when nothing would change.
    void replace(const QString& text, const MapScreen& cells, int number,
                 const MapScreen& baseline);

    // The cells were written to the current screen's file.
    void markSaved();

    // For the undo commands: puts cells, number and baseline as given and tells the views.
    void applyEdits(const std::vector<CellEdit>& edits, bool undo);
    void setNumber(int number);
    void setBaseline(const MapScreen& baseline);

signals:
    // The cells whose blocks changed.
    void cellsChanged(const std::vector<int>& cells);
    void numberChanged(int number);
    void modifiedChanged(bool modified);

private:
    void tellModified(bool before);

    MapScreen m_cells;
    MapScreen m_baseline;
    int m_number = 0;
    bool m_started = false;
    QUndoStack m_undo;
};

} // namespace tarvo
