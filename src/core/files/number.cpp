/*
 * Parsing goes through from_chars, which ignores the locale, so the decimal point is a dot
 * everywhere; readInt16 rounds what readNumber gives, then checks the range.
 */
#include "core/files/number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvo {

std::optional<double> readNumber(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars accepts a minus sign but no plus.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    // "1e5" stops at the e, short of last; "inf" parses but is not finite.
    if (ec != std::errc{} || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> readInt16(const std::string& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding: half to even
    // 32767.4 has become 32767 and passes; 32767.5 has become 32768 and fails.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return int(rounded);
}

} // namespace tarvo
