#pragma once
// A block: a square of two by two sub-blocks under a number 0..255, stored as its data
// line "bloqNNN.asm" in the assembler folder and its picture "bloqNNN.gif" in the image
// folder.

#include "core/blocks/map_folder_paths.h"
#include "core/blocks/map_result.h"
#include "core/base/file_result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Quarters by their place in the square.
enum Quarter : int
{
    kTopLeft = 0,
    kTopRight = 1,
    kBottomLeft = 2,
    kBottomRight = 3,
};
inline constexpr int kQuarterCount = 4;

// The data line lists the quarters column by column: left column top to bottom, then the
// right column.
inline constexpr std::array<int, kQuarterCount> kBlockLineOrder = {kTopLeft, kBottomLeft, kTopRight,
                                                                   kBottomRight};

// A quarter's place in words, for messages: "arriba a la izquierda" ...
std::string_view quarterName(int quarter);

struct BlockRecord
{
    // The sub-block number of each quarter; empty until the quarter is filled.
    std::array<std::optional<int>, kQuarterCount> quarters{};
    bool operator==(const BlockRecord&) const = default;
};

// Whether the block can be stored under number: every quarter filled, the block and every
// quarter's sub-block numbered 0..255. The first fault found is told: the block number,
// then the quarters in order 0..3.
MapResult checkBlock(int number, const BlockRecord& block);

// The block's data file: "bloq" NNN, two blanks, "db ", the four sub-block numbers in
// kBlockLineOrder separated by ",", CR LF: "bloq007  db 12,14,13,15". Refused as
// checkBlock refuses.
Result<std::string> blockFileText(int number, const BlockRecord& block);

// Stores the block: its data file, then the picture bytes (already encoded) as its
// picture. Both are written or neither. Our own folders are created first when in use.
// A transfer reads the typed number with mapNumberFromText, refuses with checkBlock before
// it asks, asks naming that same number, and only then calls this.
MapResult saveBlock(const MapFolderPaths& folders, int number, const BlockRecord& block,
                    std::string_view pictureBytes);

} // namespace tarvo
