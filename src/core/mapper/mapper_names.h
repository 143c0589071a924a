#pragma once
// The names of the mapper's files. Numbers are written as fileNumber writes them
// ("005"); pictures keep their ".gif" name whatever picture data they hold.

#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::string_view kSchemeFileName = "esquema.asm";
inline constexpr std::string_view kCollectedScreensName = "mapas.asm";
// The picture of an empty slot of the block list; nothing of ours writes it.
inline constexpr std::string_view kBlankBlockPictureName = "blankb.gif";

// "map005.asm" in the assembler folder: the screen's one "db" line.
std::string screenDataName(int n);
// "pant005.gif" in the image folder: the screen's blocks in one picture.
std::string screenPictureName(int n);
// "mapa005": the label of the screen's line.
std::string screenLabel(int n);

} // namespace tarvo
