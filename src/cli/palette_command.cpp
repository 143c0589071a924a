// tarvo-convert palette: a palette file's 16 inks as one data line for a CPC program, or
// one BASIC line of INK statements.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "cli/export_options.h"
#include "core/palette/palette_asm.h"

namespace tarvo::cli {

namespace {

// The command runs in three steps: check the options, read the inks, write the text. Every usage
// error is answered before the palette file is opened, so a wrong option never shows up as a file
// error.
int runPalette(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = paletteCommand();
    int exit = kSuccess;
    // When nothing comes back, exit already holds the code to return, so it is passed on
    // unchanged.
    const auto exported = exportArguments(args, self, {{"--hardware", false}, {"-o", true}}, true,
                                          true, "palette file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    const bool hardware = parsed.has("--hardware");
    if (hardware && choice.syntax == Syntax::Basic)
        return usageError(io, self,
                          "BASIC's INK takes firmware numbers: --hardware goes with "
                          "the other syntaxes");
    // From here on "-" means standard output, so the terminal check, the label and the writer all
    // see one name whether or not -o was given.
    const std::string out = parsed.value("-o").value_or("-");
    if (binaryToTerminal(choice, out, io, self))
        return kUsageError;
    const std::string& input = parsed.positional[0];
    const auto inks = paletteFileInks(input, io);
    if (!inks)
        return kFileError;
    return writeExport(
        self, choice, out,
        paletteText(*inks, hardware, choice.syntax, exportLabel(choice, out, input, "paleta")), io);
}

const std::string& details()
{
    // The text is static because the command takes a bare pointer to its characters through
    // c_str(); a local string would leave that pointer dangling after the return.
    static const std::string text =
        "  --hardware     the Gate Array's hardware colour numbers ($54 for black) instead of\n"
        "                 the firmware numbers, for programs that set the inks directly\n" +
        syntaxHelp(true) + labelHelp() +
        "  -o OUT         write to OUT instead of standard output\n" + cOutputHelp();
    return text;
}

} // namespace

const Command& paletteCommand()
{
    static const Command command{
        "palette", "FILE.pal [--hardware] [--syntax NAME] [--label NAME] [-o OUT]",
        "print the 16 inks of a palette file as one db line", details().c_str(), runPalette};
    return command;
}

} // namespace tarvo::cli
