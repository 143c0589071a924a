#include "core/encoding/cpc_bytes.h"

#include <algorithm>

namespace tarvo {

PenSearch::PenSearch(const PenTable& pens, int mode)
{
    // The mask goes in first and the pens in ascending order: a colour already in the
    // table keeps its first meaning, which is the order the search is defined by.
    insert(pens.colour(PenTable::kMaskPen), {0, true});
    const int count = PenTable::pensInMode(mode);
    for (int i = 0; i < count; ++i)
        insert(pens.colour(i), {std::uint8_t(i), false});
}

void PenSearch::insert(Colour c, PixelCode code)
{
    for (std::size_t slot = hash(c);; slot = (slot + 1) & (kSlots - 1)) {
        Slot& s = m_slots[slot];
        if (!s.used) {
            s = {c, code, true};
            return;
        }
        if (s.colour == c)
            return;
    }
}

int encodeRow(const CellArray& cells, int row, int width, int mode, const PenSearch& search,
              EncodedRow& out)
{
    width = std::min(width, kGridColumns);
    if (row < 0 || row >= kGridRows)
        return 0;
    const int count = exportRowByteCount(width, mode);
    const Colour* cell = cells.data() + cellIndex(row, 0);
    // A pixel past the width is transparent pen 0; its cell, if any, is not the sprite's.
    const auto pixel = [&](int column) {
        return column < width ? search.find(cell[column]) : PixelCode{0, true};
    };
    if (mode == 0) {
        for (int b = 0; b < count; ++b) {
            const PixelCode l = pixel(2 * b);
            const PixelCode r = pixel(2 * b + 1);
            out[std::size_t(b)] = {mode0Byte(l.pen, r.pen), mode0Mask(l.masked, r.masked)};
        }
        return count;
    }
    for (int b = 0; b < count; ++b) {
        std::uint8_t data = 0;
        std::uint8_t mask = 0;
        for (int n = 0; n < 4; ++n) {
            const PixelCode p = pixel(4 * b + n);
            data = std::uint8_t(data | cpc::kMode1[std::size_t(n)][p.pen & 3]);
            if (p.masked)
                mask = std::uint8_t(mask | cpc::mode1MaskBits(n));
        }
        out[std::size_t(b)] = {data, mask};
    }
    return count;
}

} // namespace tarvo
