#pragma once
// The CPC bytes told one character at a time: a pen becomes a text of "0" and "1"
// (its pixel pattern), the pixels of a byte are interleaved into an 8-character byte
// pattern, and each half of it becomes one hexadecimal digit. The encoder works on the
// integer tables of cpc_bytes.h; these procedures give the same bytes and are kept so
// the two can be checked against each other.

#include <string>
#include <string_view>

namespace tarvo {

// "0"/"1" text to upper-case hexadecimal without leading zeros; the rightmost character
// weighs 1. Any character but "1" counts as "0"; the empty text gives "0".
std::string Bin2Hex(std::string_view bits);
// Each character read as one hexadecimal digit (upper or lower case, anything else 0),
// written as four "0"/"1" characters, most significant first.
std::string Hex2Bin(std::string_view digits);
// Mode 0 pixel pattern (4 characters) to pen; 0 for "0000" and for any other text.
int ColorBin2Colordec(std::string_view pattern);
// Mode 1 pixel pattern (2 characters) to pen: "11" 3, "10" 2, "01" 1, anything else 0.
int ColorBin2ColordecModo1(std::string_view pattern);

// A pen's pixel pattern: its bits 1, 3, 0, 2 in mode 0; bits 1, 0 in mode 1.
std::string pixelPatternMode0(int pen);
std::string pixelPatternMode1(int pen);
// The mask pattern of a pixel: all "1" when transparent.
std::string maskPatternMode0(bool masked);
std::string maskPatternMode1(bool masked);

// Mode 0: L1 R1 L2 R2 L3 R3 L4 R4 from the left and right pixel patterns.
std::string bytePatternMode0(std::string_view left, std::string_view right);
// Mode 1: the first characters of the four patterns, then their second characters.
std::string bytePatternMode1(std::string_view p0, std::string_view p1, std::string_view p2,
                             std::string_view p3);
// The two digits of a byte pattern: characters 5 to 8 first, then 1 to 4.
std::string byteHexText(std::string_view bytePattern);
// Two digits as they stand in a file back to a byte pattern: Hex2Bin, its last 8
// characters, halves swapped.
std::string bytePatternOfDigits(std::string_view digits);
// The pixel patterns inside a byte pattern: mode 0 left is characters 1, 3, 5, 7 and
// right 2, 4, 6, 8; mode 1 pixel n is characters n + 1 and n + 5. Characters a short
// pattern lacks are left out.
std::string leftPatternMode0(std::string_view bytePattern);
std::string rightPatternMode0(std::string_view bytePattern);
std::string pixelPatternOfByteMode1(std::string_view bytePattern, int n);

} // namespace tarvo
