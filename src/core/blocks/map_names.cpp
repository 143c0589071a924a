/*
 * Converts between map numbers and their text, both as typed and as part of a file name; the name
 * builders all share fileNumber, so their padding agrees.
 */
#include "core/blocks/map_names.h"

#include "core/files/number.h"

namespace tarvo {

std::string fileNumber(int n)
{
    // Widened first, so that the lowest int still has a magnitude.
    const long long value = n;
    // The sign stays outside the padding: 7 gives "007", -5 gives "-005", and 1234 keeps its four
    // digits.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::optional<int> mapNumberFromText(const std::string& text)
{
    return readInt16(text);
}

std::optional<int> collectedNumberFromText(std::string_view text)
{
    const std::optional<int> n = mapNumberFromText(std::string(text));
    // A readable number outside the collection, such as 300, gives nothing, just as unreadable
    // text does.
    if (!n || !isCollectedNumber(*n))
        return std::nullopt;
    return n;
}

std::string subBlockDataName(int n)
{
    return "subb" + fileNumber(n) + ".asm";
}
std::string subBlockPictureName(int n)
{
    return "subb" + fileNumber(n) + ".gif";
}
std::string blockDataName(int n)
{
    return "bloq" + fileNumber(n) + ".asm";
}
std::string blockPictureName(int n)
{
    return "bloq" + fileNumber(n) + ".gif";
}

} // namespace tarvo
