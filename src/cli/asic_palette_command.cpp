// tarvo-convert asic-palette: an ASIC palette file as the Plus palette's dw words.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/asic/asic_palette_words.h"

namespace tarvo::cli {

namespace {

// Sixteen pens of three small numbers; anything far larger is not a palette.
constexpr std::size_t kMaxAsicPaletteBytes = 64 * 1024;

int runAsicPalette(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = asicPaletteCommand();
    int exit = kSuccess;
    const auto exported =
        exportArguments(args, self, {{"-o", true}}, true, false, "ASIC palette file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    const std::string out = parsed.value("-o").value_or("-");
    if (binaryToTerminal(choice, out, io, self))
        return kUsageError;
    const std::string& input = parsed.positional[0];
    const auto bytes = readInput(input, kMaxAsicPaletteBytes, io);
    if (!bytes)
        return kFileError;
    const AsicPaletteWords words =
        asicPaletteWords(*bytes, choice.syntax, exportLabel(choice, out, input, "paleta_asic"));
    if (!words.ok()) {
        fileError(io, input, words.error);
        return kFileError;
    }
    // The window shows such a level limited too; here the user is told where it stands.
    for (const std::string& warning : words.warnings)
        fileError(io, input, "warning: " + warning);
    return writeExport(self, choice, out, *words.value, io);
}

const std::string& details()
{
    static const std::string text =
        syntaxHelp(false) + labelHelp() +
        "  -o OUT         write to OUT instead of standard output\n" + cOutputHelp() +
        "A level outside 0 to 15 is limited to that range, with a warning naming its line.\n"
        "In c the words are a const unsigned short array; bin holds them low byte first.\n";
    return text;
}

} // namespace

const Command& asicPaletteCommand()
{
    static const Command command{
        "asic-palette", "FILE.pal [--syntax NAME] [--label NAME] [-o OUT]",
        "print an ASIC palette file as 16 dw #0GRB lines for the Plus palette", details().c_str(),
        runAsicPalette};
    return command;
}

} // namespace tarvo::cli
