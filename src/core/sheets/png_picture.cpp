/*
 * Holds the drawing canvas of the PNG exports and turns it into an indexed picture. An export asks
 * pngSizeProblem about the size, fills rectangles on a PngCanvas and passes it to indexedPicture.
 * That goes over the pixels twice: first to collect the distinct colours, then, once they are
 * sorted into a palette, to write each pixel's index.
 */
#include "core/sheets/png_picture.h"

#include "core/base/picture.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tarvo {

namespace {

constexpr std::size_t kMaxColours = 256;

// Where a colour goes in the palette: see-through first, the firmware colours in their
// order, then the rest by value.
std::pair<int, std::uint32_t> paletteKey(std::uint32_t c)
{
    if (c == kSeeThrough)
        return {0, 0};
    const auto* at = std::find(kFirmwareColours.begin(), kFirmwareColours.end(), c);
    if (at != kFirmwareColours.end())
        return {1, std::uint32_t(at - kFirmwareColours.begin())};
    return {2, c};
}

} // namespace

// m_pixels is sized from the clamped members, so m_width and m_height must stay declared before
// it. A negative side gives an empty canvas.
PngCanvas::PngCanvas(int width, int height, std::uint32_t background)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height), background)
{
}

void PngCanvas::fill(int x, int y, int width, int height, std::uint32_t colour)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The sum is taken in long long so that a large x + width does not overflow int before it is
    // cut. With x = -2 and width 5, left is 0 and right 3, so three columns are filled.
    const int right = std::min<long long>(m_width, (long long)x + width);
    const int bottom = std::min<long long>(m_height, (long long)y + height);
    for (int row = top; row < bottom; ++row)
        std::fill_n(m_pixels.begin() +
                        std::ptrdiff_t(std::size_t(row) * std::size_t(m_width) + std::size_t(left)),
                    std::max(right - left, 0), colour);
}

std::optional<std::string> pngSizeProblem(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return "has no pixels (" + std::to_string(std::max(width, 0LL)) + " x " +
               std::to_string(std::max(height, 0LL)) + ")";
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "would be " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than " + std::to_string(kMaxPictureSide) + " x " +
               std::to_string(kMaxPictureSide);
    return std::nullopt;
}

Result<IndexedPicture> indexedPicture(const PngCanvas& canvas)
{
    using Out = Result<IndexedPicture>;
    const int width = canvas.width();
    const int height = canvas.height();

    // Neighbouring pixels mostly share a colour: the last one found saves a lookup.
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    std::vector<std::uint32_t> used;
    // Empty at the start, so it differs from whatever the first pixel holds and no colour value
    // has to be set aside.
    std::optional<std::uint32_t> last;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = canvas.at(x, y);
            if (c == last)
                continue;
            last = c;
            // The 0 is only a placeholder; the real index is known after the sort and written in
            // the palette loop.
            if (index.emplace(c, 0).second) {
                used.push_back(c);
                if (used.size() > kMaxColours)
                    return Out::failure("has more than 256 colours, which no indexed PNG "
                                        "holds");
            }
        }
    // Distinct colours have distinct keys, so the palette depends only on which colours occur and
    // not on where they were drawn.
    std::sort(used.begin(), used.end(),
              [](std::uint32_t a, std::uint32_t b) { return paletteKey(a) < paletteKey(b); });

    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    for (std::size_t i = 0; i < used.size(); ++i) {
        // At most 256 colours get this far, so i ends at 255 and fits the byte.
        index[used[i]] = std::uint8_t(i);
        if (used[i] == kSeeThrough) {
            picture.transparent = int(i);
            picture.palette.push_back(kMaskColour);
        } else {
            picture.palette.push_back(used[i]);
        }
    }
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    std::size_t at = 0;
    std::uint32_t lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = canvas.at(x, y);
            if (!haveLast || c != lastColour) {
                lastColour = c;
                // The first pass entered each colour on the canvas, so at() finds it.
                lastIndex = index.at(c);
                haveLast = true;
            }
            picture.pixels[at++] = lastIndex;
        }
    return Out::success(std::move(picture));
}

} // namespace tarvo
