#include "core/import/sprite_transfer.h"

#include "core/import/nearest_colour.h"

#include <algorithm>
#include <array>

namespace tarvo {

namespace {

std::vector<CellWrite> nearestPens(const PixelSource& working, const PenTable& pens, int candidates,
                                   bool keepReserved, TransferSize size)
{
    std::array<Colour, PenTable::kCount> colours{};
    for (int i = 0; i < candidates; ++i)
        colours[std::size_t(i)] = pens.colour(i);
    NearestColour nearest(std::span<const Colour>(colours.data(), std::size_t(candidates)));

    // The pixels are read here, on the caller's thread (a source may be a window's
    // picture); only the searches of the distinct colours are shared out.
    std::vector<PixelValue> values;
    values.reserve(std::size_t(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            values.push_back(working.at(x, y));
    std::vector<Colour> distinct;
    distinct.reserve(values.size());
    for (PixelValue v : values)
        if (isColourValue(v) && !(keepReserved && v == kReservedColour))
            distinct.push_back(Colour(v));
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const std::vector<int> answers = nearestOfEach(nearest, distinct);

    std::vector<CellWrite> writes;
    writes.reserve(values.size());
    std::size_t k = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const PixelValue v = values[k++];
            if (!isColourValue(v))
                continue;
            const int cell = cellIndex(y, x);
            if (keepReserved && v == kReservedColour) {
                writes.push_back({cell, kReservedColour});
                continue;
            }
            const auto at = std::lower_bound(distinct.begin(), distinct.end(), Colour(v));
            writes.push_back(
                {cell, colours[std::size_t(answers[std::size_t(at - distinct.begin())])]});
        }
    }
    return writes;
}

} // namespace

std::vector<CellWrite> transferByColourMap(const PixelSource& source, const ColourMap& map,
                                           const PenTable& pens, TransferSize size)
{
    std::vector<CellWrite> writes;
    writes.reserve(std::size_t(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            writes.push_back({cellIndex(y, x), pens.colour(map.index(source.at(x, y)))});
    return writes;
}

std::vector<CellWrite> transferNearestKeepingReserved(const PixelSource& working,
                                                      const PenTable& pens, int mode,
                                                      TransferSize size)
{
    return nearestPens(working, pens, mode == 1 ? 4 : PenTable::kDrawingPens, true, size);
}

std::vector<CellWrite> transferNearestAllPens(const PixelSource& working, const PenTable& pens,
                                              TransferSize size)
{
    return nearestPens(working, pens, PenTable::kCount, false, size);
}

void applyCellWrites(const std::vector<CellWrite>& writes, CellArray& cells)
{
    for (const CellWrite& w : writes)
        if (w.cell >= 0 && w.cell < kGridCells)
            cells[std::size_t(w.cell)] = w.colour;
}

} // namespace tarvo
