#pragma once
// The labels of an export: what a label may be in every syntax, and a label made from a
// file or sprite name.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::size_t kMaxLabelLength = 64;

// Why label cannot name data in every syntax, or nothing when it can: an ASCII letter
// first, then letters, digits and "_", at most kMaxLabelLength characters, and no name
// the assemblers or C keep for themselves (registers, conditions, instructions,
// directives, operators, keywords), whatever its case.
std::optional<std::string> labelProblem(std::string_view label);
inline bool isValidLabel(std::string_view label)
{
    return !labelProblem(label);
}

// A valid label made from any text: ASCII letters, digits and "_" are kept, each run of
// anything else becomes one "_", and "_" at either end goes. When nothing is left the
// fallback is used; when it would start with a digit or is a kept name, it comes after
// the fallback and "_" ("sprite_01nave"). fallback must be a valid label.
std::string labelFromText(std::string_view text, std::string_view fallback);

// text with A to Z in lower case: labels and directives are compared so, whatever the
// locale.
std::string lowerCase(std::string_view text);
// text with a to z in upper case: the names C's defines and guards are made of.
std::string upperCase(std::string_view text);

// The name of a file without its folder and its last extension: "nave" of "dir/nave.spt".
std::string fileStem(std::string_view path);

} // namespace tarvo
