#include "core/asic/asic_levels.h"

#include "core/files/number.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// Past this a double no longer holds every whole number exactly.
constexpr double kLargestWhole = 1e15;

std::optional<long long> wholeValue(const std::string& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || std::floor(*value) != *value || std::fabs(*value) >= kLargestWhole)
        return std::nullopt;
    return static_cast<long long>(*value);
}

} // namespace

std::optional<int> asicNibble(const std::string& text)
{
    const std::optional<long long> value = wholeValue(text);
    if (!value || *value < 0 || *value > kMaxAsicLevel)
        return std::nullopt;
    return int(*value);
}

std::optional<std::string> asicWholeNumber(const std::string& text)
{
    const std::optional<long long> value = wholeValue(text);
    if (!value)
        return std::nullopt;
    return std::to_string(*value);
}

int asicColourLevel(const std::string& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value)
        return 0;
    return int(std::clamp(std::round(*value), 0.0, double(kMaxAsicLevel)));
}

Colour asicPenColour(const AsicLevels& levels, Colour blank)
{
    if (std::all_of(levels.begin(), levels.end(), [](const std::string& t) { return t.empty(); }))
        return blank;
    return asicLevelsColour(asicColourLevel(levels[0]), asicColourLevel(levels[1]),
                            asicColourLevel(levels[2]));
}

std::uint16_t asicPaletteValue(const AsicLevels& levels)
{
    return std::uint16_t((asicColourLevel(levels[1]) << 8) | (asicColourLevel(levels[0]) << 4) |
                         asicColourLevel(levels[2]));
}

std::string asicPaletteWord(const AsicLevels& levels)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint16_t value = asicPaletteValue(levels);
    std::string word = "dw #0";
    for (const int shift : {8, 4, 0})
        word += kHex[(value >> shift) & 0xF];
    return word;
}

} // namespace tarvo
