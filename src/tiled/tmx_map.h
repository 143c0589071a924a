#pragma once
// Tiled's maps as TARVO writes and reads them: an orthogonal map of one tile layer, its
// tilesets, its properties and its objects. TMX and TSX as Tiled 1.8 saves them.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::tiled {

struct Property
{
    std::string name;
    std::string type; // "int", or empty for a string
    std::string value;
    bool operator==(const Property&) const = default;
};
using Properties = std::vector<Property>;

// The value of the property name, or nullptr.
const std::string* findProperty(const Properties& properties, const std::string& name);

// A rectangle object, in pixels.
struct Object
{
    int id = 0;
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Properties properties;
};

struct Tileset
{
    int firstGid = 1;
    std::string source; // an external tileset's file; empty when it is in the map
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    std::string imageSource;
    int imageWidth = 0;
    int imageHeight = 0;
    Properties properties;
};

// Gids carry Tiled's flip bits in their top four bits; 0 is no tile.
inline constexpr std::uint32_t kFlipBits = 0xF0000000u;

struct TileLayer
{
    int id = 1;
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> gids; // row by row
};

struct Map
{
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    Properties properties;
    std::vector<Tileset> tilesets;
    TileLayer layer;
    std::string objectGroupName;
    std::vector<Object> objects;
};

} // namespace tarvo::tiled
