/*
 * Each call looks for the next CR or LF and returns a view up to it, copying nothing.
 */
#include "core/files/line_reader.h"

namespace tarvo {

std::optional<std::string_view> LineReader::next()
{
    if (atEnd())
        return std::nullopt;
    const std::size_t begin = m_pos;
    const std::size_t end = m_text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) {
        m_pos = m_text.size();
        return m_text.substr(begin);
    }
    m_pos = end + 1;
    // Without this, the LF of "a\r\nb" would come back as an empty line.
    if (m_text[end] == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
        ++m_pos;
    return m_text.substr(begin, end - begin);
}

} // namespace tarvo
