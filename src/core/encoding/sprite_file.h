#pragma once
// The sprite file (".spt"), the editor's own save of one sprite: its name, its size, the
// pen index of every pixel and the firmware numbers of the 16 drawing pens.

#include "core/base/file_result.h"
#include "core/files/atomic_writer.h"
#include "core/sprite/editor_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The file's bytes from the editor's name, size, grid and pens: each cell's pen found
// by BuscaColor. A name is written as a field that reads back the same (fieldText); one
// that no field can hold is refused. A width of 0 writes no row lines.
Result<std::string> GuardaSprite(const EditorModel& model);
// Builds the file and writes it through the atomic writer.
Result<void> saveSpriteFile(const std::string& path, const EditorModel& model);

// A sprite file read and checked, ready to be put into the editor.
struct SpriteFileData
{
    std::string name;
    std::string widthText;  // the size as the file gives it; the editor's size rules
    std::string heightText; // may still correct it (an odd width, a height over 40)
    int width = 0;          // the counts the pen indices were read with
    int height = 0;
    // Pen index (0..16) at cell row * 70 + column, for the cells the file covers.
    std::vector<std::uint8_t> pens = std::vector<std::uint8_t>(kGridCells, 0);
    std::array<int, PenTable::kDrawingPens> inks{};
    bool operator==(const SpriteFileData&) const = default;
};

// Reads the whole text by the field rules. Fails, with the reason, when it ends early,
// a size is no number, a pen index is not 0..16, a firmware number is not 0..26, or a
// pixel would land beyond the grid. An odd width is no failure: the width field
// corrects it when the file is put into the editor.
Result<SpriteFileData> parseSpriteFile(std::string_view text);

// Puts a file read into the editor, in this order: the name; the height field, the width
// field and the width change once more; the cells; the inks. Every cell of the grid in
// the colour a drawing pen had before is recoloured once to that pen's new colour (the
// first such pen deciding), and the cells the file covers are painted from their pens.
void applySpriteFile(const SpriteFileData& data, EditorModel& model);

// Reads the file at path and, only when all of it is sound, puts it into the editor.
// On any failure nothing changes.
Result<void> CargaSprite(const std::string& path, EditorModel& model);

} // namespace tarvo
