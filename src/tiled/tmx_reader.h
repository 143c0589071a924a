#pragma once
// Reading a TMX map and its tilesets: the map's size, properties, tilesets and objects,
// and one tile layer with its gids, from CSV, XML tiles, base64, base64 + zlib or
// base64 + gzip. Everything else a TARVO map cannot be is refused with a message naming
// the element: infinite maps, zstd, a layer shorter or longer than its size, huge sizes.

#include "core/base/result.h"
#include "tiled/tmx_map.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::tiled {

// Far beyond any map of screens (340 x 72 cells), small enough to hold in memory.
inline constexpr int kMaxMapSide = 4096;
inline constexpr long long kMaxMapCells = 1LL << 20;
// A TMX or TSX file bigger than this is not read.
inline constexpr std::size_t kMaxTmxBytes = std::size_t(64) << 20;

struct ReadOptions
{
    // The tile layer to read; empty: the first one, in groups too.
    std::string layerName;
    // The bytes of an external tileset, by its source as the map names it; nothing when
    // it cannot be read (the message names the source).
    std::function<std::optional<std::string>(const std::string& source)> loadTileset;
};

Result<Map> readMap(std::string_view bytes, const ReadOptions& options);
Result<Tileset> readTileset(std::string_view bytes);

} // namespace tarvo::tiled
