#pragma once
// The collected files a CPC program includes: "bloques.asm" (one line per block) and
// "subbloques.asm" (17 lines per sub-block), one entry for each number 0..255 whether or
// not that block or sub-block exists, so that entry n stands at a fixed line.

#include "core/blocks/map_folder_paths.h"
#include "core/blocks/map_result.h"
#include "core/base/file_result.h"
#include "core/export/syntax.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The bytes of source file n (0..255), or nullopt when it is missing or cannot be read.
using SourceFiles = std::function<std::optional<std::string>(int number)>;

inline constexpr int kLinesPerSubBlock = 16;

// The 16 reads of a sub-block file: each gives the next line, and a read past the end
// gives again the last line read, or an empty one when nothing was read. Both collectors
// of sub-blocks read them this way; the views look into bytes.
using SubBlockReads = std::array<std::string_view, kLinesPerSubBlock>;
SubBlockReads subBlockReads(std::string_view bytes);

// 256 lines, each ended by CR LF: line n + 1 is the first line of block file n, or empty
// when there is none. Lines are read as LineReader reads them and copied byte for byte.
std::string collectedBlocksText(const SourceFiles& blocks);

// 256 groups of 17 lines, each ended by CR LF: "; subbNNN", then 16 lines of sub-block
// file n. A file of fewer lines repeats its last line to fill the 16; a missing or empty
// file gives 16 empty lines; lines after the 16th are not used.
std::string collectedSubBlocksText(const SourceFiles& subBlocks);

// The two files as an export in another syntax: the same lines, each read back as a data
// line and written in that syntax, without the empty lines, which hold no byte. The
// sub-blocks' lines are one piece under label, "; subbNNN" before each. The tarvo form
// is the files above, byte for byte. Fails naming the first source line that is no data
// line, or whose values are no bytes.
Result<std::string> collectedBlocksText(const SourceFiles& blocks, Syntax syntax);
Result<std::string> collectedSubBlocksText(const SourceFiles& subBlocks, Syntax syntax,
                                           std::string_view label);

// A collected file's name in a syntax: stem with that syntax's file ending, so that the
// tarvo form keeps the names the windows write ("bloques.asm").
std::string collectedFileName(std::string_view stem, Syntax syntax);

// The source files of the assembler folder: "bloqNNN.asm" or "subbNNN.asm". Of a file
// bigger than 64 KiB only the whole lines of its first 64 KiB are read. What stands in a
// source's place but cannot be read (a folder, a pipe, a device, a link to nothing or in
// a loop, a file we may not read) counts as missing and, with skipped given, is added to
// it once; nothing waits on a pipe.
SourceFiles blockFilesIn(const MapFolderPaths& folders, SkippedSources* skipped = nullptr);
SourceFiles subBlockFilesIn(const MapFolderPaths& folders, SkippedSources* skipped = nullptr);
// The same for any file of the assembler folder named by its number: name(n).
SourceFiles assemblerFilesIn(const MapFolderPaths& folders, std::string (*name)(int),
                             SkippedSources* skipped = nullptr);

// Write the collected file into the assembler folder through the atomic writer, in a
// syntax, named as collectedFileName names it; a file that cannot be written is named in
// the result, and the old one stays. The result tells the sources left out.
MapResult writeCollectedBlocks(const MapFolderPaths& folders, Syntax syntax = Syntax::Tarvo);
MapResult writeCollectedSubBlocks(const MapFolderPaths& folders, Syntax syntax = Syntax::Tarvo);

} // namespace tarvo
