#pragma once
// A map folder to Tiled and back: the tileset of the blocks in true pixels, one map per
// screen and one of the whole scheme; and a Tiled map back into screen files and the
// scheme file, ready for the map collection.

#include "core/blocks/map_folder_paths.h"
#include "core/base/result.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/true_blocks.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvo::tiled {

// Screen files carry no size: the mapper's two fields give it, 9 x 5 when it opens.
inline constexpr ScreenSize kStartingScreenSize{9, 5};

// Why a screen of that size does not fit the mapper (at most 17 x 8, 119 cells), or empty.
std::string screenSizeProblem(ScreenSize size);
// "9x5" as a size, or nothing.
std::optional<ScreenSize> screenSizeFromText(const std::string& text);

// The names Tiled sees, kept so that the way back guesses nothing.
inline constexpr const char* kScreenProperty = "pantalla";      // a screen map's, an object's
inline constexpr const char* kSchemeProperty = "esquema";       // the scheme line
inline constexpr const char* kTilesetProperty = "tarvo";        // marks our tileset
inline constexpr const char* kTilesetPropertyValue = "bloques";
inline constexpr const char* kBlockLayerName = "Bloques";
inline constexpr const char* kScreenGroupName = "Pantallas";

// "pant007.tmx".
std::string screenMapName(int n);

struct ExportSettings
{
    MapFolderPaths folders;
    ScreenSize size = kStartingScreenSize;
    PenColours pens = startingPenColours();
    std::string output; // the scheme's map, "FOLDER/NAME.tmx"; the rest goes beside it
};

// error names the file, the cell or the element; path is the file, when one is concerned.
struct JobOutcome : Result<void>
{
    std::vector<std::string> warnings; // each naming its file
    std::string folder;                // where the files went
    std::vector<std::string> written;  // their names
    bool replaced = false;             // an earlier run's files were there and are gone
};

// Reads the screen files, the scheme and the blocks, and writes NAME.tmx, NAME.tsx,
// NAME.png and pantNNN.tmx for each screen file as the whole content of the output's
// folder (new, empty, or holding an earlier export). Refused, writing nothing: a screen
// file holding another number of values than the size's (naming it and its count) or a
// value that is no block 0..255, a scheme cell neither "-" nor a screen, no block to draw.
JobOutcome exportMap(const ExportSettings& settings);

struct ImportSettings
{
    std::string input;  // the TMX map
    std::string output; // the folder the screen files go to
    std::optional<int> screen; // read the map as this one screen
    bool scheme = false;       // read the map as the whole scheme
    std::string layer;         // the tile layer; empty: the first
    bool anyTileset = false;   // tile ids of any tileset are block numbers
    std::optional<ScreenSize> size;
    // Set: one screen goes to this prefix + "mapNNN.asm" (a map folder's, as the windows
    // name files) instead of into output, which then takes a scheme only.
    std::optional<std::string> screenPrefix;
};

// Reads the map and writes its screen files: one screen, "mapNNN.asm" into the output
// folder (made when missing); or a scheme, every screen and "esquema.asm" as the whole
// content of the output folder (new, empty, or holding an earlier import). Without
// screen or scheme the map's own properties tell which. Refused with a message naming
// the cell or the element, writing nothing.
JobOutcome importMap(const ImportSettings& settings);

} // namespace tarvo::tiled
