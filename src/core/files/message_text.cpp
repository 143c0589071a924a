/*
 * Text is walked one character at a time: sequenceAt decodes and checks the UTF-8 at a position,
 * and appendPrintable copies that sequence or writes an escape in its place. The limit counts
 * shown characters, not bytes, so a sequence is never cut in half. quotedField puts its quotes
 * around the finished text, outside the limit.
 */
#include "core/files/message_text.h"

#include <algorithm>

namespace tarvo {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string byteEscape(unsigned char c)
{
    return {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
}

// The length of the valid UTF-8 sequence at text[i] and its code point; 0 when the
// byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& code)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t min = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0)
        length = 2, min = 0x80, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        length = 3, min = 0x800, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        length = 4, min = 0x10000, code = c & 0x07;
    else
        return 0;
    // Tested before the loop reads text[i + k]; a sequence cut off by the end of the text is
    // invalid.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (cc & 0x3F);
    }
    // Overlong forms fail here: C0 80 decodes to 0, below its min of 0x80. So do surrogates.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Appends up to maxChars shown characters of text; true when all of it went in.
bool appendPrintable(std::string& out, std::string_view text, std::size_t maxChars)
{
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        // Tested before a character is taken, so a text of exactly maxChars characters gets no
        // "…".
        if (shown == maxChars)
            return false;
        char32_t code = 0;
        const std::size_t length = sequenceAt(text, i, code);
        if (length == 0) {
            out += byteEscape(static_cast<unsigned char>(text[i]));
            // One byte only, so that a valid character right after a bad byte still shows.
            ++i;
        } else if (code < 0x20 || code == 0x7F) {
            out += byteEscape(static_cast<unsigned char>(code));
            ++i;
        } else if (code >= 0x80 && code <= 0x9F) {
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
            i += length;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return true;
}

} // namespace

std::string printableText(std::string_view text, std::size_t maxChars)
{
    std::string out;
    // Capped, since a long text may be cut early by maxChars.
    out.reserve(std::min(text.size(), std::size_t(4096)));
    if (!appendPrintable(out, text, maxChars))
        out += "…";
    return out;
}

std::string quotedField(std::string_view field, std::size_t maxChars)
{
    return '"' + printableText(field, maxChars) + '"';
}

} // namespace tarvo
