// tarvo-convert palette: a palette file's 16 inks as one db line for a CPC program.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/palette/palette_asm.h"

namespace tarvo::cli {

namespace {

int runPalette(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = paletteCommand();
    int exit = kSuccess;
    const auto parsed = commandArguments(args, self, {{"--hardware", false}, {"-o", true}},
                                         "palette file", io, exit);
    if (!parsed)
        return exit;
    const std::string& input = parsed->positional[0];
    const auto bytes = readInput(input, kMaxPaletteFileBytes, io);
    if (!bytes)
        return kFileError;
    const auto inks = loadPalette(*bytes);
    if (!inks) {
        fileError(io, input, "is not a palette file (16 firmware numbers 0 to 26)");
        return kFileError;
    }
    return writeOutput(parsed->value("-o").value_or("-"),
                       paletteAsmLine(*inks, parsed->has("--hardware")), io);
}

} // namespace

const Command& paletteCommand()
{
    static const Command command{
        "palette", "FILE.pal [--hardware] [-o OUT]",
        "print the 16 inks of a palette file as one db line",
        "  --hardware   the Gate Array's hardware colour numbers ($54 for black) instead of\n"
        "               the firmware numbers, for programs that set the inks directly\n"
        "  -o OUT       write to OUT instead of standard output\n",
        runPalette};
    return command;
}

} // namespace tarvo::cli
