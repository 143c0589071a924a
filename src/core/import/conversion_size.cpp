/*
 * Works out how large a picture may become when converted and pads its pen rows to match.
 * conversionSize checks a drawn size against the target's limit and rounds its width up; widenRows
 * then takes that result and lays the rows out at the rounded width. fittedInside finds a size for
 * a box and applies no target limit.
 */
#include "core/import/conversion_size.h"

#include "core/encoding/cpc_bytes.h"
#include "core/base/picture.h"
#include "core/sprite/sprite.h"

#include <algorithm>

namespace tarvo {

PixelSize conversionLimit(ConversionTarget target)
{
    return target == ConversionTarget::Grid ? PixelSize{kGridColumns, kGridRows}
                                            : PixelSize{kMaxPictureSide, kMaxPictureSide};
}

std::optional<ConversionSize> conversionSize(PixelSize drawn, int mode, ConversionTarget target)
{
    const PixelSize limit = conversionLimit(target);
    // Compared before rounding as well: a side far beyond the limit must not overflow.
    if (drawn.width < 1 || drawn.height < 1 || drawn.width > limit.width ||
        drawn.height > limit.height)
        return std::nullopt;
    const int step = target == ConversionTarget::Grid ? 2 : pixelsPerByte(mode);
    // Rounds up by integer division: with a step of 4, a width of 5 becomes (5 + 3) / 4 * 4 = 8.
    const int width = (drawn.width + step - 1) / step * step;
    if (width > limit.width)
        return std::nullopt;
    return ConversionSize{drawn, {width, drawn.height}};
}

PixelSize fittedInside(int pictureWidth, int pictureHeight, int mode, int boxWidth, int boxHeight)
{
    boxWidth = std::max(1, boxWidth);
    boxHeight = std::max(1, boxHeight);
    const PixelSize byWidth = fittedSize(pictureWidth, pictureHeight, mode, boxWidth, {});
    if (byWidth.height <= boxHeight)
        return byWidth;
    const PixelSize byHeight = fittedSize(pictureWidth, pictureHeight, mode, {}, boxHeight);
    // The width that follows from the height is capped, so the result is never wider than the box.
    return {std::min(byHeight.width, boxWidth), byHeight.height};
}

std::vector<int> widenRows(std::vector<int> pens, const ConversionSize& size, int fill)
{
    if (!size.widened())
        return pens;
    const auto from = std::size_t(size.drawn.width);
    const auto to = std::size_t(size.whole.width);
    // Filled beforehand, so only drawn pens are copied: from 5 to 8 wide, row 1 is read at 5 and
    // written at 8.
    std::vector<int> out(to * std::size_t(size.whole.height), fill);
    for (std::size_t y = 0; y < std::size_t(size.drawn.height); ++y)
        std::copy_n(pens.begin() + std::ptrdiff_t(y * from), from,
                    out.begin() + std::ptrdiff_t(y * to));
    return out;
}

} // namespace tarvo
