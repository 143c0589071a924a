#pragma once
// The picture conversion's options, read one way by every command that converts a
// picture (import, sheet): "--table", "--distance", "--dither", "--strength",
// "--mask-alpha" and "--palette auto|FILE.pal".

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/import/picture_import.h"
#include "core/palette/palette_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo::cli {

// Their option rules.
std::vector<OptionRule> conversionRules();

// A whole number from low to high, or nothing.
std::optional<int> numberOption(std::string_view text, int low, int high);
// "WxH" (16x24, 16X24), each number from low to high; nothing otherwise.
std::optional<std::pair<int, int>> sizeOption(std::string_view text, int low, int high);

// The conversion's settings, or nothing with error saying which option is wrong.
std::optional<ConversionSettings> conversionSettings(const Arguments& arguments,
                                                     std::string& error);

// The inks of the editor's pens as it starts in mode (mode 2: as in mode 0), all 16.
std::vector<int> startingInks(int mode);

// The inks of a palette file, or nothing after telling why.
std::optional<PaletteInks> paletteFileInks(const std::string& path, const Io& io);

// Where the pens' inks come from: "auto" chooses them, FILE.pal gives its inks, and
// without --palette the pens keep starting. A palette file that cannot be read gives
// nothing, the message already told.
std::optional<InkChoice> inkChoice(const Arguments& arguments, std::vector<int> starting,
                                   const Io& io);

// The pens' inks: those the conversion gave, then starting for the pens it left.
PaletteInks inksAfter(const std::vector<int>& converted, const std::vector<int>& starting);

} // namespace tarvo::cli
