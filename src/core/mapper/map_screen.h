#pragma once
// The screen being edited: a table of 191 cells of block numbers. A screen W blocks wide
// and H high uses cells 0 .. W·H − 1, row by row; the size is not held in the table but
// the current values of the two size fields.

#include <array>
#include <cstdint>
#include <vector>

namespace tarvo {

inline constexpr int kScreenCells = 191;

constexpr bool isScreenCell(int k)
{
    return k >= 0 && k < kScreenCells;
}

// Cells hold 16-bit numbers, as the screen file's values are read.
struct MapScreen
{
    std::array<std::int16_t, kScreenCells> cells{};
    bool operator==(const MapScreen&) const = default;
};

// One cell changed by an edit, for an undo step that restores exactly that.
struct CellEdit
{
    int cell = 0;
    std::int16_t before = 0;
    std::int16_t after = 0;
    bool operator==(const CellEdit&) const = default;
};

// The cells whose numbers differ, in increasing order: what a load or a placing changed.
std::vector<CellEdit> cellEdits(const MapScreen& before, const MapScreen& after);

// The screen with block placed in each of cells (a click places one, a drag every cell it
// passed); a cell outside the table is left out. block is the current block's number.
MapScreen withBlockPlaced(const MapScreen& screen, const std::vector<int>& cells, int block);

// Redo and undo of an edit.
void applyEdits(MapScreen& screen, const std::vector<CellEdit>& edits);
void revertEdits(MapScreen& screen, const std::vector<CellEdit>& edits);

} // namespace tarvo
