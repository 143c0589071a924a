#pragma once
// Files are told apart by how their names end, in any letter case: a CPC's or a DOS
// disk's names come in capitals.

#include <cctype>
#include <cstddef>
#include <string_view>

namespace tarvo {

inline bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    const std::string_view tail = text.substr(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    return true;
}

} // namespace tarvo
