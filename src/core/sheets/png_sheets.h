#pragma once
// What the PNG export draws: a sprite, a bank's sheet, a screen and the whole map scheme,
// as indexed pictures. A sprite's pixels are the pens its bytes encode, in the colours the
// editor shows them, so that importing the picture gives back the same pens.

#include "core/sheets/png_picture.h"
#include "core/base/picture.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/map_screen.h"
#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

#include <functional>
#include <optional>

namespace tarvo {

struct BankFile;
class SpriteBank;

inline constexpr int kMinPngScale = 1;
inline constexpr int kMaxPngScale = 16;

// A CPC pixel is 2 x 1 picture pixels in mode 0 (the wide pixels of 16 colours), 1 x 1
// in mode 1; each picture pixel is then scale x scale.
constexpr int pngPixelWidth(int mode)
{
    return mode == 0 ? 2 : 1;
}

// The sprite's width x height cells, each as the listing of the mode encodes it (the
// mode's pen search: a colour of no searched pen is pen 0), drawn in its pen's colour;
// the mask pen is see-through. Fails for a scale outside 1..16 or a sprite of no pixel.
Result<IndexedPicture> spritePng(const Sprite& sprite, const PenTable& pens, int mode, int scale);

// The bank's sheet: entries 1..count ten to a row, each slot a strip with the entry's
// number (white digits on black) above its sprite, an empty entry the strip alone. Slots
// are as large as the largest sprite, 2 · scale see-through pixels apart. Each entry is
// drawn as the bank listing reads it into the editor; fails as the listing fails (an odd
// width, more than 70 x 40 cells), for a bank of no entry, or a scale outside 1..16.
Result<IndexedPicture> bankSheetPng(const SpriteBank& bank, const PenTable& pens, int mode,
                                    int scale);
// The same for a bank file read, drawn with its inks.
Result<IndexedPicture> bankSheetPng(const BankFile& file, int mode, int scale);

// A bank as a plain sprite sheet, the grid a sheet is cut on: entries 1..count in cells
// left to right, top to bottom, each sprite at its cell's top left, everything else
// see-through, no numbers. Sizes in picture pixels before the scale; a cell or a column
// count not given is the largest sprite's size, ten columns (fewer for a smaller bank).
struct BankSheetGrid
{
    std::optional<int> columns;
    std::optional<int> cellWidth;
    std::optional<int> cellHeight;
    int margin = 0;
    int spacing = 0;
};
// Fails as bankSheetPng fails, for a sprite larger than the cell (naming it), and for a
// column count, a cell, a margin or a spacing out of range.
Result<IndexedPicture> bankGridPng(const BankFile& file, int mode, int scale,
                                   const BankSheetGrid& grid);

// The picture of a block, or nullptr when it has none.
using BlockPictureSource = std::function<const Picture*(int block)>;

// The screen picture the mapper shows: cells 0..44 as 9 x 5 blocks of 28 x 28 on black,
// each block's picture unscaled and cut at its tile; a pixel less than half opaque lets
// the black show. Then scale x scale a pixel.
Result<IndexedPicture> screenPng(const MapScreen& screen, const BlockPictureSource& blocks,
                                 int scale);

// A screen's cells, or nothing when it has no file.
using ScreenSource = std::function<std::optional<MapScreen>(int screen)>;

// The whole 20 x 9 scheme, each place that selects a screen with a file showing that
// screen's picture; the other places are see-through.
Result<IndexedPicture> schemePng(const MapScheme& scheme, const ScreenSource& screens,
                                 const BlockPictureSource& blocks, int scale);

} // namespace tarvo
