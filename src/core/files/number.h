#pragma once
// The one number conversion every numeric field of every file and control goes through.

#include <optional>
#include <string>

namespace tarvo {

// Text read as a number: blanks around it, an optional sign, digits, a decimal point.
// Anything else (a word, an empty text, an exponent) is not a number.
std::optional<double> readNumber(const std::string& text);

} // namespace tarvo
