// tarvo-convert collect-blocks: "bloques.asm" and "subbloques.asm" from the block and
// sub-block files of a folder, as the block editor's two collection buttons write them,
// or the same data for another assembler or for C.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/blocks/block_collection.h"
#include "core/files/file_pair_writer.h"

namespace tarvo::cli {

namespace {

int runCollectBlocks(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = collectBlocksCommand();
    int exit = kSuccess;
    const auto parsed = mapFolderArgument(args, self, exportRules(false), io, exit);
    if (!parsed)
        return exit;
    std::string error;
    const auto choice = exportChoice(parsed->arguments, false, error);
    if (!choice)
        return usageError(io, self, error);
    const MapFolderPaths& folders = parsed->folders;
    SkippedSources skipped;
    auto blocks = collectedBlocksText(blockFilesIn(folders, &skipped), choice->syntax);
    auto subBlocks =
        collectedSubBlocksText(subBlockFilesIn(folders, &skipped), choice->syntax, "subbloques");
    // Left out as missing ones are, but never without a word.
    for (const SkippedSource& s : skipped)
        fileError(io, s.path, "warning: " + s.why + "; left out");
    for (const auto* text : {&blocks, &subBlocks})
        if (!text->ok()) {
            fileError(io, parsed->arguments.positional[0], text->error);
            return kFileError;
        }
    for (auto* text : {&blocks, &subBlocks})
        if (const auto done = exportedText(*choice, *text->value, error))
            *text->value = *done;
        else
            return writeError(io, "nothing written: " + error);
    const std::string blocksName = collectedFileName("bloques", choice->syntax);
    const std::string subBlocksName = collectedFileName("subbloques", choice->syntax);
    // Both files or neither, so that a failure leaves the folder as it was.
    const PairWriteResult written =
        writeFilePair(folders.file(MapFolder::Assembler, blocksName), *blocks.value,
                      folders.file(MapFolder::Assembler, subBlocksName), *subBlocks.value);
    return written.ok() ? kSuccess : writeError(io, written.error);
}

const std::string& details()
{
    static const std::string text =
        "  FOLDER         the folder of bloqNNN.asm and subbNNN.asm (numbers 000 to 255)\n" +
        syntaxHelp(false) +
        "                 With it the files are bloques and subbloques with that syntax's\n"
        "                 ending (.asm, .s, .c, .bin), empty lines left out\n\n"
        "bloques.asm gets 256 lines, the first line of each block file or an empty one;\n"
        "subbloques.asm gets, for each sub-block, \"; subbNNN\" and 16 lines of its file (the\n"
        "last line repeated when it has fewer, empty lines when there is none). A source\n"
        "that is there but cannot be read (a folder, a pipe, a link to nothing) counts as\n"
        "missing and is named on standard error.\n";
    return text;
}

} // namespace

const Command& collectBlocksCommand()
{
    static const Command command{
        "collect-blocks", "FOLDER [--syntax NAME]",
        "write FOLDER/bloques.asm and FOLDER/subbloques.asm from its block and sub-block files",
        details().c_str(), runCollectBlocks};
    return command;
}

} // namespace tarvo::cli
