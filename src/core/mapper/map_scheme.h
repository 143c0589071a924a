#pragma once
// The map scheme: 20 columns by 9 rows of places, each "-" or the number of the screen
// that lies there, and its file "esquema.asm" in the assembler folder.

#include "core/blocks/map_folder_paths.h"
#include "core/base/file_result.h"
#include "core/mapper/mapper_geometry.h"
#include "core/mapper/mapper_result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

inline constexpr int kSchemeColumns = 20;
inline constexpr int kSchemeRows = 9;
inline constexpr int kSchemeCells = kSchemeColumns * kSchemeRows;
inline constexpr std::string_view kEmptyPlace = "-";

// Cell i lies at row i div 20, column i mod 20. The texts are what the cells hold, typed
// by the user or read from the file; every cell starts as "-".
struct MapScheme
{
    std::array<std::string, kSchemeCells> cells;
    MapScheme() { cells.fill(std::string(kEmptyPlace)); }
    bool operator==(const MapScheme&) const = default;
};

// The screen a cell's text selects when it changes or is double-clicked: its number
// rounded half to even, 0..255. "-", a word, or a number outside 0..255 selects nothing.
std::optional<int> schemeCellSelection(std::string_view text);

// The screen a cell names for "Generar Esquema": a whole number 0..255 in decimal digits
// and nothing else. Anything else ("2.5", " 5", "", "1,2") would not read back as the
// same cells, since a comma shifts every later cell.
std::optional<int> schemeCellScreen(std::string_view text);

// Every cell "-" or a screen by schemeCellScreen; otherwise the first other cell is
// refused: cell tells which, error (Spanish) names its row and column and its text.
MapperResult checkScheme(const MapScheme& scheme);

// The file's one line: the 180 cells in order separated by ",", CR LF. Refused as
// checkScheme refuses.
Result<std::string> schemeFileText(const MapScheme& scheme);

// Writes the scheme file through the atomic writer, when checkScheme lets it; our own
// assembler folder is made first when in use.
MapperResult writeSchemeFile(const MapFolderPaths& folders, const MapScheme& scheme);

// What reading the scheme file gave (recuperar_esquema).
struct SchemeRead
{
    MapScheme scheme;    // the cells after the read
    int itemsRead = 0;   // cells 0 .. itemsRead − 1 were set from the file
    bool opened = false; // false: no file, nothing read
    // The cells whose text the read changed, in order: each of them runs its change, and
    // a cell set to the text it holds runs nothing.
    std::vector<int> changedCells;
};

// Reads up to 180 fields (FieldReader: a comma or a line end ends one, blanks before one
// are skipped, quotes are dropped) into cells 0, 1, ... of before. The read ends at the
// end of the file; the cells not reached keep their texts. Bytes not UTF-8 are Latin-1.
SchemeRead readSchemeText(const MapScheme& before, std::optional<std::string_view> bytes);
// The same over the scheme file of the assembler folder.
SchemeRead recuperar_esquema(const MapFolderPaths& folders, const MapScheme& before);

// The screens a read selects in turn, from the screen number current before it: each
// changed cell that selects a screen sets the screen number, and a screen number set to
// the one it holds reads nothing. The last of them is the screen left loaded.
std::vector<int> screensSelected(const SchemeRead& read, int currentScreen);

// Scheme cell i (font MS Serif 6): 285 × 195 at left 360 + 240·column, top 240 + 240·row
// of the scheme frame.
TwipsRect schemeCellRect(int i);

} // namespace tarvo
