#include "core/import/pen_rows_text.h"

#include "core/encoding/cpc_bytes.h"

namespace tarvo {

namespace {

struct RowByte
{
    std::uint8_t data = 0;
    std::uint8_t mask = 0;
};

// A mask pixel is written as pen 0 with its mask bits set.
RowByte byteAt(const PenRows& rows, int row, int b, int mode)
{
    const std::size_t first =
        std::size_t(row) * std::size_t(rows.width) + std::size_t(b * pixelsPerByte(mode));
    if (mode == 0) {
        const int l = rows.pens[first], r = rows.pens[first + 1];
        return {mode0Byte(l < 0 ? 0 : l, r < 0 ? 0 : r), mode0Mask(l < 0, r < 0)};
    }
    std::array<int, 4> pens{};
    std::array<bool, 4> masked{};
    for (std::size_t n = 0; n < 4; ++n) {
        const int p = rows.pens[first + n];
        masked[n] = p < 0;
        pens[n] = p < 0 ? 0 : p;
    }
    return {mode1Byte(pens), mode1Mask(masked)};
}

void putByte(std::string& out, char prefix, std::uint8_t b)
{
    const HexPair h = hexPair(b);
    out += prefix;
    out += h.high;
    out += h.low;
}

} // namespace

std::string penListingText(const PenRows& rows, int mode, bool mask)
{
    const int bytes = rowByteCount(rows.width, mode);
    std::string out = "defb " + std::to_string(bytes) + "," + std::to_string(rows.height) + "\r\n";
    if (bytes == 0)
        return out;
    out.reserve(out.size() + std::size_t(rows.height) * (7 + std::size_t(bytes) * (mask ? 8 : 4)));
    for (int r = 0; r < rows.height; ++r) {
        out += "defb ";
        for (int b = 0; b < bytes; ++b) {
            if (b > 0)
                out += ',';
            const RowByte rb = byteAt(rows, r, b, mode);
            if (mask) {
                putByte(out, '$', rb.mask);
                out += ',';
            }
            putByte(out, '$', rb.data);
        }
        out += "\r\n";
    }
    return out;
}

std::string penHexText(const PenRows& rows, int mode)
{
    const int bytes = rowByteCount(rows.width, mode);
    std::string out = std::to_string(bytes) + "," + std::to_string(rows.height) + "\r\n";
    if (bytes == 0)
        return out;
    out.reserve(out.size() + std::size_t(rows.height) * (5 + std::size_t(bytes) * 4));
    for (int r = 0; r < rows.height; ++r) {
        out += "db ";
        for (int b = 0; b < bytes; ++b) {
            if (b > 0)
                out += ',';
            putByte(out, '&', byteAt(rows, r, b, mode).data);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace tarvo
