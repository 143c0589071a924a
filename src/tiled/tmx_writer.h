#pragma once
// TMX and TSX text as Tiled 1.8 saves it: orthogonal, right-down, CSV layer data.

#include "tiled/tmx_map.h"

#include <string>

namespace tarvo::tiled {

// The map's one tile layer in CSV, its tilesets by their source (or embedded), then its
// object group when it has objects.
std::string mapText(const Map& map);
// A tileset file of one image.
std::string tilesetText(const Tileset& tileset);

} // namespace tarvo::tiled
