/*
 * Turns the text of the picture conversion options into settings and inks. conversionRules names
 * the options to parse; conversionSettings then reads them except --palette, which inkChoice
 * handles because it may have to load a file. Problems in an option's value come back as text in
 * error for the caller to report, whereas a palette file that fails to load is reported here.
 * inksAfter combines the converted inks with the starting ones into a full palette.
 */
#include "cli/conversion_options.h"

#include "cli/conversion.h"
#include "core/formats/file_formats.h"

#include <charconv>

namespace tarvo::cli {

std::vector<OptionRule> conversionRules()
{
    return {{"--table", true},    {"--distance", true}, {"--dither", true},
            {"--strength", true}, {"--palette", true},  {"--mask-alpha", false}};
}

// Accepts the text only if all of it is a number within low to high, both included. from_chars
// stops at the first character that does not fit, so "12x" is refused by the end check; empty text
// and values too large for an int give an error code.
std::optional<int> numberOption(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> sizeOption(std::string_view text, int low, int high)
{
    // Splits at the first x: "16x8" gives 16 and 8. In "16x8x2" the second part is "8x2", which
    // numberOption refuses, as it does the empty width of "x8".
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = numberOption(text.substr(0, x), low, high);
    const auto height = numberOption(text.substr(x + 1), low, high);
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

std::optional<ConversionSettings> conversionSettings(const Arguments& arguments, std::string& error)
{
    ConversionSettings settings;
    // Sets the message and yields nullopt, so each check can refuse in one return. The first bad
    // option ends the reading, and later ones are not looked at.
    const auto refuse = [&](const char* why) {
        error = why;
        return std::nullopt;
    };
    // An option that was not given leaves the default of ConversionSettings in place; the same
    // holds for the three below.
    if (const auto text = arguments.value("--table")) {
        const auto table = colourTableFromName(*text);
        if (!table)
            return refuse("--table must be tarvo, ideal, plus or measured");
        settings.table = *table;
    }
    if (const auto text = arguments.value("--distance")) {
        const auto distance = colourDistanceFromName(*text);
        if (!distance)
            return refuse("--distance must be ciede2000, oklab or rgb");
        settings.distance = *distance;
    }
    if (const auto text = arguments.value("--dither")) {
        const auto dither = ditherFromName(*text);
        if (!dither)
            return refuse("--dither must be none, floyd-steinberg, atkinson, sierra-lite, "
                          "bayer2, bayer4 or bayer8");
        settings.dither = *dither;
    }
    if (const auto text = arguments.value("--strength")) {
        const auto strength = numberOption(*text, 0, 100);
        if (!strength)
            return refuse("--strength must be a whole number 0 to 100");
        settings.strength = *strength;
    }
    settings.maskAlpha = arguments.has("--mask-alpha");
    return settings;
}

std::vector<int> startingInks(int mode)
{
    // Mode 2 has no editor of its own; its two pens are the editor's first two.
    return inksOfPens(startedEditor(mode == 1 ? 1 : 0).pens, PenTable::kDrawingPens);
}

std::optional<PaletteInks> paletteFileInks(const std::string& path, const Io& io)
{
    PaletteInks inks{};
    if (const Result<void> loaded = kPaletteFile.load(path, inks); !loaded.ok()) {
        fileError(io, path, loaded.error);
        return std::nullopt;
    }
    return inks;
}

std::optional<InkChoice> inkChoice(const Arguments& arguments, std::vector<int> starting,
                                   const Io& io)
{
    const auto choice = arguments.value("--palette");
    if (!choice)
        return InkChoice::of(std::move(starting));
    // The word is compared before any file is tried, so a palette file called auto has to be given
    // with a path, such as "./auto".
    if (*choice == "auto")
        return InkChoice::automaticKeeping();
    const auto file = paletteFileInks(*choice, io);
    if (!file)
        return std::nullopt;
    return InkChoice::of({file->begin(), file->end()});
}

// Takes converted inks as far as they go and fills the rest from the same positions in starting:
// with 4 converted inks, positions 0 to 3 are theirs and 4 onwards come from starting. Converted
// inks beyond the palette's size are ignored. If starting is too short for a position it must
// fill, at() throws.
PaletteInks inksAfter(const std::vector<int>& converted, const std::vector<int>& starting)
{
    PaletteInks inks{};
    for (std::size_t i = 0; i < inks.size(); ++i)
        inks[i] = i < converted.size() ? converted[i] : starting.at(i);
    return inks;
}

} // namespace tarvo::cli
