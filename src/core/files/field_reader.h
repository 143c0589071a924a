#pragma once
// The one way every text file of the program is read: a sequence of fields.

#include "core/base/result.h"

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
    // The line, from 1, that the field last given begins on; for messages.
    int line() const { return m_fieldLine; }

private:
    // Consumes one line end at m_pos, if there is one; true when it did.
    bool skipLineEnd();

    std::string m_text;
    std::size_t m_pos = 0;
    int m_line = 1; // the line m_pos is on
    int m_fieldLine = 0;
    // A comma was the last thing read, so one more field follows even at a line end
    // or at the end of the text.
    bool m_afterComma = false;
};

// Bytes from disk to UTF-8: valid UTF-8 stays, anything else is read as Latin-1.
std::string decodeText(std::string_view bytes);

// A value as a field that FieldReader gives back unchanged: as it is when safe,
// double-quoted when it holds a comma or a line end or starts with a blank. A quoted
// field cannot hold a double quote, and a field that starts with one is read as quoted,
// so a value holding a double quote is written as it is when it needs no quotes and does
// not start with one; any other value holding a double quote fits no field: nullopt.
std::optional<std::string> fieldText(std::string_view value);

// Why fieldText has no field for a value, in a few words naming the character; empty
// when it has one.
std::string fieldTextProblem(std::string_view value);

// What reading a whole file gave: its bytes, or why there are none and how it failed.
struct FileRead : Result<std::string>
{
    enum class Failure
    {
        None,
        Missing,
        NotAFile, // a folder, a pipe, a device: only regular files are read
        TooLarge,
        CannotRead,
    };
    // error reads "is too large: the limit is 4 MiB", to follow the path.
    Failure failure = Failure::None;
    bool cutShort = false; // readFileStart only: the file goes on after the bytes given
};

// Reads a whole regular file of at most maxBytes. Never waits: a pipe or a device is
// refused before it is opened, and again if one was swapped in while opening.
FileRead readFile(const std::string& path, std::size_t maxBytes);

// Like readFile, but a bigger file gives its first maxBytes bytes with cutShort set.
FileRead readFileStart(const std::string& path, std::size_t maxBytes);

// readFileStart's bytes, or nullopt when it cannot be read. When the file goes on, only
// its whole lines are given, up to the last line end in them: a line cut at the limit is
// left out rather than read cut.
std::optional<std::string> readFileStartLines(const std::string& path, std::size_t maxBytes);

// readFile's bytes, or nullopt when it cannot be read or is too big.
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes);

// readFile's reason for a file beyond maxBytes: "is too large: the limit is 64 KiB".
std::string tooLargeText(std::size_t maxBytes);

// A size limit as people read it: "64 KiB", "4 MiB", or "100 bytes".
std::string sizeLimitText(std::size_t bytes);

} // namespace tarvo
