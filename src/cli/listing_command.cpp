// tarvo-convert listing: the assembler listing of a sprite file, as the editor shows it,
// or the same data for another assembler or for C.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/encoding/listing.h"

namespace tarvo::cli {

namespace {

// The options are all checked before the sprite is loaded, and the listing is made whole in memory
// before writeExport is called, so a wrong option or an unreadable sprite leaves OUT alone.
int runListing(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = listingCommand();
    int exit = kSuccess;
    const auto exported = exportArguments(
        args, self, {{"--mode", true}, {"--mask", false}, {"--flip", true}, {"-o", true}}, true,
        false, "sprite file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    const std::string& input = parsed.positional[0];
    // A missing -o becomes "-", so the steps below have one spelling of standard output to deal
    // with, and the terminal test covers both.
    const std::string out = parsed.value("-o").value_or("-");
    if (binaryToTerminal(choice, out, io, self))
        return kUsageError;
    std::string flipError;
    const auto flip = flipOption(parsed, flipError);
    if (!flip)
        return usageError(io, self, flipError);

    auto model = loadSprite(input, parsed.mode, io);
    if (!model)
        return kFileError;
    // Turned over in the loaded model, before the warning and the listing, so that both see the
    // cells as they will be written. The file itself is not changed.
    flipSprite(model->sprite, *flip);
    // A warning does not stop the command: the listing is still written and the result can still
    // be a success.
    warnPensBeyondMode1(io, input, model->sprite, model->pens, parsed.mode);
    const std::string text =
        listingText(model->sprite, model->pens, parsed.mode, parsed.has("--mask"), choice.syntax,
                    exportLabel(choice, out, input, "sprite"));
    return writeExport(self, choice, out, text, io);
}

// The text is joined from pieces when first asked for. It must be static, because listingCommand
// keeps the bare pointer from c_str(): the pointer of a local string would dangle as soon as this
// function returned.
const std::string& details()
{
    static const std::string text =
        "  --mode 0|1     CPC screen mode, 0 by default\n"
        "  --mask         put a mask byte before every data byte\n" +
        flipHelp() + syntaxHelp(false) + labelHelp() +
        "  -o OUT         write to OUT instead of standard output (\"-\" is standard output)\n" +
        cOutputHelp() +
        "\n"
        "A listing holds the bytes of a row and the rows, then the rows. In c those two are\n"
        "the defines LABEL_W (bytes a row, masks not counted) and LABEL_H, and the array holds\n"
        "the rows alone; bin holds what the assemblers make of the listing.\n"
        "In mode 1 a row ends in a whole byte: the pixels past a width of 6, 10 ... 70 are\n"
        "pen 0 and transparent. Cells in pens 4 to 15, which mode 1 cannot show, are\n"
        "written as pen 0, with a warning.\n";
    return text;
}

} // namespace

const Command& listingCommand()
{
    // Built once, at the first call; runListing asks for the same object when it reports a usage
    // error.
    static const Command command{
        "listing",
        "SPRITE.spt [--mode 0|1] [--mask] [--flip h|v|hv] [--syntax NAME]\n"
        "      [--label NAME] [-o OUT]",
        "print the assembler listing of a sprite file (CR LF line ends)", details().c_str(),
        runListing};
    return command;
}

} // namespace tarvo::cli
