#pragma once
// The sprite editor's 17 pens: 0..15 draw, 16 is the mask pen for transparent pixels.

#include "core/base/colour.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

struct Pen
{
    Colour colour = 0;
    std::string firmware; // the firmware number as decimal text, as the pen labels show it
    bool operator==(const Pen&) const = default;
};

class PenTable
{
public:
    static constexpr int kCount = 17;
    static constexpr int kDrawingPens = 16;
    static constexpr int kMaskPen = 16;
    // The pens a mode draws with: 16 in mode 0, 4 in mode 1, 2 in mode 2.
    static constexpr int pensInMode(int mode) { return mode == 0 ? kDrawingPens : mode == 1 ? 4 : 2; }

    // The initial inks, pen 0 to 15.
    static constexpr std::array<int, kDrawingPens> kInitialInks = {1,  24, 20, 6,  26, 0,  2,  8,
                                                                   10, 12, 14, 16, 18, 22, 25, 11};

    PenTable();

    const Pen& pen(int i) const { return m_pens.at(std::size_t(i)); }
    // Sets a drawing pen's two values as they are (a damaged file can leave them apart).
    void setPen(int i, const Pen& pen)
    {
        if (i >= 0 && i < kDrawingPens)
            m_pens[std::size_t(i)] = pen;
    }
    bool operator==(const PenTable&) const = default;
    Colour colour(int i) const { return pen(i).colour; }
    const std::string& firmware(int i) const { return pen(i).firmware; }

    // Sets a drawing pen's ink and its display colour together. Returns false,
    // changing nothing, for the mask pen or an ink outside 0..26.
    bool setInk(int pen, int firmware);
    // Restores the initial inks.
    void reset();

    // First pen of 0..16 whose display colour is c, or 0 when none is.
    int findPen(Colour c) const;

    // Which swatches a mode shows: all 17 in mode 0; 0..3 and the mask pen in mode 1.
    static bool shownInMode(int pen, int mode) { return mode == 0 || pen < 4 || pen == kMaskPen; }

private:
    std::array<Pen, kCount> m_pens;
};

// The pen lookup as the sprite file writer calls it: the colour value as decimal text.
// Text that is not a number matches no pen and gives 0.
std::int16_t BuscaColor(std::string_view colourText, const PenTable& pens);

} // namespace tarvo
