#pragma once
// The numbers of sub-blocks and blocks and the names of their files, shared by the block
// editor and the mapper.

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The collected files hold one entry for each number 0..255; files with other numbers
// are never read, so nothing is stored under them.
inline constexpr int kMapNumberCount = 256;
inline constexpr int kLastMapNumber = kMapNumberCount - 1;
constexpr bool isCollectedNumber(int n)
{
    return n >= 0 && n <= kLastMapNumber;
}

// A number as file names hold it: at least three digits, zero-filled ("007", "255",
// "1000"); a negative one keeps its sign before the digits ("-007").
std::string fileNumber(int n);

// A number field's text as a whole number: read by the one number conversion, rounded
// half to even, within 16 bits. nullopt when it is no number or does not fit.
std::optional<int> mapNumberFromText(const std::string& text);
// The same, kept only when it is a number of the collection, 0..255.
std::optional<int> collectedNumberFromText(std::string_view text);

inline constexpr std::string_view kBlankPictureName = "blank.gif";
inline constexpr std::string_view kCollectedBlocksName = "bloques.asm";
inline constexpr std::string_view kCollectedSubBlocksName = "subbloques.asm";

// "subb007.asm", "subb007.gif", "bloq007.asm", "bloq007.gif". Pictures keep the ".gif"
// name whatever picture data they hold.
std::string subBlockDataName(int n);
std::string subBlockPictureName(int n);
std::string blockDataName(int n);
std::string blockPictureName(int n);

} // namespace tarvo
