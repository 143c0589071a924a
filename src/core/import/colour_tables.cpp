/*
 * Supplies the firmware colours as each display shows them and translates table names both ways.
 * Ideal and Plus are computed at compile time from three levels a channel, Measured is listed in
 * full, and Tarvo hands out kFirmwareColours. The tables built here are constants, so references
 * to them stay valid for the whole run.
 */
#include "core/import/colour_tables.h"

namespace tarvo {

namespace {

constexpr Colour rgb(std::uint32_t hex)
{
    // Written as 0xRRGGBB, kept as 0x00BBGGRR.
    return ((hex >> 16) & 0xFF) | (hex & 0xFF00) | ((hex & 0xFF) << 16);
}

// Reads n as three base-3 digits, each picking a level: nines for green, threes for red, units for
// blue. With middle 0x80 and top 0xFF, 14 has the digits 1, 1, 2, so green and red are 0x80 and
// blue is 0xFF, kept as 0x00FF8080.
constexpr FirmwareColours makeLevels(std::uint32_t middle, std::uint32_t top)
{
    FirmwareColours table{};
    const std::uint32_t level[3] = {0x00, middle, top};
    for (int n = 0; n < kFirmwareColourCount; ++n)
        table[n] = level[(n / 3) % 3] | (level[n / 9] << 8) | (level[n % 3] << 16);
    return table;
}

constexpr FirmwareColours kIdeal = makeLevels(0x80, 0xFF);
constexpr FirmwareColours kPlus = makeLevels(0x66, 0xFF);

// Measured from a real CPC's monitor output, as the CPC graphics tools publish them
// (the "measured" column of cpc-colour-tables.csv, picture conversion issue).
constexpr FirmwareColours kMeasured = {
    rgb(0x000201), rgb(0x00026B), rgb(0x0C02F4), rgb(0x6C0201), rgb(0x690268), rgb(0x6C02F2),
    rgb(0xF30506), rgb(0xF00268), rgb(0xF302F4), rgb(0x027801), rgb(0x007868), rgb(0x0C7BF4),
    rgb(0x6E7B01), rgb(0x6E7D6B), rgb(0x6E7BF6), rgb(0xF37D0D), rgb(0xF37D6B), rgb(0xFA80F9),
    rgb(0x02F001), rgb(0x00F36B), rgb(0x0FF3F2), rgb(0x71F504), rgb(0x71F36B), rgb(0x71F3F4),
    rgb(0xF3F30D), rgb(0xF3F36D), rgb(0xFFF3F9),
};

// kAll and kNames must both follow the order of ColourTable: one lookup pairs them by position,
// the other uses the enum's value as the index.
constexpr ColourTable kAll[] = {ColourTable::Tarvo, ColourTable::Ideal, ColourTable::Plus,
                                ColourTable::Measured};
constexpr std::string_view kNames[] = {"tarvo", "ideal", "plus", "measured"};

} // namespace

const FirmwareColours& firmwareColours(ColourTable table)
{
    switch (table) {
    case ColourTable::Ideal:
        return kIdeal;
    case ColourTable::Plus:
        return kPlus;
    case ColourTable::Measured:
        return kMeasured;
    case ColourTable::Tarvo:
        break;
    }
    return kFirmwareColours;
}

std::optional<ColourTable> colourTableFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kAll); ++i)
        if (name == kNames[i])
            return kAll[i];
    return std::nullopt;
}

std::string_view colourTableName(ColourTable table)
{
    return kNames[int(table)];
}

std::span<const ColourTable> allColourTables()
{
    return kAll;
}

} // namespace tarvo
