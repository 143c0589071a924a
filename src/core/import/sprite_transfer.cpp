#include "core/import/sprite_transfer.h"

#include "core/import/nearest_colour.h"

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

    std::vector<CellWrite> writes;
    writes.reserve(std::size_t(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const PixelValue v = working.at(x, y);
            if (!isColourValue(v))
                continue;
            const int cell = cellIndex(y, x);
            if (keepReserved && v == kReservedColour)
                writes.push_back({cell, kReservedColour});
            else
                writes.push_back({cell, colours[std::size_t(nearest.find(Colour(v)))]});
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
