#pragma once
// The CPC's 16 KiB of screen memory at &C000 as the pens of its pixels: 200 lines of 80
// bytes, line y at (y mod 8) x &800 + (y div 8) x 80, the 48 bytes after each block of
// 2000 left 0. Mode 0 is 160 x 200 in 16 pens, mode 1 320 x 200 in 4, mode 2 640 x 200
// in 2.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

inline constexpr std::size_t kScreenMemoryBytes = 16384;
inline constexpr std::uint16_t kScreenAddress = 0xC000;
inline constexpr int kScreenLines = 200;
inline constexpr int kScreenLineBytes = 80;

constexpr bool isScreenMode(int mode)
{
    return mode >= 0 && mode <= 2;
}
constexpr int screenWidth(int mode)
{
    return mode == 0 ? 160 : mode == 1 ? 320 : 640;
}
constexpr std::size_t screenLineOffset(int y)
{
    return std::size_t(y % 8) * 0x800 + std::size_t(y / 8) * kScreenLineBytes;
}

// A whole screen: each pixel's pen, row by row from the top left.
struct ScreenPens
{
    int mode = 0;
    std::vector<std::uint8_t> pens;

    explicit ScreenPens(int m = 0) : mode(m), pens(std::size_t(screenWidth(m)) * kScreenLines, 0) {}
    int width() const { return screenWidth(mode); }
    std::uint8_t& at(int x, int y)
    {
        return pens[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
    }
    std::uint8_t at(int x, int y) const
    {
        return pens[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
    }
    bool operator==(const ScreenPens&) const = default;
};

// The 16384 bytes of the screen. Pens beyond the mode's count keep only the bits it has.
std::string screenMemory(const ScreenPens& screen);

// The pens the bytes show in mode; the bytes of the unused gaps are passed over.
ScreenPens screenFromMemory(std::span<const std::uint8_t, kScreenMemoryBytes> bytes, int mode);

} // namespace tarvo
