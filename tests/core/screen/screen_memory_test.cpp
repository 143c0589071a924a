/*
 * Checks the conversion between a grid of pen numbers and the 16384 bytes of CPC screen memory,
 * and the screen file built on it. Random screens are encoded, then read pixel by pixel with
 * penAt, which works out addresses and bits on its own, so an error shared by the encoder and its
 * decoder still shows. Hand-worked bytes pin down single pixels. The file tests then cover the
 * optional 128-byte AMSDOS header and which sizes are accepted.
 */
#include "core/import/picture_import.h"
#include "core/screen/scr_file.h"
#include "core/screen/screen_memory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tarvo {
namespace {

// The pen of pixel (x, y) read straight from the bytes by the machine's layout, bit by
// bit, without the encoder's tables.
int penAt(const std::string& memory, int mode, int x, int y)
{
    const int perByte = mode == 0 ? 2 : mode == 1 ? 4 : 8;
    // Successive pixel lines lie 2048 bytes apart, and each group of eight starts 80 bytes after
    // the last. Pixel (2, 8) in mode 0 is at 0 + 80 + 1 = 81, or 0x51.
    const std::size_t address =
        std::size_t(y % 8) * 2048 + std::size_t(y / 8) * 80 + std::size_t(x / perByte);
    // The cast keeps a byte of 0x80 or more from turning negative where char is signed.
    const int b = static_cast<unsigned char>(memory.at(address));
    const int i = x % perByte;
    auto bit = [b](int n) { return (b >> n) & 1; };
    switch (mode) {
    case 0:
        // The pen's bits, lowest first, come from byte bits 7, 3, 5 and 1 for the left pixel, and
        // from 6, 2, 4 and 0 for the right. Pen 2 on the left is therefore 0x08, and pen 15 is
        // 0xAA.
        return bit(7 - i) | bit(3 - i) << 1 | bit(5 - i) << 2 | bit(1 - i) << 3;
    case 1:
        return bit(7 - i) | bit(3 - i) << 1;
    default:
        return bit(7 - i);
    }
}

ScreenPens randomScreen(int mode, unsigned seed)
{
    ScreenPens screen(mode);
    std::mt19937 random(seed);
    for (auto& pen : screen.pens)
        pen = std::uint8_t(random() % unsigned(importPenCount(mode)));
    return screen;
}

TEST(ScreenMemory, EveryPixelSitsWhereTheLayoutPutsIt)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const ScreenPens screen = randomScreen(mode, unsigned(mode) + 7);
        const std::string memory = screenMemory(screen);
        ASSERT_EQ(memory.size(), 16384u);
        // Mismatches are counted, not reported singly, as a wrong layout could fail at up to
        // 128000 pixels in mode 2.
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < screen.width(); ++x)
                wrong += penAt(memory, mode, x, y) != screen.at(x, y);
        EXPECT_EQ(wrong, 0);
        // The 48 bytes after each block of 25 lines are never shown.
        for (std::size_t block = 0; block < 8; ++block)
            for (std::size_t k = 2000; k < 2048; ++k)
                EXPECT_EQ(memory[block * 2048 + k], 0) << block << " " << k;
        // A span of fixed extent requires exactly that many bytes, which the size assertion above
        // has already established.
        EXPECT_EQ(screenFromMemory(
                      std::span<const std::uint8_t, kScreenMemoryBytes>(
                          reinterpret_cast<const std::uint8_t*>(memory.data()), kScreenMemoryBytes),
                      mode),
                  screen);
    }
}

TEST(ScreenMemory, KnownBytesAtKnownPlaces)
{
    struct Case
    {
        int mode, x, y, pen;
        std::size_t address;
        unsigned char byte;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0x0000, 0x80},   {0, 1, 0, 1, 0x0000, 0x40},   {0, 0, 1, 2, 0x0800, 0x08},
        {0, 2, 8, 15, 0x0051, 0xAA},  {1, 3, 7, 2, 0x3800, 0x01},   {1, 4, 9, 1, 0x0851, 0x80},
        {2, 0, 199, 1, 0x3F80, 0x80}, {2, 639, 0, 1, 0x004F, 0x01}, {1, 319, 199, 3, 0x3FCF, 0x11},
    };
    for (const Case& c : cases) {
        ScreenPens screen(c.mode);
        screen.at(c.x, c.y) = std::uint8_t(c.pen);
        const std::string memory = screenMemory(screen);
        EXPECT_EQ(static_cast<unsigned char>(memory[c.address]), c.byte)
            << "mode " << c.mode << " (" << c.x << ", " << c.y << ")";
        // Every other byte stays 0, so the pixel has touched one byte only; this relies on a new
        // screen being all pen 0.
        EXPECT_EQ(std::count(memory.begin(), memory.end(), '\0'), 16383);
    }
}

TEST(ScrFile, HeaderOfABinaryLoadedToTheScreen)
{
    const std::string bytes = scrFileBytes(ScreenPens(1), amsdos::FileName{"TITLE", "SCR"});
    ASSERT_EQ(bytes.size(), 16512u);
    auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(bytes.substr(1, 11), "TITLE   SCR");
    EXPECT_EQ(at(18), 2);
    // Header numbers are little-endian: the load address at 21, the length at 24, and the length
    // again in three bytes at 64.
    EXPECT_EQ(at(21) | at(22) << 8, 0xC000);
    EXPECT_EQ(at(24) | at(25) << 8, 16384);
    EXPECT_EQ(at(64) | at(65) << 8 | at(66) << 16, 16384);
    unsigned sum = 0;
    for (std::size_t i = 0; i <= 66; ++i)
        sum += at(i);
    // The checksum covers bytes 0 to 66 and so leaves out its own two bytes.
    EXPECT_EQ(at(67) | at(68) << 8, int(sum & 0xFFFF));
    EXPECT_EQ(scrFileBytes(ScreenPens(1), std::nullopt), screenMemory(ScreenPens(1)));
}

TEST(ScrFile, ReadsBothFormsAndRefusesOtherSizes)
{
    const ScreenPens screen = randomScreen(0, 3);
    const std::string headed = scrFileBytes(screen, amsdos::FileName{"A", "SCR"});
    const std::string raw = scrFileBytes(screen, std::nullopt);
    for (const std::string* bytes : {&headed, &raw}) {
        const ScrRead read = readScrFile(*bytes, 0);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(*read.value, screen);
        EXPECT_EQ(read.warning, "");
    }
    // Sizes one byte either side of the two accepted ones, 16384 and 16512, are here, along with a
    // header's length alone and two whole screens.
    for (std::size_t size : {0u, 128u, 16383u, 16385u, 16511u, 16513u, 32768u}) {
        const ScrRead read = readScrFile(std::string(size, '\x55'), 0);
        EXPECT_FALSE(read.ok()) << size;
        EXPECT_NE(read.error.find("is " + std::to_string(size) + " bytes"),
                  std::string::npos)
            << read.error;
    }
    std::string damaged = headed;
    // Flipping one bit of the stored checksum leaves the pixels intact, so the screen must still
    // be read, with a warning instead of an error.
    damaged[67] = char(damaged[67] ^ 1);
    const ScrRead read = readScrFile(damaged, 0);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.value, screen);
    EXPECT_NE(read.warning.find("checksum"), std::string::npos) << read.warning;
}

} // namespace
} // namespace tarvo
