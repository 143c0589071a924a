#include "core/import/picture_resample.h"

#include "core/import/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarvo {

std::optional<ResampleFilter> resampleFilterFromName(std::string_view name)
{
    if (name == "nearest")
        return ResampleFilter::Nearest;
    if (name == "area")
        return ResampleFilter::Area;
    return std::nullopt;
}

PixelSize fittedSize(int pictureWidth, int pictureHeight, int mode, std::optional<int> width,
                     std::optional<int> height)
{
    const double pixelWidth = mode == 0 ? 2.0 : 1.0; // in screen rows
    // Columns per row that keep the shape.
    const double columnsPerRow =
        double(std::max(pictureWidth, 1)) / (double(std::max(pictureHeight, 1)) * pixelWidth);
    auto columnsFor = [&](int rows) { return std::max(1, int(std::lround(rows * columnsPerRow))); };
    auto rowsFor = [&](int columns) {
        return std::max(1, int(std::lround(columns / columnsPerRow)));
    };
    if (width && height)
        return {std::max(1, *width), std::max(1, *height)};
    if (width)
        return {std::max(1, *width), rowsFor(*width)};
    const int rows = height ? std::max(1, *height) : std::max(1, pictureHeight);
    return {columnsFor(rows), rows};
}

namespace {

Picture nearestPicture(const Picture& picture, int width, int height)
{
    Picture out{width, height, {}};
    out.pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(picture.height - 1, int((y + 0.5) * picture.height / height));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(picture.width - 1, int((x + 0.5) * picture.width / width));
            out.pixels.push_back(picture.rgba(sx, sy));
        }
    }
    return out;
}

// Each source index's share of the output cell [begin, end) in source units.
struct Cover
{
    int first = 0;
    std::vector<double> weight;
};

std::vector<Cover> covers(int source, int target)
{
    std::vector<Cover> result(static_cast<std::size_t>(target));
    const double scale = double(source) / target;
    for (int t = 0; t < target; ++t) {
        const double begin = t * scale, end = (t + 1) * scale;
        Cover& c = result[std::size_t(t)];
        c.first = int(std::floor(begin));
        for (int s = c.first; s < source && s < end; ++s)
            c.weight.push_back(std::min(end, s + 1.0) - std::max(begin, double(s)));
    }
    return result;
}

Picture areaPicture(const Picture& picture, int width, int height)
{
    std::array<double, 256> linear{};
    for (int c = 0; c < 256; ++c)
        linear[std::size_t(c)] = linearFromSrgb(c);
    auto encode = [](double v) { return std::uint32_t(srgbFromLinear(v)); };
    const std::vector<Cover> across = covers(picture.width, width);
    const std::vector<Cover> down = covers(picture.height, height);
    Picture out{width, height, {}};
    out.pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const Cover& cy = down[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Cover& cx = across[std::size_t(x)];
            // Colours weighed by their opacity, so a transparent pixel lends no colour.
            double r = 0, g = 0, b = 0, a = 0, total = 0;
            for (std::size_t j = 0; j < cy.weight.size(); ++j)
                for (std::size_t i = 0; i < cx.weight.size(); ++i) {
                    const std::uint32_t p = picture.rgba(cx.first + int(i), cy.first + int(j));
                    const double w = cx.weight[i] * cy.weight[j];
                    const double alpha = double(p >> 24) / 255 * w;
                    r += linear[p & 0xFF] * alpha;
                    g += linear[(p >> 8) & 0xFF] * alpha;
                    b += linear[(p >> 16) & 0xFF] * alpha;
                    a += alpha;
                    total += w;
                }
            std::uint32_t pixel = 0;
            if (a > 0)
                pixel = encode(r / a) | encode(g / a) << 8 | encode(b / a) << 16;
            const auto alphaByte =
                std::uint32_t(std::clamp(int(std::lround(a / total * 255)), 0, 255));
            out.pixels.push_back(pixel | alphaByte << 24);
        }
    }
    return out;
}

} // namespace

Picture resamplePicture(const Picture& picture, int width, int height, ResampleFilter filter)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (picture.width == width && picture.height == height)
        return picture;
    if (picture.width <= 0 || picture.height <= 0)
        return Picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
    return filter == ResampleFilter::Nearest ? nearestPicture(picture, width, height)
                                             : areaPicture(picture, width, height);
}

} // namespace tarvo
