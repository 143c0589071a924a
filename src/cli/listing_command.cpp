// tarvo-convert listing: the assembler listing of a sprite file, as the editor shows it.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/encoding/listing.h"

namespace tarvo::cli {

namespace {

int runListing(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = listingCommand();
    int exit = kSuccess;
    const auto parsed = commandArguments(
        args, self, {{"--mode", true}, {"--mask", false}, {"-o", true}}, "sprite file", io, exit);
    if (!parsed)
        return exit;

    const auto model = loadSprite(parsed->positional[0], parsed->mode, io);
    if (!model)
        return kFileError;
    const bool mask = parsed->has("--mask");
    const std::string text = parsed->mode == 0 ? GeneraHex_a_pantalla(*model, mask)
                                               : GeneraHex_a_pantalla_modo1(*model, mask);
    return writeOutput(parsed->value("-o").value_or("-"), text, io);
}

} // namespace

const Command& listingCommand()
{
    static const Command command{
        "listing", "SPRITE.spt [--mode 0|1] [--mask] [-o OUT]",
        "print the assembler listing of a sprite file (CR LF line ends)",
        "  --mode 0|1   CPC screen mode, 0 by default\n"
        "  --mask       put a mask byte before every data byte\n"
        "  -o OUT       write to OUT instead of standard output (\"-\" is standard output)\n",
        runListing};
    return command;
}

} // namespace tarvo::cli
