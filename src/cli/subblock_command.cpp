// tarvo-convert subblock: a sprite file to a sub-block's data file, the file the block
// editor writes when a sub-block is stored.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/blocks/sub_block.h"
#include "core/encoding/listing.h"

namespace tarvo::cli {

namespace {

// Both output forms share one path: options, load, flip, and the sub-block text. Only the last
// step differs, writing either that text or the rows in the chosen syntax.
int runSubBlock(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = subBlockCommand();
    int exit = kSuccess;
    const auto exported = exportArguments(args, self, {{"--flip", true}, {"-o", true}}, true, false,
                                          "sprite file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    // The block editor and the collections read the sub-block file: its form is fixed.
    if (choice.label && !choice.syntaxGiven)
        return usageError(io, self, "--label goes with --syntax: a sub-block file has no label");
    const auto out = parsed.value("-o");
    if (!out)
        return usageError(io, self,
                          "no output given (-o subbNNN.asm, or -o - for standard output)");
    if (binaryToTerminal(choice, *out, io, self))
        return kUsageError;
    std::string flipError;
    // An empty flip is a usage error, so a run without --flip depends on flipOption still
    // returning a value.
    const auto flip = flipOption(parsed, flipError);
    if (!flip)
        return usageError(io, self, flipError);

    const std::string& input = parsed.positional[0];
    auto model = loadSprite(input, 0, io);
    if (!model)
        return kFileError;
    // The loaded model itself is flipped, before either form is generated, so both show the same
    // flipped rows.
    flipSprite(model->sprite, *flip);
    // Generated even when --syntax will replace it: its failure is what refuses a sprite of width
    // or height 0, for both forms.
    const auto text = GeneraHex_Mapeado(*model);
    if (!text.ok()) {
        fileError(io, input,
                  "has no byte for a sub-block (width " + std::to_string(model->spriteWidth()) +
                      ", height " + std::to_string(model->spriteHeight()) + ")");
        return kFileError;
    }
    // The label is worked out from the choice, the output and the input, with "subbloque" handed
    // over as the last argument.
    if (choice.syntaxGiven)
        return writeExport(self, choice, *out,
                           hexRowsText(model->sprite, model->pens, 0, choice.syntax,
                                       exportLabel(choice, *out, input, "subbloque")),
                           io);
    return writeOutput(*out, *text.value, io);
}

// The command keeps only a pointer into this text, so it has to be a static that is never changed
// after it is built.
const std::string& details()
{
    static const std::string text =
        flipHelp() + syntaxHelp(false) +
        "                 With it the rows are written as that data, not the sub-block file\n" +
        labelHelp() + "  -o subbNNN.asm the file to write; \"-\" is standard output\n" +
        cOutputHelp() +
        "\n"
        "The rows are mode 0 bytes, one \"db\" line per row, as the block editor stores\n"
        "them. A sprite of width or height 0 is refused.\n";
    return text;
}

} // namespace

const Command& subBlockCommand()
{
    // details() runs while this is being built, so its text is complete first and is destroyed
    // after the command.
    static const Command command{
        "subblock",
        "SPRITE.spt [--flip h|v|hv] [--syntax NAME [--label NAME]]\n"
        "      -o subbNNN.asm",
        "write a sub-block's data file (mode 0 \"db\" rows) from a sprite file", details().c_str(),
        runSubBlock};
    return command;
}

} // namespace tarvo::cli
