#pragma once
// A sprite sheet: one picture holding many sprites on a grid of equal cells, left to right
// and top to bottom, a margin around the grid and spacing between its cells, all counted
// in the picture's pixels. Each cell is converted with the one palette of the whole sheet.

#include "core/base/picture.h"
#include "core/base/result.h"
#include "core/import/pen_rows_text.h"
#include "core/import/picture_import.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

struct SheetGrid
{
    int cellWidth = 0; // picture pixels
    int cellHeight = 0;
    int margin = 0;
    int spacing = 0;
    // Mode 0 drawn as the png export draws it: two picture pixels to a CPC pixel.
    bool wide = false;
};

// A cell holds a sprite the editor can take.
inline constexpr int kMaxSheetCellWidth = 70;
inline constexpr int kMaxSheetCellHeight = 40;

// Why the grid can hold no sprite in mode, whatever the picture: a size of 0 or less, a
// cell past 70 x 40 CPC pixels, a negative margin or spacing, wide outside mode 0 or
// with an odd cell width. Nothing when it can.
std::optional<std::string> sheetGridProblem(const SheetGrid& grid, int mode);

struct SheetLayout
{
    int columns = 0;
    int rows = 0;
    int cells() const { return columns * rows; }
};

// The whole cells of a picture of width x height, or why there is none (the margins
// leave no room for one).
Result<SheetLayout> sheetLayout(const SheetGrid& grid, int width, int height);

// Cell index (from 0, left to right, top to bottom) of the sheet in CPC pixels: with
// wide, the left one of each pair of picture pixels.
Picture sheetCell(const Picture& sheet, const SheetGrid& grid, const SheetLayout& layout,
                  int index);

// No pixel of the picture is half opaque.
bool whollyTransparent(const Picture& picture);

// Which cells become sprites: from first (from 0), count of them (all to the end
// without), those wholly transparent left out unless keepEmpty.
struct SheetSelection
{
    int first = 0;
    std::optional<int> count;
    bool keepEmpty = false;
};

// The cells of the selection that become sprites, in order; fails when the selection
// names no cell of the layout.
Result<std::vector<int>> sheetCellsTaken(const Picture& sheet, const SheetGrid& grid,
                                         const SheetLayout& layout,
                                         const SheetSelection& selection);

struct SheetSprite
{
    int cell = 0; // its index on the sheet
    PenRows pens; // an even width, widened with pen 0 (the mask pen with maskAlpha)
};

struct SheetCut
{
    std::vector<SheetSprite> sprites;
    // The pens' inks, as the picture import gives them: automatic ones are chosen once,
    // over the whole sheet, so that every sprite shares them.
    std::vector<int> inks;
};

// The sprites of the selected cells, each converted by the picture import in its mode
// and with its settings. Fails, saying why, for a bad grid or selection, and when more
// than maxSprites cells would be taken.
Result<SheetCut> cutSheet(const Picture& sheet, const SheetGrid& grid,
                          const SheetSelection& selection, const PictureImport& import,
                          int maxSprites);

} // namespace tarvo
