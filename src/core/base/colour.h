#pragma once
// The CPC's 27 firmware colours and how each is drawn on the PC screen.

#include <array>
#include <cstdint>
#include <optional>

namespace tarvo {

// A display colour, 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

constexpr int kFirmwareColourCount = 27;

// Colour n has green, red and blue levels with n = 9 g + 3 r + b.
constexpr Colour firmwareColourFromLevels(int g, int r, int b)
{
    constexpr std::uint32_t intensity[3] = {0x00, 0x84, 0xF4};
    if (g == 2 && r == 2 && b == 2)
        return 0x00FFFFFF; // bright white is drawn pure white, not F4F4F4
    return intensity[r] | (intensity[g] << 8) | (intensity[b] << 16);
}

constexpr std::array<Colour, kFirmwareColourCount> makeFirmwareTable()
{
    std::array<Colour, kFirmwareColourCount> table{};
    for (int n = 0; n < kFirmwareColourCount; ++n)
        table[n] = firmwareColourFromLevels(n / 9, (n / 3) % 3, n % 3);
    return table;
}

inline constexpr std::array<Colour, kFirmwareColourCount> kFirmwareColours = makeFirmwareTable();

// The mask pen's colour: none of the 27, so a transparent pixel never meets a real ink.
constexpr Colour kMaskColour = 0x00C38BBE;
// Pen captions are written in the same colour.
constexpr Colour kPenCaptionColour = 0x00C38BBE;

// Display colour of firmware colour n, or nothing when n is not 0..26.
constexpr std::optional<Colour> firmwareColour(int n)
{
    if (n < 0 || n >= kFirmwareColourCount)
        return std::nullopt;
    return kFirmwareColours[n];
}

constexpr int red(Colour c)
{
    return int(c & 0xFF);
}
constexpr int green(Colour c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blue(Colour c)
{
    return int((c >> 16) & 0xFF);
}

} // namespace tarvo
