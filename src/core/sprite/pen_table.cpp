/*
 * Sets pens from firmware inks, writing colour and number text together, and looks pens up by
 * colour, the lowest pen winning when several share one.
 */
#include "core/sprite/pen_table.h"

#include <charconv>

namespace tarvo {

PenTable::PenTable()
{
    reset();
}

void PenTable::reset()
{
    for (int i = 0; i < kDrawingPens; ++i)
        setInk(i, kInitialInks[std::size_t(i)]);
    // Written directly because setInk refuses pen 16.
    m_pens[kMaskPen] = Pen{kMaskColour, "99"};
}

bool PenTable::setInk(int pen, int firmware)
{
    const auto colour = firmwareColour(firmware);
    if (pen < 0 || pen >= kDrawingPens || !colour)
        return false;
    m_pens[std::size_t(pen)] = Pen{*colour, std::to_string(firmware)};
    return true;
}

int PenTable::findPen(Colour c) const
{
    for (int i = 0; i < kCount; ++i)
        if (m_pens[std::size_t(i)].colour == c)
            return i;
    return 0;
}

std::int16_t BuscaColor(std::string_view colourText, const PenTable& pens)
{
    // from_chars does not skip blanks, so leading ones are dropped here; a trailing one leaves ptr
    // short of end and gives 0.
    while (!colourText.empty() && colourText.front() == ' ')
        colourText.remove_prefix(1);
    long long value = 0;
    const auto* end = colourText.data() + colourText.size();
    const auto [ptr, ec] = std::from_chars(colourText.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0 || value > 0xFFFFFFFFLL)
        return 0;
    return std::int16_t(pens.findPen(Colour(value)));
}

} // namespace tarvo
