#pragma once
// The hexadecimal sprite file (".sph"): the byte count of a row and the row count, then
// one "db" line of CPC bytes per row. No name, no inks, no mask.

#include "core/base/file_result.h"
#include "core/files/atomic_writer.h"
#include "core/sprite/editor_model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The whole file of the sprite's rectangle in the given mode. A width with no byte gives
// the first line alone.
std::string hexFileText(const Sprite& sprite, const PenTable& pens, int mode);
// The file's bytes in mode 0 and mode 1, from the editor's grid and size.
std::string GeneraHex(const EditorModel& model);
std::string GeneraHexModo1(const EditorModel& model);
// Writes the file for the given mode through the atomic writer.
Result<void> saveHexFile(const std::string& path, const EditorModel& model, int mode);

// One pixel of a file read: the cell it lands on and the pen it is painted with.
struct HexCell
{
    std::uint16_t index = 0;
    std::uint8_t pen = 0;
    bool operator==(const HexCell&) const = default;
};

// A hexadecimal sprite file read and checked, ready to be put into the editor.
struct HexFileData
{
    int mode = 0;
    std::string widthText;      // the byte count times the pixels of a byte
    std::string heightText;     // the row count
    std::vector<HexCell> cells; // in the order read; a later one wins
    bool operator==(const HexFileData&) const = default;
};

// Reads the whole text by the field rules, for the mode the editor is in. The byte count
// may hold a decimal point, as older files have; a row's bytes are taken by position,
// so rows longer or shorter than the count read on shifted. Fails, with the reason, when
// the text ends early, a count is no number, or a pixel would land beyond the grid.
Result<HexFileData> parseHexFile(std::string_view text, int mode);

// Puts a file read into the editor: the width field, then the height field (each runs
// its size change), then the cells, each painted in its pen's current colour. Pens,
// inks, name and the cells not read stay as they are.
void applyHexFile(const HexFileData& data, EditorModel& model);

// Reads the file at path (mode 0 and mode 1) and, only when all of it is sound, puts it
// into the editor. On any failure nothing changes.
Result<void> CargaHex(const std::string& path, EditorModel& model);
Result<void> CargaHexModo1(const std::string& path, EditorModel& model);

} // namespace tarvo
