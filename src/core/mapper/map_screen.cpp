/*
 * Compares, changes and restores the table of block numbers. An edit is kept as the list of cells
 * that differ between two tables, so redo and undo touch those cells and leave the others alone.
 */
#include "core/mapper/map_screen.h"

namespace tarvo {

std::vector<CellEdit> cellEdits(const MapScreen& before, const MapScreen& after)
{
    std::vector<CellEdit> edits;
    for (int k = 0; k < kScreenCells; ++k) {
        const auto i = std::size_t(k);
        if (before.cells[i] != after.cells[i])
            edits.push_back({k, before.cells[i], after.cells[i]});
    }
    return edits;
}

MapScreen withBlockPlaced(const MapScreen& screen, const std::vector<int>& cells, int block)
{
    MapScreen placed = screen;
    for (const int k : cells)
        if (isScreenCell(k))
            placed.cells[std::size_t(k)] = std::int16_t(block);
    return placed;
}

void applyEdits(MapScreen& screen, const std::vector<CellEdit>& edits)
{
    for (const CellEdit& e : edits)
        if (isScreenCell(e.cell))
            screen.cells[std::size_t(e.cell)] = e.after;
}

void revertEdits(MapScreen& screen, const std::vector<CellEdit>& edits)
{
    // Undone from last to first, so a cell listed twice, 0 to 3 and then 3 to 7, ends at 0 and not
    // at 3.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e)
        if (isScreenCell(e->cell))
            screen.cells[std::size_t(e->cell)] = e->before;
}

} // namespace tarvo
