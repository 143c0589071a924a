// tarvo-convert hex: a sprite file to a hexadecimal sprite file, or its rows as data for
// an assembler or for C.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/encoding/hex_file.h"
#include "core/encoding/listing.h"

namespace tarvo::cli {

namespace {

// The choice of output hangs on whether --syntax was given, not on its value: "--syntax tarvo"
// writes the rows as data, although tarvo is also the default, while leaving it out writes the
// .sph file.
int runHex(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = hexCommand();
    int exit = kSuccess;
    const auto exported = exportArguments(args, self, {{"--mode", true}, {"-o", true}}, true, false,
                                          "sprite file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    // The .sph file is read back by the editor and by "sprite": its form is fixed.
    if (choice.label && !choice.syntaxGiven)
        return usageError(io, self, "--label goes with --syntax: the .sph file has no label");
    const auto out = parsed.value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.sph, or -o - for standard output)");
    // Asked before the sprite is loaded, and the message has already been told, so only the status
    // is left to return.
    if (binaryToTerminal(choice, *out, io, self))
        return kUsageError;

    const std::string& input = parsed.positional[0];
    const auto model = loadSprite(input, parsed.mode, io);
    if (!model)
        return kFileError;
    // Placed before the two ways of writing split, so the warning is given for both of them.
    warnPensBeyondMode1(io, input, model->sprite, model->pens, parsed.mode);
    if (choice.syntaxGiven) {
        // "sprite" is the fallback, for when the file's name yields no usable label.
        const std::string label = exportLabel(choice, *out, input, "sprite");
        return writeExport(
            self, choice, *out,
            hexRowsText(model->sprite, model->pens, parsed.mode, choice.syntax, label), io);
    }
    return writeOutput(*out, parsed.mode == 0 ? GeneraHex(*model) : GeneraHexModo1(*model), io);
}

const std::string& details()
{
    // Joined at run time, so it needs a static string: the command keeps only the pointer from
    // c_str(), which must stay valid for as long as the command does. The string must not be
    // changed afterwards.
    static const std::string text =
        "  --mode 0|1     CPC screen mode, 0 by default\n" + syntaxHelp(false) +
        "                 With it the file's rows are written as that data, not the .sph\n"
        "                 file (in c with the defines LABEL_W and LABEL_H)\n" +
        labelHelp() + "  -o OUT.sph     the file to write; \"-\" is standard output\n" +
        cOutputHelp() +
        "\nThe .sph file holds whole bytes, as its readers take the byte count for the width:\n"
        "in mode 1 the last 2 pixels of a width of 6, 10 ... 70 are left out of it, while\n"
        "--syntax writes them in a last byte, the pixels past the width pen 0.\n";
    return text;
}

} // namespace

// Calling details() while the static is being built makes its string complete first and destroyed
// last.
const Command& hexCommand()
{
    static const Command command{
        "hex", "SPRITE.spt [--mode 0|1] [--syntax NAME [--label NAME]] -o OUT.sph",
        "write the hexadecimal sprite file of a sprite file", details().c_str(), runHex};
    return command;
}

} // namespace tarvo::cli
