/*
 * Turns the text of an address into a 16-bit number: the prefix picks the base, then one loop
 * gathers the digits and refuses any character outside that base.
 */
#include "cli/address_option.h"

namespace tarvo::cli {

std::optional<std::uint16_t> readAddress(const std::string& text)
{
    int base = 10;
    std::size_t from = 0;
    if (text.starts_with("&") || text.starts_with("#")) {
        base = 16;
        from = 1;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        from = 2;
    }
    // Refuses empty text and a prefix alone. Five digits are enough for 65535 and keep value at or
    // below 0xFFFFF, so it cannot overflow before the range check.
    if (from >= text.size() || text.size() - from > 5)
        return std::nullopt;
    unsigned long value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * unsigned(base) + unsigned(digit);
    }
    if (value > 0xFFFF)
        return std::nullopt;
    return std::uint16_t(value);
}

} // namespace tarvo::cli
