// tarvo-convert loader: the BASIC program that shows a screen file in its inks on the CPC,
// then runs a program or waits for a key.

#include "cli/address_option.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "cli/screen_input.h"
#include "core/import/picture_import.h"
#include "core/screen/screen_loader.h"


namespace tarvo::cli {

namespace {

// The option must have been given, as its value is read without a test: runLoader checks --screen
// and --run with has() first. On failure the message is told, exit is set and nothing is returned.
std::optional<amsdos::FileName> nameOption(const Arguments& parsed, const std::string& option,
                                           const Command& self, const Io& io, int& exit)
{
    std::string problem;
    const std::string text = *parsed.value(option);
    // A name, not a path: the loader names the file on the CPC's own disk.
    auto name =
        text.find('/') == std::string::npos ? amsdosNameOfPath(text, problem) : std::nullopt;
    // An empty problem is how a path is told from a bad name: text with a slash never reaches
    // amsdosNameOfPath, so nobody filled problem in. "disk/A.SCR" is answered with "is a path", a
    // name that does not fit with the reason given for it.
    if (!name)
        exit = usageError(io, self,
                          option + " must be a file's AMSDOS name: " +
                              (problem.empty() ? "\"" + text + "\" is a path" : problem));
    return name;
}

// Options are checked first, the palette file is read next, and the program's text is made and
// written last, so nothing is written when an earlier step fails.
int runLoader(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = loaderCommand();
    int exit = kSuccess;
    const auto parsed = optionsOrHelp(args, self,
                                    {{"--mode", true},
                                     {"--palette", true},
                                     {"--border", true},
                                     {"--screen", true},
                                     {"--run", true},
                                     {"--at", true},
                                     {"-o", true}}, io, exit);
    if (!parsed)
        return exit;
    if (!parsed->positional.empty())
        return usageError(io, self, "the loader takes no input file: give --screen NAME.SCR");
    std::string error;
    const auto mode = modeOption(*parsed, error, 2);
    if (!mode)
        return usageError(io, self, error);
    // --mode is not in this list because it has a default, 0.
    for (const char* option : {"--palette", "--screen", "-o"})
        if (!parsed->has(option))
            return usageError(io, self, std::string("no ") + option + " given");
    // The two answers differ when exactly one of the options was given, so both or neither pass.
    // The block below relies on it when it reads --at after testing --run alone.
    if (parsed->has("--run") != parsed->has("--at"))
        return usageError(io, self, "--run NAME.BIN and --at ADDR go together");

    ScreenLoader loader;
    loader.mode = *mode;
    const auto screen = nameOption(*parsed, "--screen", self, io, exit);
    if (!screen)
        return exit;
    loader.screen = *screen;
    if (parsed->has("--run")) {
        loader.program = nameOption(*parsed, "--run", self, io, exit);
        if (!loader.program)
            return exit;
        // Any spelling readAddress takes is held to the same range, whose ends, &400 and &A67B,
        // are 1024 and 42619.
        const auto at = readAddress(*parsed->value("--at"));
        if (!at || *at < kLowestProgramAddress || *at > kHighestProgramAddress)
            return usageError(io, self,
                              "--at must be an address &400 to &A67B: below lies the loader, "
                              "above the firmware's own memory");
        // The cast loses nothing because the range was tested first: the highest address allowed
        // fits in 16 bits.
        loader.at = std::uint16_t(*at);
    }
    const std::string out = *parsed->value("-o");
    // Standard output has no file name to fit to a disk, so "-" skips the test. For a file, the
    // name is checked before the palette is read.
    if (out != "-") {
        std::string problem;
        if (!amsdosNameOfPath(out, problem))
            return fitError(io, "the loader goes on a CPC disk by its name: " + problem);
    }

    const auto inks = paletteFileInks(*parsed->value("--palette"), io);
    if (!inks)
        return kFileError;
    // A view into inks, not a copy, so inks has to live until screenLoaderText has run. It covers
    // the pens of the mode alone: 16 in mode 0, 4 in mode 1 and 2 in mode 2, whatever else the
    // palette holds.
    loader.inks = std::span<const int>(inks->data(), std::size_t(importPenCount(*mode)));
    // Pen 0's ink makes the border run into the background; --border, if given, replaces it just
    // below.
    loader.border = (*inks)[0];
    if (const auto text = parsed->value("--border")) {
        // The CPC's firmware numbers its 27 colours from 0 to 26.
        const auto border = numberOption(*text, 0, 26);
        if (!border)
            return usageError(io, self, "--border must be a firmware colour 0 to 26");
        loader.border = *border;
    }
    return writeOutput(out, screenLoaderText(loader), io);
}

} // namespace

const Command& loaderCommand()
{
    // Built once, at the first call, and shared with runLoader, which needs it for its usage
    // errors.
    static const Command command{
        "loader",
        "--mode 0|1|2 --palette FILE.pal [--border N] --screen NAME.SCR\n"
        "      [--run NAME.BIN --at ADDR] -o LOADER.BAS",
        "write the CPC BASIC program that shows a screen file in its inks",
        "  --mode 0|1|2      the screen's mode, 0 by default\n"
        "  --palette FILE    the inks: one INK line for each pen of the mode\n"
        "  --border N        the border's firmware colour, 0 to 26; pen 0's ink by default\n"
        "  --screen NAME.SCR the screen file on the disk, loaded to &C000\n"
        "  --run NAME.BIN    a program on the disk, loaded to --at and called there once the\n"
        "  --at ADDR         screen is shown (&400 to &A67B: &4000, #4000, 0x4000 or 16384);\n"
        "                    without them the loader waits for a key\n"
        "  -o LOADER.BAS     the program, ASCII text with CR LF lines; its file name, as the\n"
        "                    disk's names, is an AMSDOS name (8.3); \"-\" is standard output\n\n"
        "Names are upper case on the CPC; the loader writes them so. Put the loader and the\n"
        "files it names on one disk (tarvo-convert dsk) and type RUN\"LOADER\".\n",
        runLoader};
    return command;
}

} // namespace tarvo::cli
