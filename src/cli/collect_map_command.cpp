// tarvo-convert collect-map: "mapas.asm", "bloques.asm" and "subbloques.asm" from the
// screen, block and sub-block files of a folder, as the mapper's "Generar Fichero Mapas
// para ASM" writes them, so that a Makefile can rebuild a game's map data; or the same
// data for another assembler or for C.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/mapper/map_collection.h"

namespace tarvo::cli {

namespace {

int runCollectMap(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = collectMapCommand();
    int exit = kSuccess;
    const auto parsed = mapFolderArgument(args, self, exportRules(false), io, exit);
    if (!parsed)
        return exit;
    std::string error;
    const auto choice = exportChoice(parsed->arguments, false, error);
    if (!choice)
        return usageError(io, self, error);
    SkippedSources skipped;
    auto files = mapCollectionFiles(parsed->folders, choice->syntax, &skipped);
    // Left out as missing ones are, but never without a word.
    for (const SkippedSource& s : skipped)
        fileError(io, s.path, "warning: " + s.why + "; left out");
    if (!files.ok()) {
        fileError(io, parsed->arguments.positional[0], files.error);
        return kFileError;
    }
    for (std::string& text : files.value->texts)
        if (const auto done = exportedText(*choice, text, error))
            text = *done;
        else
            return writeError(io, "nothing written: " + error);
    const MapperResult written = writeMapCollection(parsed->folders, *files.value);
    if (written.ok())
        return kSuccess;
    // One message for the command, naming every file that was not written.
    writeError(io, written.error);
    if (written.failedPaths.size() > 1) {
        std::string others = "not written either:";
        for (std::size_t i = 1; i < written.failedPaths.size(); ++i)
            others += " " + written.failedPaths[i];
        writeError(io, others);
    }
    return kFileError;
}

const std::string& details()
{
    static const std::string text =
        "  FOLDER         the folder of mapNNN.asm, bloqNNN.asm and subbNNN.asm (numbers\n"
        "                 000 to 255)\n" +
        syntaxHelp(false) +
        "                 With it the files are mapas, bloques and subbloques with that\n"
        "                 syntax's ending (.asm, .s, .c, .bin)\n\n"
        "mapas.asm gets the first line of each screen file, bloques.asm that of each block\n"
        "file, leaving out missing files and empty first lines; subbloques.asm gets, for\n"
        "each sub-block with a line, \"; subbNNN\" and its 16 rows (the last one repeated\n"
        "when it has fewer), empty rows left out. Each file is written whole or not at all;\n"
        "one that cannot be written keeps its old content and the others are still written.\n"
        "A source that is there but cannot be read (a folder, a pipe, a link to nothing)\n"
        "counts as missing and is named on standard error.\n";
    return text;
}

} // namespace

const Command& collectMapCommand()
{
    static const Command command{
        "collect-map", "FOLDER [--syntax NAME]",
        "write mapas.asm, bloques.asm and subbloques.asm in FOLDER from its map files",
        details().c_str(), runCollectMap};
    return command;
}

} // namespace tarvo::cli
