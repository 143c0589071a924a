#include "core/files/field_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvo {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

FieldReader::FieldReader(std::string text) : m_text(std::move(text)) {}

bool FieldReader::atEnd() const
{
    return m_pos >= m_text.size() && !m_afterComma;
}

bool FieldReader::skipLineEnd()
{
    if (m_pos >= m_text.size())
        return false;
    if (m_text[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        return true;
    }
    if (m_text[m_pos] == '\n') {
        ++m_pos;
        return true;
    }
    return false;
}

std::optional<std::string> FieldReader::next()
{
    if (atEnd())
        return std::nullopt;
    m_afterComma = false;
    const std::size_t size = m_text.size();
    while (m_pos < size && isBlank(m_text[m_pos]))
        ++m_pos;

    std::string field;
    if (m_pos < size && m_text[m_pos] == '"') {
        // A quoted field may hold commas and line ends; an unclosed one runs to the end.
        const std::size_t open = m_pos + 1;
        std::size_t close = m_text.find('"', open);
        if (close == std::string::npos)
            close = size;
        field.assign(m_text, open, close - open);
        m_pos = close < size ? close + 1 : size;
        while (m_pos < size && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const std::size_t begin = m_pos;
        while (m_pos < size && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        field.assign(m_text, begin, m_pos - begin);
    }

    if (m_pos < size && m_text[m_pos] == ',') {
        ++m_pos;
        m_afterComma = true;
    } else {
        skipLineEnd();
    }
    return field;
}

std::string decodeText(std::string_view bytes)
{
    // Check the whole text first: one stray byte means the file was not written as UTF-8,
    // and then every byte is a Latin-1 character.
    bool valid = true;
    for (std::size_t i = 0; i < bytes.size() && valid;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t min = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            valid = false;
            break;
        }
        if (i + length > bytes.size()) {
            valid = false;
            break;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        if (valid && (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        i += length;
    }
    if (valid)
        return std::string(bytes);

    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> fieldText(std::string_view value)
{
    if (value.find('"') != std::string_view::npos)
        return std::nullopt;
    const bool needsQuotes = value.find_first_of(",\r\n") != std::string_view::npos ||
                             (!value.empty() && isBlank(value.front()));
    if (!needsQuotes)
        return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false; // a folder, or a read error
            break;
        }
        if (n == 0)
            break;
        if (bytes.size() + std::size_t(n) > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace tarvo
