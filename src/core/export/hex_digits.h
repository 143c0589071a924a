#pragma once
// Hexadecimal digits of bytes, for the data lines of every syntax and the sprite files.

#include <cstdint>

namespace tarvo {

// The value of a hexadecimal digit, upper or lower case; anything else counts as 0.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

// Two upper-case hexadecimal digits of a byte, high digit first.
struct HexPair
{
    char high;
    char low;
};
constexpr HexPair hexPair(std::uint8_t b)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
}

} // namespace tarvo
