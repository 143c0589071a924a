#pragma once
// Text taken line by line, for the files whose readers go by lines rather than fields
// (the collected block files copy whole lines).

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvo {

// A line ends at CR LF, LF or CR; the mark is not part of the line. A last line without
// a mark is a line too, while nothing after the last mark is no line: "a\r\n" is one
// line, "\r\n" is one empty line, "" has none. Bytes are given back as they stand.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    // The next line, viewing the reader's text; nullopt when the text is used up.
    std::optional<std::string_view> next();
    bool atEnd() const { return m_pos >= m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace tarvo
