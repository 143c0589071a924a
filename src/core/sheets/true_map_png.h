#pragma once
// The map pictures in true pixels: a screen, the whole scheme and the sheet of every
// block (the Tiled tileset's image), each block drawn from its sub-blocks' bytes.

#include "core/sheets/png_picture.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/true_blocks.h"

#include <functional>
#include <optional>
#include <vector>

namespace tarvo {

// A screen's cells, row by row, or nothing when it has no file.
using TrueScreenSource = std::function<std::optional<std::vector<int>>(int screen)>;

// Blocks as tiles of the set's tile size: the sheet has 16 columns, tile n at column
// n mod 16, row n div 16, each block at the top left of its tile.
inline constexpr int kBlockSheetColumns = 16;
TruePicture blockSheet(const TrueBlockSet& blocks);

// width x height cells of tiles.
TruePicture trueScreen(const std::vector<int>& cells, int width, int height,
                       const TrueBlockSet& blocks);

// The 20 x 9 places of screens of width x height; a place that selects no screen with a
// file stays empty.
TruePicture trueScheme(const MapScheme& scheme, const TrueScreenSource& screens, int width,
                       int height, const TrueBlockSet& blocks);

// The picture scale x scale a pixel, kNoPixel see-through. Fails for a picture of no
// pixel or one too large; what names what is drawn ("the screen").
Result<IndexedPicture> truePng(const TruePicture& picture, int scale, const std::string& what);

} // namespace tarvo
