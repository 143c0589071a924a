/*
 * Builds the XML by appending to one string from the first tag to the last, so the order of the
 * appends is the order of the elements. mapText and tilesetText are the entry points and share the
 * helpers for attributes, properties and the image, handing them the indent of their own depth.
 * The functions keep no state and touch no file; sizes, ids and gids are taken from the caller as
 * given.
 */
#include "tiled/tmx_writer.h"

#include <charconv>

namespace tarvo::tiled {

// With duplicate names the first one wins. The result points into properties, so it lasts only
// until that list changes; null means no such name, not an empty value.
const std::string* findProperty(const Properties& properties, const std::string& name)
{
    for (const Property& p : properties)
        if (p.name == name)
            return &p.value;
    return nullptr;
}

namespace {

constexpr const char* kVersion = "1.8";
constexpr const char* kTiledVersion = "1.8.2";

// One pass over the source text, so the ampersand that starts an added entity is not escaped
// again. UTF-8 bytes outside ASCII match no case and are copied unchanged.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + escaped(value) + "\"";
}
// Callers cast int to long long: a plain int converts equally well to long long and to double, and
// the call would be ambiguous.
std::string attribute(const char* name, long long value)
{
    return attribute(name, std::to_string(value));
}
std::string attribute(const char* name, double value)
{
    char text[32];
    // Gives the shortest text that reads back as the same double, whatever the locale: 16.0
    // becomes 16 and 1.5 stays 1.5. It fits well within 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return attribute(name, std::string(text, end));
}

void writeProperties(std::string& out, const Properties& properties, const std::string& indent)
{
    if (properties.empty())
        return;
    out += indent + "<properties>\n";
    for (const Property& p : properties) {
        out += indent + " <property" + attribute("name", p.name);
        if (!p.type.empty())
            out += attribute("type", p.type);
        out += attribute("value", p.value) + "/>\n";
    }
    out += indent + "</properties>\n";
}

void writeTilesetBody(std::string& out, const Tileset& t, const std::string& indent)
{
    writeProperties(out, t.properties, indent);
    out += indent + "<image" + attribute("source", t.imageSource) +
           attribute("width", (long long)t.imageWidth) +
           attribute("height", (long long)t.imageHeight) + "/>\n";
}

std::string tilesetAttributes(const Tileset& t)
{
    return attribute("name", t.name) + attribute("tilewidth", (long long)t.tileWidth) +
           attribute("tileheight", (long long)t.tileHeight) +
           attribute("tilecount", (long long)t.tileCount) +
           attribute("columns", (long long)t.columns);
}

} // namespace

std::string mapText(const Map& map)
{
    // The object group takes the id after the layer's. With layer id 1 the group is 2 and
    // nextlayerid 3, or 2 when no group is written. nextobjectid is one past the last object's id,
    // so the highest id must come last.
    const int objectGroupId = map.layer.id + 1;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<map") + attribute("version", kVersion) +
           attribute("tiledversion", kTiledVersion) + attribute("orientation", "orthogonal") +
           attribute("renderorder", "right-down") + attribute("width", (long long)map.width) +
           attribute("height", (long long)map.height) +
           attribute("tilewidth", (long long)map.tileWidth) +
           attribute("tileheight", (long long)map.tileHeight) + attribute("infinite", 0LL) +
           attribute("nextlayerid", (long long)(objectGroupId + (map.objects.empty() ? 0 : 1))) +
           attribute("nextobjectid",
                     (long long)(map.objects.empty() ? 1 : map.objects.back().id + 1)) +
           ">\n";
    writeProperties(out, map.properties, " ");
    for (const Tileset& t : map.tilesets) {
        if (!t.source.empty()) {
            out += " <tileset" + attribute("firstgid", (long long)t.firstGid) +
                   attribute("source", t.source) + "/>\n";
            continue;
        }
        out += " <tileset" + attribute("firstgid", (long long)t.firstGid) + tilesetAttributes(t) +
               ">\n";
        writeTilesetBody(out, t, "  ");
        out += " </tileset>\n";
    }
    const TileLayer& layer = map.layer;
    out += " <layer" + attribute("id", (long long)layer.id) + attribute("name", layer.name) +
           attribute("width", (long long)layer.width) +
           attribute("height", (long long)layer.height) + ">\n";
    out += "  <data encoding=\"csv\">\n";
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            // Gids lie row by row, so the layer must hold width * height of them. In a layer 3
            // wide, x 1 of row 2 is index 7.
            out += std::to_string(layer.gids[std::size_t(y) * std::size_t(layer.width) +
                                             std::size_t(x)]);
            // Only the very last gid has no comma after it: a 2 x 2 layer of 1 to 4 gives "1,2,"
            // and then "3,4".
            if (x + 1 < layer.width || y + 1 < layer.height)
                out += ',';
        }
        out += '\n';
    }
    out += "</data>\n </layer>\n";
    if (!map.objects.empty()) {
        out += " <objectgroup" + attribute("id", (long long)objectGroupId) +
               attribute("name", map.objectGroupName) + ">\n";
        for (const Object& o : map.objects) {
            out += "  <object" + attribute("id", (long long)o.id);
            if (!o.name.empty())
                out += attribute("name", o.name);
            out += attribute("x", o.x) + attribute("y", o.y) + attribute("width", o.width) +
                   attribute("height", o.height);
            if (o.properties.empty()) {
                out += "/>\n";
                continue;
            }
            out += ">\n";
            writeProperties(out, o.properties, "   ");
            out += "  </object>\n";
        }
        out += " </objectgroup>\n";
    }
    out += "</map>\n";
    return out;
}

// Writes no firstgid: that number belongs to the map using the tileset.
std::string tilesetText(const Tileset& tileset)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<tileset") + attribute("version", kVersion) +
           attribute("tiledversion", kTiledVersion) + tilesetAttributes(tileset) + ">\n";
    writeTilesetBody(out, tileset, " ");
    out += "</tileset>\n";
    return out;
}

} // namespace tarvo::tiled
