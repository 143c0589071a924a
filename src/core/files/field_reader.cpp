#include "core/files/field_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
        ++m_line;
        return true;
    }
    if (m_text[m_pos] == '\n') {
        ++m_pos;
        ++m_line;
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

    m_fieldLine = m_line;
    std::string field;
    if (m_pos < size && m_text[m_pos] == '"') {
        // A quoted field may hold commas and line ends; an unclosed one runs to the end.
        const std::size_t open = m_pos + 1;
        std::size_t close = m_text.find('"', open);
        if (close == std::string::npos)
            close = size;
        field.assign(m_text, open, close - open);
        for (std::size_t i = 0; i < field.size(); ++i)
            if (field[i] == '\n' ||
                (field[i] == '\r' && (i + 1 == field.size() || field[i + 1] != '\n')))
                ++m_line;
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

namespace {

bool needsQuotes(std::string_view value)
{
    return value.find_first_of(",\r\n") != std::string_view::npos ||
           (!value.empty() && isBlank(value.front()));
}

} // namespace

std::optional<std::string> fieldText(std::string_view value)
{
    if (!fieldTextProblem(value).empty())
        return std::nullopt;
    if (!needsQuotes(value))
        return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

std::string fieldTextProblem(std::string_view value)
{
    if (value.find('"') == std::string_view::npos)
        return {};
    if (value.front() == '"')
        return "it starts with a double quote (\")";
    if (needsQuotes(value))
        return "it holds a double quote (\") and a comma, a line end or a leading blank";
    return {};
}

namespace {

using Failure = FileRead::Failure;

FileRead failed(Failure failure, std::string error)
{
    FileRead read;
    read.failure = failure;
    read.error = std::move(error);
    return read;
}

FileRead tooLarge(std::size_t maxBytes)
{
    return failed(Failure::TooLarge, tooLargeText(maxBytes));
}

// Why a path that stat describes is not a file to read, or nothing when it is one.
std::optional<FileRead> notARegularFile(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        return failed(Failure::NotAFile, "is a folder, not a file");
    return failed(Failure::NotAFile, "is not a regular file (a pipe, a device or a socket)");
}

FileRead read(const std::string& path, std::size_t maxBytes, bool keepStart)
{
    // Look before opening: opening a pipe for reading waits for a writer.
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return failed(Failure::Missing, "cannot be read: it does not exist");
        return failed(Failure::CannotRead, std::string("cannot be read: ") + std::strerror(error));
    }
    if (auto refused = notARegularFile(st))
        return *refused;
    if (!keepStart && std::uintmax_t(st.st_size) > maxBytes)
        return tooLarge(maxBytes);

    // O_NONBLOCK: whatever was swapped in since the look must not make the open wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(Failure::CannotRead, std::string("cannot be read: ") + std::strerror(errno));
    FileRead result;
    if (::fstat(fd, &st) != 0) {
        result =
            failed(Failure::CannotRead, std::string("cannot be read: ") + std::strerror(errno));
    } else if (auto refused = notARegularFile(st)) {
        result = *refused;
    } else {
        std::string bytes;
        if (std::uintmax_t(st.st_size) <= maxBytes)
            bytes.reserve(std::size_t(st.st_size));
        char buffer[65536];
        bool done = false;
        while (!done) {
            // One byte beyond the limit tells a file that is longer from one that is not.
            const std::size_t room = maxBytes - std::min(maxBytes, bytes.size()) + 1;
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                result = failed(Failure::CannotRead,
                                std::string("cannot be read: ") + std::strerror(errno));
                break;
            }
            if (n == 0) {
                result.value = std::move(bytes);
                break;
            }
            bytes.append(buffer, std::size_t(n));
            if (bytes.size() > maxBytes) {
                // The file grew since the look, or is only being cut to its start.
                if (!keepStart) {
                    result = tooLarge(maxBytes);
                    break;
                }
                bytes.resize(maxBytes);
                result.value = std::move(bytes);
                result.cutShort = true;
                done = true;
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace

namespace {

FileRead readNamed(const std::string& path, std::size_t maxBytes, bool keepStart)
{
    FileRead result = read(path, maxBytes, keepStart);
    if (!result.ok())
        result.path = path;
    return result;
}

} // namespace

FileRead readFile(const std::string& path, std::size_t maxBytes)
{
    return readNamed(path, maxBytes, false);
}

FileRead readFileStart(const std::string& path, std::size_t maxBytes)
{
    return readNamed(path, maxBytes, true);
}

std::optional<std::string> readFileStartLines(const std::string& path, std::size_t maxBytes)
{
    FileRead read = readFileStart(path, maxBytes);
    if (read.ok() && read.cutShort) {
        const std::size_t end = read.value->find_last_of("\r\n");
        read.value->resize(end == std::string::npos ? 0 : end + 1);
    }
    return std::move(read.value);
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes)
{
    return readFile(path, maxBytes).value;
}

std::string tooLargeText(std::size_t maxBytes)
{
    return "is too large: the limit is " + sizeLimitText(maxBytes);
}

std::string sizeLimitText(std::size_t bytes)
{
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace tarvo
