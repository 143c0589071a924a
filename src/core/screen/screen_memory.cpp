/*
 * Packs a screen's pens into the CPC's memory layout and unpacks them again. Both directions walk
 * the lines in the same way, taking the offset from screenLineOffset and the pens a byte from
 * pixelsInByte, and leave the bit layout to encodeByte and decodeByte, which must stay each
 * other's inverse.
 */
#include "core/screen/screen_memory.h"

#include "core/encoding/cpc_bytes.h"

namespace tarvo {

namespace {

// Mode 2: eight pixels a byte, the leftmost in bit 7.
std::uint8_t mode2Byte(const std::uint8_t* pens)
{
    std::uint8_t b = 0;
    // Pens 1,0,0,0,0,0,0,1 give &81; the mask keeps a larger pen from spilling into its
    // neighbours' bits.
    for (int n = 0; n < 8; ++n)
        b = std::uint8_t(b | ((pens[n] & 1) << (7 - n)));
    return b;
}

std::uint8_t encodeByte(const std::uint8_t* pens, int mode)
{
    switch (mode) {
    case 0:
        return mode0Byte(pens[0], pens[1]);
    case 1:
        return mode1Byte({pens[0], pens[1], pens[2], pens[3]});
    default:
        return mode2Byte(pens);
    }
}

void decodeByte(std::uint8_t b, int mode, std::uint8_t* pens)
{
    switch (mode) {
    case 0: {
        const auto p = decodeMode0(b);
        pens[0] = std::uint8_t(p[0]);
        pens[1] = std::uint8_t(p[1]);
        return;
    }
    case 1: {
        const auto p = decodeMode1(b);
        for (std::size_t n = 0; n < 4; ++n)
            pens[n] = std::uint8_t(p[n]);
        return;
    }
    default:
        for (int n = 0; n < 8; ++n)
            pens[n] = std::uint8_t((b >> (7 - n)) & 1);
    }
}

// Gives 160 / 80 = 2 in mode 0, 4 in mode 1 and 8 in mode 2.
int pixelsInByte(int mode)
{
    return screenWidth(mode) / kScreenLineBytes;
}

} // namespace

std::string screenMemory(const ScreenPens& screen)
{
    // The zero fill is what sets the unused gaps, since the loop writes only the 80 bytes of each
    // line.
    std::string bytes(kScreenMemoryBytes, '\0');
    const int step = pixelsInByte(screen.mode);
    for (int y = 0; y < kScreenLines; ++y) {
        const std::uint8_t* row = &screen.pens[std::size_t(y) * std::size_t(screen.width())];
        const std::size_t at = screenLineOffset(y);
        for (int i = 0; i < kScreenLineBytes; ++i)
            bytes[at + std::size_t(i)] = char(encodeByte(row + i * step, screen.mode));
    }
    return bytes;
}

ScreenPens screenFromMemory(std::span<const std::uint8_t, kScreenMemoryBytes> bytes, int mode)
{
    ScreenPens screen(mode);
    const int step = pixelsInByte(mode);
    for (int y = 0; y < kScreenLines; ++y) {
        std::uint8_t* row = &screen.pens[std::size_t(y) * std::size_t(screen.width())];
        const std::size_t at = screenLineOffset(y);
        for (int i = 0; i < kScreenLineBytes; ++i)
            decodeByte(bytes[at + std::size_t(i)], mode, row + i * step);
    }
    return screen;
}

} // namespace tarvo
