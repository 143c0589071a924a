#pragma once
// A picture of at most 256 colours, one palette index a pixel, as an indexed PNG holds it;
// and the canvas the PNG exports draw on before their colours are counted.

#include "core/base/file_result.h"
#include "core/base/colour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// What a see-through pixel holds on the canvas: no display colour has bits above the low 24.
inline constexpr std::uint32_t kSeeThrough = 0xFF000000;

struct IndexedPicture
{
    int width = 0;
    int height = 0;
    std::vector<Colour> palette; // display colours 0x00BBGGRR, 256 at most
    // The entry drawn see-through, if any. indexedPicture makes it entry 0, so the PNG's
    // tRNS is one byte, and gives it the mask pen's colour for viewers that ignore
    // transparency.
    std::optional<int> transparent;
    std::vector<std::uint8_t> pixels; // row by row from the top left
    bool operator==(const IndexedPicture&) const = default;
};

// The export's drawing, kSeeThrough or a display colour per pixel.
class PngCanvas
{
public:
    // Callers check the size with pngSizeProblem first.
    PngCanvas(int width, int height, std::uint32_t background = kSeeThrough);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t at(int x, int y) const
    {
        return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }
    // The rectangle, cut at the canvas's edges.
    void fill(int x, int y, int width, int height, std::uint32_t colour);

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// Why a picture of that size cannot be written ("has no pixels", "would be 9000 x 140
// pixels, more than 8192 x 8192"), or nothing when it can. The limit is the picture
// reader's, so that every export reads back.
std::optional<std::string> pngSizeProblem(long long width, long long height);

// The canvas's colours as a palette: the see-through entry first when a pixel is
// see-through, then the firmware colours used in firmware order, as the display table
// shows them, then any other colour by its value. Fails beyond 256 colours.
Result<IndexedPicture> indexedPicture(const PngCanvas& canvas);

} // namespace tarvo
