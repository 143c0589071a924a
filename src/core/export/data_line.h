#pragma once
// A data line of the files the windows write, read back ("bloq007  db 12,14,13,15",
// "db &80,&08"), so that a collection of them can be written in another syntax.

#include "core/base/file_result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct DataLineRead
{
    std::string label;       // empty when the line has none
    std::vector<int> values; // 0..255 each; none for a blank line or a label alone
    bool hex = false;        // the first value was written in hexadecimal
    bool operator==(const DataLineRead&) const = default;
};

// An optional label at the start of the line (a colon or two after it allowed), a byte
// directive (db, defb, .db, in any case) and values separated by commas: decimal, or
// hexadecimal after "&", "$", "#" or "0x". Blanks around them and a ";" comment are
// allowed; a blank line reads as no value. Anything else fails, saying why.
Result<DataLineRead> readDataLine(std::string_view line);

// Spaces, tabs and line ends: what the data lines count as blank.
bool isDataBlank(char c);
std::string_view trimmedBlanks(std::string_view text);

// A number as the writers write one: decimal, or hexadecimal after "&", "$", "#" or "0x",
// of at most maxDigits digits after the prefix. hex, when given, tells which it was.
std::optional<std::uint32_t> dataNumber(std::string_view text, std::size_t maxDigits,
                                        bool* hex = nullptr);

} // namespace tarvo
