#pragma once
// Text from a file or a command line, made safe to put into a message: a damaged field
// may be megabytes long or hold terminal escape codes and NULs.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

// The text with every control character written as an escape: "\x1b" for ESC, "\x00"
// for NUL, "\u009b" for the C1 controls; a byte that is not UTF-8 is "\xNN" too. Beyond
// maxChars characters (an escape counting as one) the rest is left out and "…" follows.
std::string printableText(std::string_view text, std::size_t maxChars = std::string_view::npos);

// A field for a message: printableText of at most maxChars characters, between double
// quotes.
std::string quotedField(std::string_view field, std::size_t maxChars = 40);

} // namespace tarvo
