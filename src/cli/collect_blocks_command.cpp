// tarvo-convert collect-blocks: "bloques.asm" and "subbloques.asm" from the block and
// sub-block files of a folder, as the block editor's two collection buttons write them.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/blocks/block_collection.h"
#include "core/blocks/map_names.h"
#include "core/files/file_pair_writer.h"

namespace tarvo::cli {

namespace {

int runCollectBlocks(const std::vector<std::string>& args, const Io& io)
{
    int exit = kSuccess;
    const auto folders = mapFolderArgument(args, collectBlocksCommand(), io, exit);
    if (!folders)
        return exit;
    const std::string blocks = collectedBlocksText(blockFilesIn(*folders));
    const std::string subBlocks = collectedSubBlocksText(subBlockFilesIn(*folders));
    // Both files or neither, so that a failure leaves the folder as it was.
    const PairWriteResult written =
        writeFilePair(folders->file(MapFolder::Assembler, kCollectedBlocksName), blocks,
                      folders->file(MapFolder::Assembler, kCollectedSubBlocksName), subBlocks);
    return written.ok ? kSuccess : writeError(io, written.error);
}

} // namespace

const Command& collectBlocksCommand()
{
    static const Command command{
        "collect-blocks", "FOLDER",
        "write FOLDER/bloques.asm and FOLDER/subbloques.asm from its block and sub-block files",
        "  FOLDER  the folder of bloqNNN.asm and subbNNN.asm (numbers 000 to 255)\n\n"
        "bloques.asm gets 256 lines, the first line of each block file or an empty one;\n"
        "subbloques.asm gets, for each sub-block, \"; subbNNN\" and 16 lines of its file (the\n"
        "last line repeated when it has fewer, empty lines when there is none).\n",
        runCollectBlocks};
    return command;
}

} // namespace tarvo::cli
