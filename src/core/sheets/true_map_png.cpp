/*
 * Draws map cells as true pixels in two stages. blockSheet, trueScreen and trueScheme work out a
 * size in 64-bit arithmetic, get a blank TruePicture and let drawTrueCells paint tiles into it;
 * truePng then scales that picture and indexes its colours. A picture that could not be made
 * travels on with its sizes but no pixels, so the failure is reported in truePng.
 */
#include "core/sheets/true_map_png.h"

#include "core/base/picture.h"

#include <algorithm>

namespace tarvo {

namespace {

TruePicture blankPicture(long long width, long long height)
{
    TruePicture picture;
    // Sizes beyond a picture's limit stay unmade: truePng refuses them by their size.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        // The cap keeps the narrowing to int from wrapping: a width of 5,000,000,000 is stored as
        // 1,073,741,824, and a zero stays zero.
        picture.width = int(std::min<long long>(width, 1LL << 30));
        picture.height = int(std::min<long long>(height, 1LL << 30));
        return picture;
    }
    picture.width = int(width);
    picture.height = int(height);
    picture.pixels.assign(std::size_t(width) * std::size_t(height), kNoPixel);
    return picture;
}

// An unmade picture has sizes but an empty pixel vector, so its width and height alone do not show
// whether it can be drawn on.
bool made(const TruePicture& picture)
{
    return !picture.pixels.empty();
}

} // namespace

TruePicture blockSheet(const TrueBlockSet& blocks)
{
    TruePicture sheet = blankPicture((long long)kBlockSheetColumns * blocks.tileWidth,
                                     (long long)(kMapNumberCount / kBlockSheetColumns) *
                                         blocks.tileHeight);
    if (!made(sheet))
        return sheet;
    // Cell n holds block n, so the sheet is drawn like a map 16 cells wide: cell 17 lands at
    // column 1, row 1.
    std::vector<int> cells(kMapNumberCount);
    for (int n = 0; n < kMapNumberCount; ++n)
        cells[std::size_t(n)] = n;
    drawTrueCells(sheet, 0, 0, cells, kBlockSheetColumns, blocks);
    return sheet;
}

TruePicture trueScreen(const std::vector<int>& cells, int width, int height,
                       const TrueBlockSet& blocks)
{
    TruePicture screen =
        blankPicture((long long)width * blocks.tileWidth, (long long)height * blocks.tileHeight);
    if (made(screen))
        drawTrueCells(screen, 0, 0, cells, width, blocks);
    return screen;
}

TruePicture trueScheme(const MapScheme& scheme, const TrueScreenSource& screens, int width,
                       int height, const TrueBlockSet& blocks)
{
    const long long placeWidth = (long long)width * blocks.tileWidth;
    const long long placeHeight = (long long)height * blocks.tileHeight;
    TruePicture picture = blankPicture(kSchemeColumns * placeWidth, kSchemeRows * placeHeight);
    if (!made(picture))
        return picture;
    for (int i = 0; i < kSchemeCells; ++i) {
        const std::optional<int> number = schemeCellSelection(scheme.cells[std::size_t(i)]);
        if (!number)
            continue;
        const std::optional<std::vector<int>> cells = screens(*number);
        if (!cells)
            continue;
        // Place 43 starts 3 place widths across and 2 place heights down. The casts to int lose
        // nothing, because a made picture has no side above kMaxPictureSide.
        drawTrueCells(picture, int((i % kSchemeColumns) * placeWidth),
                      int((i / kSchemeColumns) * placeHeight), *cells, width, blocks);
    }
    return picture;
}

Result<IndexedPicture> truePng(const TruePicture& picture, int scale, const std::string& what)
{
    // Multiplied in 64 bits because an unmade picture's side can be 1 << 30, which times 16
    // overflows an int. The canvas is created only once the size has passed.
    const long long width = (long long)picture.width * scale;
    const long long height = (long long)picture.height * scale;
    if (const auto problem = pngSizeProblem(width, height))
        return Result<IndexedPicture>::failure(what + " " + *problem);
    PngCanvas canvas{int(width), int(height)};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t c = picture.at(x, y);
            if (c != kNoPixel)
                canvas.fill(x * scale, y * scale, scale, scale, c);
        }
    return indexedPicture(canvas);
}

} // namespace tarvo
