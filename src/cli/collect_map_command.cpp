// tarvo-convert collect-map: "mapas.asm", "bloques.asm" and "subbloques.asm" from the
// screen, block and sub-block files of a folder, as the mapper's "Generar Fichero Mapas
// para ASM" writes them, so that a Makefile can rebuild a game's map data.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/mapper/map_collection.h"

namespace tarvo::cli {

namespace {

int runCollectMap(const std::vector<std::string>& args, const Io& io)
{
    int exit = kSuccess;
    const auto folders = mapFolderArgument(args, collectMapCommand(), io, exit);
    if (!folders)
        return exit;
    const MapperResult written = writeMapCollection(*folders);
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

} // namespace

const Command& collectMapCommand()
{
    static const Command command{
        "collect-map", "FOLDER",
        "write mapas.asm, bloques.asm and subbloques.asm in FOLDER from its map files",
        "  FOLDER  the folder of mapNNN.asm, bloqNNN.asm and subbNNN.asm (numbers 000 to 255)\n\n"
        "mapas.asm gets the first line of each screen file, bloques.asm that of each block\n"
        "file, leaving out missing files and empty first lines; subbloques.asm gets, for\n"
        "each sub-block with a line, \"; subbNNN\" and its 16 rows (the last one repeated\n"
        "when it has fewer), empty rows left out. Each file is written whole or not at all;\n"
        "one that cannot be written keeps its old content and the others are still written.\n",
        runCollectMap};
    return command;
}

} // namespace tarvo::cli
