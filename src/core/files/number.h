#pragma once
// The one number conversion every numeric field of every file and control goes through.

#include <optional>
#include <string>

namespace tarvo {

// Text read as a number: blanks around it, an optional sign, digits, a decimal point.
// Anything else (a word, an empty text, an exponent) is not a number.
std::optional<double> readNumber(const std::string& text);

// Text read as a 16-bit integer field takes it: rounded half to even ("2.5" is 2, "3.5"
// is 4). Not a number, or outside -32768..32767, gives nothing.
std::optional<int> readInt16(const std::string& text);

} // namespace tarvo
