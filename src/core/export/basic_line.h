#pragma once
// The one BASIC form an export has: a line of INK statements, for programs that set their
// colours from BASIC before they load the rest.

#include <span>
#include <string>

namespace tarvo {

// "10 INK 0,1:INK 1,24:...", pen n taking inks[n], CR LF ended.
std::string basicInkLine(std::span<const int> inks);

} // namespace tarvo
