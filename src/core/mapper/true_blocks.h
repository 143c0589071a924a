#pragma once
// Blocks in true pixels: each drawn from its four sub-blocks' mode 0 bytes, as the CPC
// shows the collected data, not from the 14 x 14 thumbnails the windows keep. The Tiled
// export, the map pictures of tarvo-convert and the windows draw blocks through this.

#include "core/blocks/block_collection.h"
#include "core/blocks/block_record.h"
#include "core/blocks/map_folder_paths.h"
#include "core/blocks/map_names.h"
#include "core/base/colour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// What a pixel no byte covers holds: no display colour has bits above the low 24.
inline constexpr std::uint32_t kNoPixel = 0xFF000000;

// A CPC mode 0 pixel is two picture pixels wide and one high.
inline constexpr int kTruePixelWidth = 2;

// The colours pens 0..15 are drawn in. The data holds no mask, so pen 0 is drawn too.
using PenColours = std::array<Colour, 16>;
// The sprite editor's starting pens.
PenColours startingPenColours();
// The pens of 16 firmware inks (a palette file's); an ink outside 0..26 gives black.
PenColours penColoursOfInks(const std::array<int, 16>& inks);

struct TruePicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // row by row, kNoPixel where nothing is drawn
    std::uint32_t at(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool operator==(const TruePicture&) const = default;
};

// A sub-block's pixels from its file's bytes: the 16 rows a collection reads (a short
// file repeats its last line), each byte two pens, left pixel first. A line that is no
// data line fails, naming its number.
Result<TruePicture> subBlockPicture(std::string_view fileBytes, const PenColours& pens);

// A block from its four quarters (nullptr: none), 0 top left, 1 top right, 2 bottom left,
// 3 bottom right. The right column starts where the wider left quarter ends and the
// bottom row below the taller top one, so quarters of unequal sizes never overlap.
TruePicture composeBlock(const std::array<const TruePicture*, 4>& quarters);

// Every block 0..255 of a map folder in true pixels.
struct TrueBlockSet
{
    std::array<std::optional<TruePicture>, kMapNumberCount> blocks; // none: no block file
    // The largest width and height over the blocks: a tile of the map.
    int tileWidth = 0;
    int tileHeight = 0;
    // What could not be drawn, each naming its file: a block drawn without a quarter, a
    // block file or sub-block file that is damaged.
    std::vector<std::string> warnings;
    SkippedSources skipped;

    const TruePicture* block(int n) const
    {
        return isCollectedNumber(n) && blocks[std::size_t(n)] ? &*blocks[std::size_t(n)] : nullptr;
    }
};

// Reads "bloqNNN.asm" and the "subbNNN.asm" its line names from the assembler folder.
TrueBlockSet readTrueBlocks(const MapFolderPaths& folders, const PenColours& pens);
// The same from any source of block and sub-block files.
TrueBlockSet readTrueBlocks(const SourceFiles& blockFiles, const SourceFiles& subBlockFiles,
                            const PenColours& pens, const MapFolderPaths* namesFrom = nullptr);

// A screen of width x height cells drawn into a picture of tiles: cell k at column
// k mod width, row k div width, each block at the top left of its tile; a cell whose
// block has no picture stays kNoPixel. cells: block numbers, row by row.
void drawTrueCells(TruePicture& into, int left, int top, const std::vector<int>& cells,
                   int width, const TrueBlockSet& blocks);

} // namespace tarvo
