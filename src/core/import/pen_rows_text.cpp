/*
 * Turns rows of pens into text of CPC screen bytes, a negative pen standing for a masked pixel.
 * The listing and hex row functions set up a SpriteShape and share penRowsText, where
 * writeSpriteData has each row's bytes filled in by a callback; penHexText builds its text
 * directly. Both ways pack pixels with byteAt, which needs all of a byte's pixels to be present in
 * rows.pens.
 */
#include "core/import/pen_rows_text.h"

#include "core/encoding/cpc_bytes.h"
#include "core/encoding/sprite_data.h"

namespace tarvo {

namespace {

// A mask pixel is written as pen 0 with its mask bits set.
EncodedByte byteAt(const PenRows& rows, int row, int b, int mode)
{
    // In mode 1, byte 2 of row 1 in rows 12 wide starts at pen 12 + 2 * 4 = 20.
    const std::size_t first =
        std::size_t(row) * std::size_t(rows.width) + std::size_t(b * pixelsPerByte(mode));
    if (mode == 0) {
        const int l = rows.pens[first], r = rows.pens[first + 1];
        return {mode0Byte(l < 0 ? 0 : l, r < 0 ? 0 : r), mode0Mask(l < 0, r < 0)};
    }
    // Any mode other than 0 is packed as four pixels a byte.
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

std::string penRowsText(const PenRows& rows, int mode, SpriteShape shape, Syntax syntax,
                        std::string_view label)
{
    const std::string rowsText = std::to_string(rows.height);
    // The size fields are set here from rows, so callers choose only the other options, such as
    // mask and sizeLine.
    shape.rowBytes = rowByteCount(rows.width, mode);
    shape.rows = rows.height;
    shape.rowsText = rowsText;
    DataWriter writer(syntax);
    writeSpriteData(writer, label, shape, [&](int r, std::span<EncodedByte> out) {
        for (std::size_t b = 0; b < out.size(); ++b)
            out[b] = byteAt(rows, r, int(b), mode);
    });
    return writer.take();
}

} // namespace

std::string penListingText(const PenRows& rows, int mode, bool mask, Syntax syntax,
                           std::string_view label)
{
    SpriteShape shape;
    shape.mask = mask;
    return penRowsText(rows, mode, shape, syntax, label);
}

std::string penListingText(const PenRows& rows, int mode, bool mask)
{
    return penListingText(rows, mode, mask, Syntax::Tarvo, {});
}

std::string penHexRowsText(const PenRows& rows, int mode, Syntax syntax, std::string_view label)
{
    SpriteShape shape;
    shape.sizeLine = false;
    return penRowsText(rows, mode, shape, syntax, label);
}

std::string penHexText(const PenRows& rows, int mode)
{
    const int bytes = rowByteCount(rows.width, mode);
    std::string out = std::to_string(bytes) + "," + std::to_string(rows.height) + "\r\n";
    // Without bytes in a row the size line stands alone, rather than being followed by empty db
    // lines.
    if (bytes == 0)
        return out;
    // Each row takes 5 characters for "db " and the line end, and up to 4 for each byte with its
    // comma.
    out.reserve(out.size() + std::size_t(rows.height) * (5 + std::size_t(bytes) * 4));
    for (int r = 0; r < rows.height; ++r) {
        out += "db ";
        for (int b = 0; b < bytes; ++b) {
            if (b > 0)
                out += ',';
            // Only the data byte is written, so a masked pixel reads as pen 0 here.
            putByte(out, '&', byteAt(rows, r, b, mode).data);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace tarvo
