#include "core/encoding/listing.h"

#include "core/encoding/cpc_bytes.h"

namespace tarvo {

namespace {

void appendByte(std::string& out, std::uint8_t b)
{
    const HexPair h = hexPair(b);
    out += '$';
    out += h.high;
    out += h.low;
}

} // namespace

std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask)
{
    const int width = sprite.size().width();
    const int height = sprite.size().height();
    const int bytes = rowByteCount(width, mode);

    std::string out;
    // "defb " + each item "$XX," + CR LF: one allocation for the whole listing.
    out.reserve(32 + std::size_t(height) * (7 + std::size_t(bytes) * (mask ? 8 : 4)));
    out += "defb ";
    out += std::to_string(bytes);
    out += ',';
    out += sprite.size().heightText();
    out += "\r\n";
    if (bytes == 0)
        return out;

    const PenSearch search(pens, mode);
    EncodedRow row{};
    for (int r = 0; r < height; ++r) {
        const int count = encodeRow(sprite.cells(), r, width, mode, search, row);
        out += "defb ";
        for (int b = 0; b < count; ++b) {
            if (b > 0)
                out += ',';
            if (mask) {
                appendByte(out, row[std::size_t(b)].mask);
                out += ',';
            }
            appendByte(out, row[std::size_t(b)].data);
        }
        out += "\r\n";
    }
    return out;
}

std::string GeneraHex_a_pantalla(const EditorModel& model, bool mask)
{
    return listingText(model.sprite, model.pens, 0, mask);
}

std::string GeneraHex_a_pantalla_modo1(const EditorModel& model, bool mask)
{
    return listingText(model.sprite, model.pens, 1, mask);
}

} // namespace tarvo
