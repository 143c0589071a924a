// tarvo-convert hex: a sprite file to a hexadecimal sprite file.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/encoding/hex_file.h"

namespace tarvo::cli {

namespace {

int runHex(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = hexCommand();
    int exit = kSuccess;
    const auto parsed =
        commandArguments(args, self, {{"--mode", true}, {"-o", true}}, "sprite file", io, exit);
    if (!parsed)
        return exit;
    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.sph, or -o - for standard output)");

    const auto model = loadSprite(parsed->positional[0], parsed->mode, io);
    if (!model)
        return kFileError;
    return writeOutput(*out, parsed->mode == 0 ? GeneraHex(*model) : GeneraHexModo1(*model), io);
}

} // namespace

const Command& hexCommand()
{
    static const Command command{"hex", "SPRITE.spt [--mode 0|1] -o OUT.sph",
                                 "write the hexadecimal sprite file of a sprite file",
                                 "  --mode 0|1   CPC screen mode, 0 by default\n"
                                 "  -o OUT.sph   the file to write; \"-\" is standard output\n",
                                 runHex};
    return command;
}

} // namespace tarvo::cli
