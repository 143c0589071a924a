#include "core/import/picture_resample.h"

#include "core/import/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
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
    const double pixelWidth = mode == 0 ? 2.0 : mode == 2 ? 0.5 : 1.0; // in screen rows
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

// Each source row's sums across (the colours weighed by opacity and by their share of
// each result column), then the rows' sums down: a source pixel is read once, not once
// for each result pixel it touches.
struct ColumnSums
{
    double r = 0, g = 0, b = 0, a = 0;
};

void sumAcross(const Picture& picture, int row, const std::vector<Cover>& across, ColumnSums* out)
{
    static const auto tables = [] {
        std::array<std::array<double, 256>, 2> t{};
        for (int c = 0; c < 256; ++c) {
            t[0][std::size_t(c)] = linearFromSrgb(c);
            t[1][std::size_t(c)] = double(c) / 255;
        }
        return t;
    }();
    const auto& linear = tables[0];
    const auto& opacity = tables[1];
    const std::uint32_t* pixels =
        picture.pixels.data() + std::size_t(row) * std::size_t(picture.width);
    for (std::size_t x = 0; x < across.size(); ++x) {
        const Cover& cx = across[x];
        ColumnSums sum;
        for (std::size_t i = 0; i < cx.weight.size(); ++i) {
            const std::uint32_t p = pixels[std::size_t(cx.first) + i];
            const double alpha = opacity[p >> 24] * cx.weight[i];
            sum.r += linear[p & 0xFF] * alpha;
            sum.g += linear[(p >> 8) & 0xFF] * alpha;
            sum.b += linear[(p >> 16) & 0xFF] * alpha;
            sum.a += alpha;
        }
        out[x] = sum;
    }
}

// Result rows [begin, end), each source row summed across once while the rows it
// serves are made.
void areaRows(const Picture& picture, const std::vector<Cover>& across,
              const std::vector<Cover>& down, const std::vector<double>& columnWidth, int begin,
              int end, std::uint32_t* out)
{
    const std::size_t width = across.size();
    std::size_t ring = 1;
    for (int y = begin; y < end; ++y)
        ring = std::max(ring, down[std::size_t(y)].weight.size());
    std::vector<ColumnSums> sums(ring * width);
    std::vector<int> rowIn(ring, -1);
    for (int y = begin; y < end; ++y) {
        const Cover& cy = down[std::size_t(y)];
        std::uint32_t* line = out + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            // Colours weighed by their opacity, so a transparent pixel lends no colour.
            double r = 0, g = 0, b = 0, a = 0, total = 0;
            for (std::size_t j = 0; j < cy.weight.size(); ++j) {
                const int row = cy.first + int(j);
                const std::size_t slot = std::size_t(row) % ring;
                if (rowIn[slot] != row) {
                    sumAcross(picture, row, across, &sums[slot * width]);
                    rowIn[slot] = row;
                }
                const ColumnSums& s = sums[slot * width + x];
                const double w = cy.weight[j];
                r += s.r * w;
                g += s.g * w;
                b += s.b * w;
                a += s.a * w;
                total += columnWidth[x] * w;
            }
            std::uint32_t pixel = 0;
            if (a > 0)
                pixel = std::uint32_t(srgbFromLinear(r / a)) |
                        std::uint32_t(srgbFromLinear(g / a)) << 8 |
                        std::uint32_t(srgbFromLinear(b / a)) << 16;
            const auto alphaByte =
                std::uint32_t(std::clamp(int(std::lround(a / total * 255)), 0, 255));
            line[x] = pixel | alphaByte << 24;
        }
    }
}

Picture areaPicture(const Picture& picture, int width, int height)
{
    const std::vector<Cover> across = covers(picture.width, width);
    const std::vector<Cover> down = covers(picture.height, height);
    // What an opaque column's sums weigh, so that an opaque result is exactly opaque.
    std::vector<double> columnWidth(across.size(), 0.0);
    for (std::size_t x = 0; x < across.size(); ++x)
        for (double w : across[x].weight)
            columnWidth[x] += 1.0 * w;
    Picture out{width, height, {}};
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    // A thread pays for itself from about a hundred thousand source pixels on.
    constexpr double kPixelsPerThread = 100000;
    const double pixels = double(picture.width) * picture.height + double(width) * height;
    const int threads =
        int(std::min<double>({double(std::max(1u, std::thread::hardware_concurrency())), 8.0,
                              double(height), std::max(1.0, pixels / kPixelsPerThread)}));
    const auto rows = [&](int part) {
        areaRows(picture, across, down, columnWidth, height * part / threads,
                 height * (part + 1) / threads, out.pixels.data());
    };
    {
        std::vector<std::jthread> workers;
        for (int part = 1; part < threads; ++part)
            workers.emplace_back(rows, part);
        rows(0);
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
