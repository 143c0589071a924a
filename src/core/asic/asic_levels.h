#pragma once
// The 12-bit colour of a CPC Plus pen: red, green and blue levels 0 to 15, each held as
// the decimal text the user typed or a file gave.

#include "core/base/colour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvo {

constexpr int kMaxAsicLevel = 15;

// Red, green and blue texts, in that order.
using AsicLevels = std::array<std::string, 3>;

// Level 0 is 0 and level 15 is 255 in each channel.
constexpr Colour asicLevelsColour(int r, int g, int b)
{
    return Colour(r * 17) | (Colour(g * 17) << 8) | (Colour(b * 17) << 16);
}

// A whole number 0 to 15 (a level or a pen number), or nothing for any other text.
std::optional<int> asicNibble(const std::string& text);

// A whole number of any size as its decimal text ("+07" gives "7"), or nothing.
std::optional<std::string> asicWholeNumber(const std::string& text);

// The level a colour is made from: numbers outside 0..15 are limited to that range,
// and an empty text or one that is not a number counts as 0.
int asicColourLevel(const std::string& text);

// A pen whose three texts are all empty has never received levels and keeps the blank
// colour; any other pen shows its levels.
Colour asicPenColour(const AsicLevels& levels, Colour blank);

// The word the Plus palette takes for a pen, 0x0GRB: green, red, blue nibbles.
std::uint16_t asicPaletteValue(const AsicLevels& levels);
// That word as the program writes it, "dw #0GRB".
std::string asicPaletteWord(const AsicLevels& levels);

} // namespace tarvo
