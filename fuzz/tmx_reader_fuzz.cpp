#include "tiled/tmx_reader.h"
#include "tiled/tmx_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo::tiled;

namespace {

// An external tileset the map may name; "missing.tsx" stands for one that is not there.
std::optional<std::string> tileset(const std::string& source)
{
    if (source == "missing.tsx")
        return std::nullopt;
    return std::string("<?xml version=\"1.0\"?>\n<tileset name=\"b\" tilewidth=\"32\" "
                       "tileheight=\"32\" tilecount=\"256\" columns=\"16\"><properties>"
                       "<property name=\"tarvo\" value=\"bloques\"/></properties>"
                       "<image source=\"b.png\" width=\"512\" height=\"512\"/></tileset>\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)readTileset(bytes);
    ReadOptions options;
    options.loadTileset = tileset;
    const auto read = readMap(bytes, options);
    if (!read.ok())
        return 0;
    Map map = *read.value;
    // A map read holds its whole layer, within the limits.
    if (map.width < 1 || map.height < 1 || map.width > kMaxMapSide || map.height > kMaxMapSide ||
        (long long)map.width * map.height > kMaxMapCells ||
        map.layer.gids.size() != std::size_t(map.width) * std::size_t(map.height))
        __builtin_trap();
    // What we write of it reads back as the same tiles.
    map.properties.clear();
    map.objects.clear();
    for (Tileset& t : map.tilesets) {
        t.name.clear();
        t.properties.clear();
        t.imageSource.clear();
        if (!t.source.empty())
            t.source = "b.tsx";
    }
    map.layer.name = "Bloques";
    const auto back = readMap(mapText(map), options);
    if (!back.ok() || back.value->layer.gids != map.layer.gids ||
        back.value->width != map.width || back.value->height != map.height ||
        back.value->tilesets.size() != map.tilesets.size())
        __builtin_trap();
    return 0;
}
