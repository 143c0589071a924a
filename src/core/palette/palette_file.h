#pragma once
// The palette file: one line of the 16 pens' firmware numbers, comma separated.

#include "core/base/result.h"
#include "core/sprite/pen_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

using PaletteInks = std::array<int, PenTable::kDrawingPens>;

// The line as it is saved: the firmware number texts exactly as the pens hold them.
std::string savePalette(const std::array<Pen, PenTable::kDrawingPens>& pens);

// The 16 inks of a palette file, or nothing when it has fewer than 16 fields or one of
// them is not a number 0 to 26. Fields may stand on one line or one to a line; what
// follows the 16th is ignored.
std::optional<PaletteInks> loadPalette(std::string_view bytes);

// A palette file read whole through the one file reader (at most kMaxPaletteFileBytes),
// failing with the reader's reason or kNotAPaletteFile, the path given with it.
Result<PaletteInks> readPaletteFile(const std::string& path);
inline constexpr const char* kNotAPaletteFile =
    "is not a palette file (16 firmware numbers 0 to 26)";

// The working pens for a set of inks.
std::array<Pen, PenTable::kDrawingPens> pensForInks(const PaletteInks& inks);

// A palette file is a line of small numbers; anything much larger is not one.
constexpr std::size_t kMaxPaletteFileBytes = 64 * 1024;

} // namespace tarvo
