#pragma once
// The BASIC program that shows a screen file on the CPC: the mode, the border and the
// inks set, the screen loaded to &C000, then the user's program run or a key waited for.
// Written as ASCII text, which the CPC's LOAD and RUN read as well as a tokenised file.

#include "core/disk/amsdos_header.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvo {

// The lowest address a program may be loaded to: below it lies the loader itself.
inline constexpr std::uint16_t kLowestProgramAddress = 0x0400;
// BASIC's memory ends here on a machine with a disc drive; above lie the firmware's own.
inline constexpr std::uint16_t kHighestProgramAddress = 0xA67B;

struct ScreenLoader
{
    int mode = 0;
    std::span<const int> inks; // the firmware colour of each pen of the mode
    int border = 0;
    amsdos::FileName screen;
    // The machine code run after the screen, loaded to `at` and called there.
    std::optional<amsdos::FileName> program;
    std::uint16_t at = 0;
};

// The program's lines, numbered 10, 20 ..., each ended with CR LF.
std::string screenLoaderText(const ScreenLoader& loader);

} // namespace tarvo
