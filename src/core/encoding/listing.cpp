#include "core/encoding/listing.h"

#include "core/encoding/cpc_bytes.h"

namespace tarvo {

namespace {

// Writes straight into a buffer sized for the worst case: appending character by
// character costs more than the encoding itself.
char* putByte(char* at, std::uint8_t b)
{
    const HexPair h = hexPair(b);
    at[0] = '$';
    at[1] = h.high;
    at[2] = h.low;
    return at + 3;
}

char* putText(char* at, std::string_view text)
{
    for (const char c : text)
        *at++ = c;
    return at;
}

} // namespace

std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask)
{
    const int width = sprite.size().width();
    const int height = sprite.size().height();
    const int bytes = rowByteCount(width, mode);
    const std::string count = std::to_string(bytes);
    const std::string& heightText = sprite.size().heightText();

    std::string out;
    // "defb " + each item "$XX," + CR LF per row, after the header.
    const std::size_t rowMax = 7 + std::size_t(bytes) * (mask ? 8 : 4);
    out.resize(8 + count.size() + heightText.size() +
               (bytes > 0 ? std::size_t(height) * rowMax : 0));
    char* at = out.data();
    at = putText(at, "defb ");
    at = putText(at, count);
    *at++ = ',';
    at = putText(at, heightText);
    at = putText(at, "\r\n");

    if (bytes > 0) {
        const PenSearch search(pens, mode);
        EncodedRow row{};
        for (int r = 0; r < height; ++r) {
            const int n = encodeRow(sprite.cells(), r, width, mode, search, row);
            at = putText(at, "defb ");
            for (int b = 0; b < n; ++b) {
                if (b > 0)
                    *at++ = ',';
                if (mask) {
                    at = putByte(at, row[std::size_t(b)].mask);
                    *at++ = ',';
                }
                at = putByte(at, row[std::size_t(b)].data);
            }
            at = putText(at, "\r\n");
        }
    }
    out.resize(std::size_t(at - out.data()));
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
