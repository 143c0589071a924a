#pragma once
// CPC screen bytes for modes 0 and 1, on integers: lookup tables of the bit patterns.
// The text procedures in text_patterns.h describe the same bytes one character at a time.

#include "core/export/hex_digits.h"
#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvo {

// Pixels in one byte: 2 in mode 0, 4 in mode 1.
constexpr int pixelsPerByte(int mode)
{
    return mode == 0 ? 2 : 4;
}

// Bytes a row of the hexadecimal sprite file holds: width / 2 in mode 0, floor(width / 4)
// in mode 1, so a mode 1 width of 6, 10 ... 70 leaves its last 2 pixels out. Its readers
// take the byte count times the pixels of a byte as the width, so the file keeps that
// count. A width with no byte (or below 0) gives 0.
constexpr int rowByteCount(int width, int mode)
{
    return width <= 0 ? 0 : width / pixelsPerByte(mode);
}

// Bytes a row of every other export holds: the last byte is written whole when the width
// does not fill it, its extra pixels pen 0 and transparent, so no drawn pixel is lost.
constexpr int exportRowByteCount(int width, int mode)
{
    return width <= 0 ? 0 : (width + pixelsPerByte(mode) - 1) / pixelsPerByte(mode);
}

namespace cpc {

// Where a pen's bits go in a mode 0 byte: the left pixel's pen bits 0, 2, 1, 3 in byte
// bits 7, 5, 3, 1; the right pixel's in bits 6, 4, 2, 0.
constexpr std::array<std::uint8_t, 16> makeMode0Left()
{
    std::array<std::uint8_t, 16> t{};
    for (int p = 0; p < 16; ++p)
        t[std::size_t(p)] =
            std::uint8_t(((p & 1) << 7) | ((p & 4) << 3) | ((p & 2) << 2) | ((p & 8) >> 2));
    return t;
}
inline constexpr std::array<std::uint8_t, 16> kMode0Left = makeMode0Left();
constexpr std::uint8_t mode0Right(int pen)
{
    return std::uint8_t(kMode0Left[std::size_t(pen & 15)] >> 1);
}

// A mode 1 pixel n (0..3 from the left) has its pen bit 0 in byte bit 7 - n and its bit 1
// in byte bit 3 - n.
constexpr std::array<std::array<std::uint8_t, 4>, 4> makeMode1()
{
    std::array<std::array<std::uint8_t, 4>, 4> t{};
    for (int n = 0; n < 4; ++n)
        for (int p = 0; p < 4; ++p)
            t[std::size_t(n)][std::size_t(p)] =
                std::uint8_t(((p & 1) << (7 - n)) | (((p >> 1) & 1) << (3 - n)));
    return t;
}
inline constexpr std::array<std::array<std::uint8_t, 4>, 4> kMode1 = makeMode1();

// The bits a transparent pixel sets in the mask byte.
inline constexpr std::uint8_t kMode0MaskLeft = 0xAA;
inline constexpr std::uint8_t kMode0MaskRight = 0x55;
constexpr std::uint8_t mode1MaskBits(int n)
{
    return std::uint8_t(0x88 >> n);
}

// Byte back to pens: the inverse tables.
constexpr std::array<std::array<std::uint8_t, 2>, 256> makeMode0Decode()
{
    std::array<std::array<std::uint8_t, 2>, 256> t{};
    for (int l = 0; l < 16; ++l)
        for (int r = 0; r < 16; ++r)
            t[std::size_t(kMode0Left[std::size_t(l)] | mode0Right(r))] = {std::uint8_t(l),
                                                                          std::uint8_t(r)};
    return t;
}
inline constexpr std::array<std::array<std::uint8_t, 2>, 256> kMode0Decode = makeMode0Decode();

} // namespace cpc

constexpr std::uint8_t mode0Byte(int leftPen, int rightPen)
{
    return std::uint8_t(cpc::kMode0Left[std::size_t(leftPen & 15)] | cpc::mode0Right(rightPen));
}
constexpr std::uint8_t mode0Mask(bool leftMasked, bool rightMasked)
{
    return std::uint8_t((leftMasked ? cpc::kMode0MaskLeft : 0) |
                        (rightMasked ? cpc::kMode0MaskRight : 0));
}
constexpr std::uint8_t mode1Byte(const std::array<int, 4>& pens)
{
    std::uint8_t b = 0;
    for (std::size_t n = 0; n < 4; ++n)
        b = std::uint8_t(b | cpc::kMode1[n][std::size_t(pens[n] & 3)]);
    return b;
}
constexpr std::uint8_t mode1Mask(const std::array<bool, 4>& masked)
{
    std::uint8_t b = 0;
    for (int n = 0; n < 4; ++n)
        if (masked[std::size_t(n)])
            b = std::uint8_t(b | cpc::mode1MaskBits(n));
    return b;
}

// Pens of a byte: left then right in mode 0, pixels 0..3 in mode 1.
constexpr std::array<int, 2> decodeMode0(std::uint8_t b)
{
    return {cpc::kMode0Decode[b][0], cpc::kMode0Decode[b][1]};
}
constexpr std::array<int, 4> decodeMode1(std::uint8_t b)
{
    std::array<int, 4> pens{};
    for (int n = 0; n < 4; ++n)
        pens[std::size_t(n)] = ((b >> (7 - n)) & 1) | (((b >> (3 - n)) & 1) << 1);
    return pens;
}

// What a pixel is written as: its pen, and whether it is transparent.
struct PixelCode
{
    std::uint8_t pen = 0;
    bool masked = false;
    bool operator==(const PixelCode&) const = default;
};

// The pen search for encoding: the mask pen's colour gives pen 0 and a mask pixel; else
// the first of pens 0..15 (mode 0) or 0..3 (mode 1) with the cell's colour; a colour no
// searched pen has is written as pen 0, not masked, and disturbs nothing else.
class PenSearch
{
public:
    PenSearch(const PenTable& pens, int mode);
    // A small open-addressed table of the searched colours, built once per encoding, so
    // each cell costs one probe or two instead of a walk over the pens.
    PixelCode find(Colour c) const
    {
        for (std::size_t slot = hash(c);; slot = (slot + 1) & (kSlots - 1)) {
            const Slot& s = m_slots[slot];
            if (!s.used)
                return {};
            if (s.colour == c)
                return s.code;
        }
    }

private:
    static constexpr std::size_t kSlots = 64; // well over the 17 colours, so probes stay short
    static std::size_t hash(Colour c) { return std::size_t((c * 0x9E3779B1u) >> 26); }
    void insert(Colour c, PixelCode code);

    struct Slot
    {
        Colour colour = 0;
        PixelCode code{};
        bool used = false;
    };
    std::array<Slot, kSlots> m_slots{};
};

// One byte of a row: the data byte and its mask byte.
struct EncodedByte
{
    std::uint8_t data = 0;
    std::uint8_t mask = 0;
    bool operator==(const EncodedByte&) const = default;
};

constexpr int kMaxRowBytes = kGridColumns / 2;
using EncodedRow = std::array<EncodedByte, kMaxRowBytes>;

// Encodes the bytes of row `row` for a sprite of the given width, exportRowByteCount of
// them (columns 0, 2, 4 ... in mode 0; 0, 4, 8 ... in mode 1). The pixels of the last byte
// beyond the width are pen 0 and masked; the cells there are never read. Returns how many
// bytes it wrote. The hexadecimal sprite file takes the first rowByteCount of them.
int encodeRow(const CellArray& cells, int row, int width, int mode, const PenSearch& search,
              EncodedRow& out);

} // namespace tarvo
