#include "core/encoding/cpc_bytes.h"

#include <algorithm>

namespace tarvo {

PenSearch::PenSearch(const PenTable& pens, int mode)
    : m_count(mode == 0 ? PenTable::kDrawingPens : 4), m_mask(pens.colour(PenTable::kMaskPen))
{
    for (int i = 0; i < m_count; ++i)
        m_colours[std::size_t(i)] = pens.colour(i);
    m_lastColour = m_colours[0];
    m_lastCode = lookUp(m_lastColour);
}

PixelCode PenSearch::lookUp(Colour c) const
{
    if (c == m_mask)
        return {0, true};
    for (int i = 0; i < m_count; ++i)
        if (m_colours[std::size_t(i)] == c)
            return {std::uint8_t(i), false};
    return {0, false};
}

int encodeRow(const CellArray& cells, int row, int width, int mode, const PenSearch& search, EncodedRow& out)
{
    width = std::min(width, kGridColumns);
    const int count = rowByteCount(width, mode);
    if (row < 0 || row >= kGridRows)
        return 0;
    const Colour* cell = cells.data() + cellIndex(row, 0);
    if (mode == 0) {
        for (int b = 0; b < count; ++b, cell += 2) {
            const PixelCode l = search.find(cell[0]);
            const PixelCode r = search.find(cell[1]);
            out[std::size_t(b)] = {mode0Byte(l.pen, r.pen), mode0Mask(l.masked, r.masked)};
        }
    } else {
        for (int b = 0; b < count; ++b, cell += 4) {
            std::uint8_t data = 0;
            std::uint8_t mask = 0;
            for (int n = 0; n < 4; ++n) {
                const PixelCode p = search.find(cell[n]);
                data = std::uint8_t(data | cpc::kMode1[std::size_t(n)][p.pen & 3]);
                if (p.masked)
                    mask = std::uint8_t(mask | cpc::mode1MaskBits(n));
            }
            out[std::size_t(b)] = {data, mask};
        }
    }
    return count;
}

} // namespace tarvo
