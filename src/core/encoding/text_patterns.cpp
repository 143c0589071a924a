#include "core/encoding/text_patterns.h"

#include "core/encoding/cpc_bytes.h"

namespace tarvo {

std::string Bin2Hex(std::string_view bits)
{
    // Four characters from the right make one digit, so texts of any length convert.
    constexpr char digits[] = "0123456789ABCDEF";
    std::string reversed;
    for (std::size_t end = bits.size(); end > 0;) {
        const std::size_t begin = end >= 4 ? end - 4 : 0;
        int value = 0;
        for (std::size_t i = begin; i < end; ++i)
            value = value * 2 + (bits[i] == '1' ? 1 : 0);
        reversed.push_back(digits[value]);
        end = begin;
    }
    while (reversed.size() > 1 && reversed.back() == '0')
        reversed.pop_back();
    if (reversed.empty())
        return "0";
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string Hex2Bin(std::string_view digits)
{
    std::string bits;
    bits.reserve(digits.size() * 4);
    for (const char c : digits) {
        const int v = hexDigitValue(c);
        for (int weight = 8; weight > 0; weight >>= 1)
            bits.push_back(v & weight ? '1' : '0');
    }
    return bits;
}

std::string pixelPatternMode0(int pen)
{
    std::string s(4, '0');
    const int bitOrder[4] = {1, 3, 0, 2};
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = (pen >> bitOrder[i]) & 1 ? '1' : '0';
    return s;
}

std::string pixelPatternMode1(int pen)
{
    return {(pen >> 1) & 1 ? '1' : '0', pen & 1 ? '1' : '0'};
}

std::string maskPatternMode0(bool masked)
{
    return masked ? "1111" : "0000";
}
std::string maskPatternMode1(bool masked)
{
    return masked ? "11" : "00";
}

int ColorBin2Colordec(std::string_view pattern)
{
    for (int pen = 0; pen < 16; ++pen)
        if (pattern == pixelPatternMode0(pen))
            return pen;
    return 0;
}

int ColorBin2ColordecModo1(std::string_view pattern)
{
    if (pattern == "11")
        return 3;
    if (pattern == "10")
        return 2;
    if (pattern == "01")
        return 1;
    return 0;
}

namespace {

// Character i (1-based) of s, or nothing when s is shorter.
std::string_view charAt(std::string_view s, std::size_t i)
{
    return i >= 1 && i <= s.size() ? s.substr(i - 1, 1) : "";
}

// Characters first..first+count-1 (1-based), as far as s reaches.
std::string_view mid(std::string_view s, std::size_t first, std::size_t count)
{
    if (first > s.size())
        return {};
    return s.substr(first - 1, count);
}

} // namespace

std::string bytePatternMode0(std::string_view left, std::string_view right)
{
    std::string s;
    for (std::size_t i = 1; i <= 4; ++i) {
        s += charAt(left, i);
        s += charAt(right, i);
    }
    return s;
}

std::string bytePatternMode1(std::string_view p0, std::string_view p1, std::string_view p2,
                             std::string_view p3)
{
    std::string s;
    for (std::size_t i = 1; i <= 2; ++i)
        for (const auto p : {p0, p1, p2, p3})
            s += charAt(p, i);
    return s;
}

std::string byteHexText(std::string_view bytePattern)
{
    return Bin2Hex(mid(bytePattern, 5, 4)) + Bin2Hex(mid(bytePattern, 1, 4));
}

std::string bytePatternOfDigits(std::string_view digits)
{
    std::string bits = Hex2Bin(digits);
    if (bits.size() > 8)
        bits.erase(0, bits.size() - 8);
    return std::string(mid(bits, 5, 4)) + std::string(mid(bits, 1, 4));
}

std::string leftPatternMode0(std::string_view bytePattern)
{
    std::string s;
    for (std::size_t i : {1, 3, 5, 7})
        s += charAt(bytePattern, i);
    return s;
}

std::string rightPatternMode0(std::string_view bytePattern)
{
    std::string s;
    for (std::size_t i : {2, 4, 6, 8})
        s += charAt(bytePattern, i);
    return s;
}

std::string pixelPatternOfByteMode1(std::string_view bytePattern, int n)
{
    return std::string(charAt(bytePattern, std::size_t(n) + 1)) +
           std::string(charAt(bytePattern, std::size_t(n) + 5));
}

} // namespace tarvo
