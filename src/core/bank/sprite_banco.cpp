#include "core/bank/sprite_banco.h"

#include "core/sprite/pen_table.h"

#include <algorithm>
#include <charconv>

namespace tarvo {

std::string CampoFila(std::string_view row, int n)
{
    int count = 0;
    std::size_t begin = 0;
    // The row is walked as if it ended with one more comma, so its last field counts.
    for (std::size_t i = 0; i <= row.size(); ++i) {
        if (i < row.size() && row[i] != ',')
            continue;
        if (++count == n)
            return std::string(row.substr(begin, i - begin));
        begin = i + 1;
    }
    return {};
}

std::vector<int> rowPens(std::string_view row)
{
    std::vector<int> pens;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = std::min(row.find(',', begin), row.size());
        const std::string_view field = row.substr(begin, comma - begin);
        int pen = -1;
        const char* end = field.data() + field.size();
        const auto [ptr, ec] = std::from_chars(field.data(), end, pen);
        if (field.empty() || ec != std::errc{} || ptr != end || pen < 0 || pen >= PenTable::kCount)
            return pens;
        pens.push_back(pen);
        if (comma == row.size())
            return pens;
        begin = comma + 1;
    }
}

} // namespace tarvo
