#pragma once
// A picture brought to the size of the sprite it becomes, keeping its shape on the CPC
// screen: a mode 0 pixel is twice as wide as it is high, a mode 1 pixel square, a mode 2
// pixel half as wide as it is high.

#include "core/base/picture.h"

#include <optional>
#include <string_view>

namespace tarvo {

enum class ResampleFilter
{
    Nearest, // the source pixel under each pixel's centre
    Area,    // the mean, in linear light, of the source pixels each pixel covers
};

std::optional<ResampleFilter> resampleFilterFromName(std::string_view name);

struct PixelSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size in CPC pixels of mode mode for a picture of pictureWidth x pictureHeight square
// pixels: to the given width or the given height, the other side keeping the shape; with
// both, exactly that size (a 160 x 200 picture drawn for the screen stays 160 x 200);
// with neither, the picture's own height. Each side at least 1.
PixelSize fittedSize(int pictureWidth, int pictureHeight, int mode, std::optional<int> width,
                     std::optional<int> height);

// The picture at width x height (each at least 1), alpha included.
Picture resamplePicture(const Picture& picture, int width, int height, ResampleFilter filter);

} // namespace tarvo
