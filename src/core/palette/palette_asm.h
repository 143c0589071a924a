#pragma once
// A palette as assembler data a CPC program can use.

#include "core/export/syntax.h"
#include "core/palette/palette_file.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvo {

// The byte the Gate Array takes for each firmware colour, with the "select colour"
// function bits (&40) already set, as a program writes it to port &7Fxx.
inline constexpr std::array<int, kFirmwareColourCount> kHardwareColours = {
    0x54, 0x44, 0x55, 0x5C, 0x58, 0x5D, 0x4C, 0x45, 0x4D, 0x56, 0x46, 0x57, 0x5E, 0x40,
    0x5F, 0x4E, 0x47, 0x4F, 0x52, 0x42, 0x53, 0x5A, 0x59, 0x5B, 0x4A, 0x43, 0x4B};

// One "db" line of the 16 inks: firmware numbers (for the firmware's ink calls) or the
// Gate Array's hardware numbers written $xx. Ends with CR LF.
std::string paletteAsmLine(const PaletteInks& inks, bool hardware);
// The same in any syntax, under label (none in the tarvo form when it is empty); the
// basic form is one line of INK statements of the firmware numbers, and takes no
// hardware numbers (it gives the firmware ones).
std::string paletteText(const PaletteInks& inks, bool hardware, Syntax syntax,
                        std::string_view label);

} // namespace tarvo
