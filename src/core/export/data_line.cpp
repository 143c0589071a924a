/*
 * Takes one line of assembler text apart into a label, its byte values and whether the first was
 * hexadecimal. readDataLine cuts the comment, then reads label, directive and values from left to
 * right, each step working on what the one before left over. Everything is done on views into the
 * caller's line; the label alone is copied out. dataNumber and the blank helpers also serve code
 * that reads other forms of data.
 */
#include "core/export/data_line.h"

#include "core/export/label.h"
#include "core/files/message_text.h"

namespace tarvo {

bool isDataBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && isDataBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isDataBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads "&80" as 8 * 16 + 0 = 128. maxDigits counts leading zeros too, and it is what keeps the
// 32-bit value from wrapping, so callers must pass a limit that fits.
std::optional<std::uint32_t> dataNumber(std::string_view text, std::size_t maxDigits, bool* hex)
{
    std::uint32_t base = 10;
    // A prefix counts only with something after it: "#" alone stays decimal and fails at its first
    // character.
    for (const std::string_view prefix : {"&", "$", "#", "0x", "0X"})
        if (text.size() > prefix.size() && text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    if (hex)
        *hex = base == 16;
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        // 16 is a digit in neither base, so other characters fail the test below, as does the F of
        // "1F" without a prefix.
        std::uint32_t d = 16;
        if (c >= '0' && c <= '9')
            d = std::uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = std::uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = std::uint32_t(c - 'A' + 10);
        if (d >= base)
            return std::nullopt;
        value = value * base + d;
    }
    return value;
}

namespace {

bool isByteDirective(std::string_view word)
{
    const std::string lower = lowerCase(word);
    return lower == "db" || lower == "defb" || lower == ".db";
}

// The next word and what follows it, blanks before it skipped.
std::pair<std::string_view, std::string_view> nextWord(std::string_view text)
{
    text = trimmedBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !isDataBlank(text[end]))
        ++end;
    return {text.substr(0, end), text.substr(end)};
}

// A value 0..255, or -1.
int byteValue(std::string_view text, bool& hex)
{
    // Three digits let "255" and "&0FF" through; "300" is read and then refused by the range.
    const auto value = dataNumber(text, 3, &hex);
    return value && *value <= 255 ? int(*value) : -1;
}

} // namespace

Result<DataLineRead> readDataLine(std::string_view line)
{
    using Out = Result<DataLineRead>;
    const std::string_view whole = line;
    if (const std::size_t comment = line.find(';'); comment != std::string_view::npos)
        line = line.substr(0, comment);
    DataLineRead read;
    // Also makes sure that line.front() below has a character to look at.
    if (trimmedBlanks(line).empty())
        return Out::success(read);

    auto [word, rest] = nextWord(line);
    // Column decides: "bloq007  db 12" has a label, while an indented word must be the directive
    // itself. A directive in the first column is not taken for a label.
    if (!isDataBlank(line.front()) && !isByteDirective(word)) {
        // A word at the start of the line is its label, as every assembler of ours reads it.
        std::string_view label = word;
        while (!label.empty() && label.back() == ':')
            label.remove_suffix(1);
        if (const auto problem = labelProblem(label))
            return Out::failure(quotedField(whole) + " starts with a label that cannot be " +
                                "used: " + *problem);
        read.label = std::string(label);
        const auto after = nextWord(rest);
        word = after.first;
        rest = after.second;
        if (word.empty())
            return Out::success(read);
    }
    if (!isByteDirective(word))
        return Out::failure(quotedField(whole) + " is no db line");
    const std::string_view values = trimmedBlanks(rest);
    if (values.empty())
        return Out::failure(quotedField(whole) + " has no value after " + quotedField(word));
    std::size_t start = 0;
    // The test is <= so that a comma at the end leaves one more, empty field: "12," has size 3,
    // start becomes 3, and the empty field fails. "12" ends with start at 3 and size 2.
    while (start <= values.size()) {
        std::size_t comma = values.find(',', start);
        if (comma == std::string_view::npos)
            comma = values.size();
        const std::string_view field = trimmedBlanks(values.substr(start, comma - start));
        bool hex = false;
        const int value = byteValue(field, hex);
        if (value < 0)
            return Out::failure(quotedField(field) + " in " + quotedField(whole) +
                                " is no byte value 0 to 255");
        if (read.values.empty())
            read.hex = hex;
        read.values.push_back(value);
        start = comma + 1;
    }
    return Out::success(std::move(read));
}

} // namespace tarvo
