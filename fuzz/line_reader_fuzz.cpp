#include "core/files/line_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tarvo::LineReader reader(text);
    // The lines put back together with the marks between them give the text again, the
    // one mark after the last line aside; no line holds a mark.
    std::size_t at = 0;
    while (const auto line = reader.next()) {
        if (line->find_first_of("\r\n") != std::string_view::npos)
            __builtin_trap();
        if (text.substr(at, line->size()) != *line || line->data() != text.data() + at)
            __builtin_trap();
        at += line->size();
        if (at < size) {
            const bool crlf = text[at] == '\r' && at + 1 < size && text[at + 1] == '\n';
            if (text[at] != '\r' && text[at] != '\n')
                __builtin_trap();
            at += crlf ? 2 : 1;
        }
    }
    if (at != size || !reader.atEnd())
        __builtin_trap();
    return 0;
}
