// tarvo-convert subblock: a sprite file to a sub-block's data file, the file the block
// editor writes when a sub-block is stored.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/blocks/sub_block.h"

namespace tarvo::cli {

namespace {

int runSubBlock(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = subBlockCommand();
    int exit = kSuccess;
    const auto parsed = commandArguments(args, self, {{"-o", true}}, "sprite file", io, exit);
    if (!parsed)
        return exit;
    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self,
                          "no output given (-o subbNNN.asm, or -o - for standard output)");

    const std::string& input = parsed->positional[0];
    const auto model = loadSprite(input, 0, io);
    if (!model)
        return kFileError;
    const auto text = GeneraHex_Mapeado(*model);
    if (!text.ok()) {
        fileError(io, input,
                  "has no byte for a sub-block (width " + std::to_string(model->spriteWidth()) +
                      ", height " + std::to_string(model->spriteHeight()) + ")");
        return kFileError;
    }
    return writeOutput(*out, *text.value, io);
}

} // namespace

const Command& subBlockCommand()
{
    static const Command command{
        "subblock", "SPRITE.spt -o subbNNN.asm",
        "write a sub-block's data file (mode 0 \"db\" rows) from a sprite file",
        "  -o subbNNN.asm  the file to write; \"-\" is standard output\n\n"
        "The rows are mode 0 bytes, one \"db\" line per row, as the block editor stores\n"
        "them. A sprite of width or height 0 is refused.\n",
        runSubBlock};
    return command;
}

} // namespace tarvo::cli
