#pragma once
// "Generar Fichero Mapas para ASM": the map's three assembler files in the assembler
// folder, "mapas.asm", "bloques.asm" and "subbloques.asm", gathered from the screen,
// block and sub-block files 0..255. Unlike the block editor's collection, which keeps one
// entry for every number, these hold only what exists.

#include "core/blocks/block_collection.h"
#include "core/blocks/map_folder_paths.h"
#include "core/base/file_result.h"
#include "core/export/syntax.h"
#include "core/mapper/mapper_result.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvo {

// "mapas.asm": for each screen 0..255 whose file has a first line that is not empty, that
// line, CR LF; nothing else. A screen file whose first line is empty gives nothing, even
// when later lines are not.
std::string collectedScreensText(const SourceFiles& screens);

// "bloques.asm" by the same rule over the block files.
std::string mapBlocksText(const SourceFiles& blocks);

// "subbloques.asm": for each sub-block 0..255 that gives at least one line, the comment
// "; subbNNN" and then its lines: the 16 reads of subBlockReads, each written when it is
// not empty. So a file of 10 lines gives them and its tenth line 6 times more, a missing
// or empty file gives nothing, and with no sub-block at all the file is empty. Each
// comment names the sub-block whose lines follow it.
std::string mapSubBlocksText(const SourceFiles& subBlocks);

// The three files as an export in another syntax, by the rules of collectedBlocksText:
// "mapas" and "bloques" keep their lines' labels, the sub-blocks are one piece under
// label. The tarvo form is the files above, byte for byte.
Result<std::string> collectedScreensText(const SourceFiles& screens, Syntax syntax);
Result<std::string> mapBlocksText(const SourceFiles& blocks, Syntax syntax);
Result<std::string> mapSubBlocksText(const SourceFiles& subBlocks, Syntax syntax,
                                     std::string_view label);

// The screen files "mapNNN.asm" of the assembler folder, read as blockFilesIn reads.
SourceFiles screenFilesIn(const MapFolderPaths& folders, SkippedSources* skipped = nullptr);

// Writes the three files of mapCollectionFiles in the order "mapas", "bloques",
// "subbloques", each through the atomic writer; our own assembler folder is made first
// when in use. A file that cannot be written keeps its old content and the next one is
// still written; the result tells every file not written, and the sources left out. A
// source line with no bytes for the syntax writes nothing.
MapperResult writeMapCollection(const MapFolderPaths& folders, Syntax syntax = Syntax::Tarvo);

// The three files' names and texts in a syntax: "mapas", "bloques" and "subbloques" with
// that syntax's file ending (".asm", ".s", ".c", ".bin"), each labelled by its name where
// it needs a label; or the first source line that cannot be read back.
struct MapCollectionFiles
{
    std::array<std::string, 3> names;
    std::array<std::string, 3> texts;
};
// With skipped given, the sources that could not be read are added to it.
Result<MapCollectionFiles> mapCollectionFiles(const MapFolderPaths& folders, Syntax syntax,
                                              SkippedSources* skipped = nullptr);
// Writes them by the rules of writeMapCollection.
MapperResult writeMapCollection(const MapFolderPaths& folders, const MapCollectionFiles& files);

} // namespace tarvo
