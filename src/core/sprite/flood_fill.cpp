/*
 * Fills an area by a depth-first walk: a stack of cell indices starts with one cell and grows by
 * each neighbour that still has the old colour.
 */
#include "core/sprite/flood_fill.h"

#include <algorithm>
#include <vector>

namespace tarvo {

int fillArea(CellArray& cells, int start, Colour colour, int width, int height)
{
    // Clamped so that a rectangle larger than the 70 x 40 grid cannot let visit index past the
    // array.
    width = std::clamp(width, 0, kGridColumns);
    height = std::clamp(height, 0, kGridRows);
    if (start < 0 || start >= kGridCells)
        return 0;
    const int startRow = start / kGridColumns;
    const int startColumn = start % kGridColumns;
    if (startColumn >= width || startRow >= height)
        return 0;
    const Colour old = cells[std::size_t(start)];
    // Without this return a painted cell would still match old, and neighbours would queue each
    // other without end.
    if (old == colour)
        return 0;
    // Cells take the new colour as they are queued, so none is queued twice.
    std::vector<int> pending{start};
    cells[std::size_t(start)] = colour;
    int changed = 1;
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        const int r = i / kGridColumns;
        const int c = i % kGridColumns;
        const auto visit = [&](int row, int column) {
            // Tested as row and column, since column 70 of row 0 would otherwise become index 70,
            // the first cell of row 1.
            if (row < 0 || row >= height || column < 0 || column >= width)
                return;
            Colour& cell = cells[std::size_t(cellIndex(row, column))];
            if (cell != old)
                return;
            cell = colour;
            ++changed;
            pending.push_back(cellIndex(row, column));
        };
        visit(r, c - 1);
        visit(r, c + 1);
        visit(r - 1, c);
        visit(r + 1, c);
    }
    return changed;
}

} // namespace tarvo
