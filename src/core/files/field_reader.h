#pragma once
// The one way every text file of the program is read: a sequence of fields.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Reads a file's text as the sequence of fields every text format of the program uses:
// a field ends at a comma or a line end (CR LF, LF or CR); blanks before a field are
// skipped; a field that begins with a double quote runs to the next double quote, the
// quotes dropped (what follows up to the comma/line end is discarded). An empty line is
// one empty field.
class FieldReader
{
public:
    explicit FieldReader(std::string text);
    std::optional<std::string> next(); // nullopt when the input is used up
    bool atEnd() const;

private:
    // Consumes one line end at m_pos, if there is one; true when it did.
    bool skipLineEnd();

    std::string m_text;
    std::size_t m_pos = 0;
    // A comma was the last thing read, so one more field follows even at a line end
    // or at the end of the text.
    bool m_afterComma = false;
};

// Bytes from disk to UTF-8: valid UTF-8 stays, anything else is read as Latin-1.
std::string decodeText(std::string_view bytes);

// A value as a field that FieldReader gives back unchanged: as it is when safe,
// double-quoted when it holds a comma or starts with a blank (values holding a double
// quote cannot be written: the caller refuses them; this returns nullopt).
std::optional<std::string> fieldText(std::string_view value);

// Reads a whole file, refusing more than maxBytes; nullopt when it cannot be read or is too big.
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes);

} // namespace tarvo
