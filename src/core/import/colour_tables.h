#pragma once
// The 27 firmware colours as different displays show them, chosen by name. A picture is
// matched against the table the user sees, so the same picture may take other inks
// under another table.

#include "core/base/colour.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvo {

enum class ColourTable
{
    Tarvo,    // the program's own display colours
    Ideal,    // levels 00/80/FF
    Plus,     // levels 00/66/FF, as the Plus machines' ASIC shows them
    Measured, // a real monitor's output
};

using FirmwareColours = std::array<Colour, kFirmwareColourCount>;

// The colours of firmware numbers 0..26 in the table.
const FirmwareColours& firmwareColours(ColourTable table);

// "tarvo", "ideal", "plus", "measured"; nothing for any other name.
std::optional<ColourTable> colourTableFromName(std::string_view name);
std::string_view colourTableName(ColourTable table);

// Every table, in the order above.
std::span<const ColourTable> allColourTables();

} // namespace tarvo
