#pragma once
// A sub-block: a sprite stored under a number 0..255 as two files, its picture
// "subbNNN.gif" in the image folder and its data "subbNNN.asm" in the assembler folder.

#include "core/blocks/map_folder_paths.h"
#include "core/blocks/map_result.h"
#include "core/base/file_result.h"
#include "core/sprite/editor_model.h"

#include <string>
#include <string_view>

namespace tarvo {

// The sub-block's data file: one "db " line per row of the sprite, its mode 0 bytes as
// "&XX" separated by ",", each line ended by CR LF; no label, no size, no mask. The bytes
// are exactly those of the mode 0 hexadecimal sprite file, whatever mode the editor is
// in. A sprite of width 0 or height 0 is refused: a "db" with no byte does not assemble,
// and a file without lines would collect as a sub-block of no bytes at all.
Result<std::string> GeneraHex_Mapeado(const EditorModel& model);

// Whether sub-block number can be stored from the editor as it stands: the number must be
// one the collection reads (0..255) and the sprite must have bytes. Nothing is written.
MapResult checkSubBlock(int number, const EditorModel& model);

// Stores sub-block number: the picture bytes (already encoded, any picture data) as
// "subbNNN.gif", then the data file from the editor's grid as "subbNNN.asm". Both are
// written or neither: when the data file fails the picture is put back as it was. Our
// own folders are created first when they are in use.
MapResult saveSubBlock(const MapFolderPaths& folders, int number, const EditorModel& model,
                       std::string_view pictureBytes);

} // namespace tarvo
