#pragma once
// A data line of the files the windows write, read back ("bloq007  db 12,14,13,15",
// "db &80,&08"), so that a collection of them can be written in another syntax.

#include "core/base/file_result.h"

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

} // namespace tarvo
