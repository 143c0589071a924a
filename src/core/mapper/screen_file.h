#pragma once
// The screen file "mapNNN.asm" of the assembler folder: one "db" line with the block
// numbers of the screen's cells, and how the mapper reads it back into its cells.

#include "core/blocks/map_folder_paths.h"
#include "core/base/file_result.h"
#include "core/mapper/map_screen.h"
#include "core/mapper/mapper_result.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Selecting a screen reads its first 45 values, whatever the size fields say; the load
// button reads 141, of which cells 119 to 140 have no view. Stored screens rely on both.
inline constexpr int kSelectionReads = 45;
inline constexpr int kLoadReads = 141;

struct ScreenSize
{
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The size the save writes: each field its number rounded half to even, at least 1 (a
// screen of no cell makes a "db" without bytes, which no assembler takes) and at most the
// layout's caps, 17 × 8, which the layout has already put in the fields. Otherwise a
// refusal in Spanish naming the field.
Result<ScreenSize> screenSizeFromTexts(std::string_view widthText, std::string_view heightText);

// The screen number field as a screen number: its number rounded half to even, 0..255.
std::optional<int> screenNumberFromText(std::string_view text);

// The file's one line: "mapa" + NNN, two blanks, "db ", the numbers of cells 0 .. W·H − 1
// in decimal separated by ",", CR LF: "mapa005  db 1,2,3,0,0,12". No size is stored.
// number must be 0..255 and size one that screenSizeFromTexts gives. Cells hold what
// placing a block (0..261) or a read gives them; a value of more than 3 characters (below
// -99 or above 999) would read back as a label after the first cell.
std::string screenFileText(int number, const MapScreen& screen, ScreenSize size);

// What reading a screen file into the cells gave.
struct ScreenRead
{
    MapScreen screen;                   // the cells after the read
    std::bitset<kScreenCells> assigned; // the cells the read set (their views take its block)
    bool opened = false;                // false: there was no file to read
};

// Reads values into cells 0 .. reads − 1 of before, the way stored files expect:
// - values are fields (FieldReader); a field longer than 3 characters carries the label,
//   and its value is what follows its first 12 characters ("mapa005  db 1" gives 1);
// - a value is a 16-bit number rounded half to even; one that is no number leaves its
//   cell as it was;
// - a read past the last value sets the cell to the last value read, so a short file
//   fills the rest of the range with its last value;
// - without a file (no bytes) nothing is read, and every cell of the range becomes 0.
ScreenRead readScreenCells(const MapScreen& before, std::optional<std::string_view> bytes,
                           int reads);

// readScreenCells over screen file number of the assembler folder.
ScreenRead readScreen(const MapFolderPaths& folders, int number, const MapScreen& before,
                      int reads);

// The save button: writes the screen file of the number field's screen through the atomic
// writer. Refused, with nothing written and the old file kept, when the number field is
// no screen number 0..255 or a size field gives no size (screenSizeFromTexts); a failed
// write names the file and keeps the old one.
MapperResult saveScreen(const MapFolderPaths& folders, std::string_view numberText,
                        std::string_view widthText, std::string_view heightText,
                        const MapScreen& screen);
MapperResult saveScreen(const MapFolderPaths& folders, int number, ScreenSize size,
                        const MapScreen& screen);

} // namespace tarvo
