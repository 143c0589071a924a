/*
 * Turns the bytes of a TMX map or a TSX tileset into plain structs that own their strings, so the
 * parsed XML can be dropped once reading ends. Control runs from the two entry points at the
 * bottom through mapFrom or tilesetFrom into small readers that throw Failure at the first thing
 * they cannot accept; the entry points turn that into a failed Result. Sizes are checked before
 * layer data is decoded, because the decoders allocate by the cell count. One tile layer is
 * decoded for a map, while tilesets and objects are gathered from the whole of it. Gids are stored
 * as found, flip bits included, so users must mask those off.
 */
#include "tiled/tmx_reader.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <charconv>
#include <cstring>

namespace tarvo::tiled {

namespace {

using tinyxml2::XMLElement;

// Internal exception carrying the finished message. It must not leave this unit: readMap and
// readTileset catch it, and mapFrom catches it around an external tileset to put that file's name
// in front.
struct Failure
{
    std::string why;
};

std::string elementName(const XMLElement& e)
{
    std::string name = std::string("<") + e.Name();
    if (const char* n = e.Attribute("name"))
        name += std::string(" name=\"") + n + "\"";
    return name + "> (line " + std::to_string(e.GetLineNum()) + ")";
}

// Reads an integer between low and high, both included. A missing attribute gives byDefault, which
// is not checked against the range, or a failure when there is no default. The range is what lets
// callers narrow the result to int or uint32 without losing anything, so keep high within the
// target type.
long long wholeAttribute(const XMLElement& e, const char* attribute, long long low, long long high,
                         std::optional<long long> byDefault = std::nullopt)
{
    const char* text = e.Attribute(attribute);
    if (!text) {
        if (byDefault)
            return *byDefault;
        throw Failure{elementName(e) + " has no " + attribute};
    }
    long long value = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    // The whole text must be used up: "16" passes, while "16px", "16.0", " 16" and an empty value
    // are refused.
    if (error != std::errc() || at != end)
        throw Failure{elementName(e) + ": " + attribute + "=\"" + text + "\" is no whole number"};
    if (value < low || value > high)
        throw Failure{elementName(e) + ": " + attribute + "=" + text + " is beyond " +
                      std::to_string(low) + " to " + std::to_string(high)};
    return value;
}

// An absent attribute leaves the initial 0, so an object without width or height gets a size of 0;
// text that is no number is refused.
double numberAttribute(const XMLElement& e, const char* attribute)
{
    double value = 0;
    if (e.QueryDoubleAttribute(attribute, &value) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE)
        throw Failure{elementName(e) + ": " + attribute + " is no number"};
    return value;
}

// Keeps properties in file order and does not merge duplicate names. Only the list directly under
// owner is looked at, so a map's properties do not mix with those of its layers or objects.
Properties readProperties(const XMLElement& owner)
{
    Properties properties;
    const XMLElement* list = owner.FirstChildElement("properties");
    if (!list)
        return properties;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        Property property;
        const char* name = p->Attribute("name");
        if (!name)
            throw Failure{elementName(*p) + " has no name"};
        property.name = name;
        if (const char* type = p->Attribute("type"))
            property.type = type;
        // Tiled puts a multi-line string in the element's text instead of the value attribute,
        // hence the second try. With neither, the value stays empty.
        if (const char* value = p->Attribute("value"))
            property.value = value;
        else if (const char* text = p->GetText())
            property.value = text;
        properties.push_back(std::move(property));
    }
    return properties;
}

// Shared by tilesets embedded in a map and those in their own file. It leaves firstGid and source
// alone, as these belong to the map's reference and are set by mapFrom. Missing measures become 0,
// so a user must test them before dividing by them.
void readTilesetBody(const XMLElement& e, Tileset& t)
{
    if (const char* name = e.Attribute("name"))
        t.name = name;
    t.tileWidth = int(wholeAttribute(e, "tilewidth", 0, kMaxMapSide, 0));
    t.tileHeight = int(wholeAttribute(e, "tileheight", 0, kMaxMapSide, 0));
    t.tileCount = int(wholeAttribute(e, "tilecount", 0, kMaxMapCells, 0));
    t.columns = int(wholeAttribute(e, "columns", 0, kMaxMapCells, 0));
    t.properties = readProperties(e);
    if (const XMLElement* image = e.FirstChildElement("image")) {
        if (const char* source = image->Attribute("source"))
            t.imageSource = source;
        t.imageWidth = int(wholeAttribute(*image, "width", 0, 1LL << 30, 0));
        t.imageHeight = int(wholeAttribute(*image, "height", 0, 1LL << 30, 0));
    }
}

// Fills the caller's doc, which owns every element reached from it: doc has to outlive those
// pointers. The size is tested first, so an oversized input is never parsed. The message spells
// the limit out in words and must be changed together with kMaxTmxBytes.
void parse(tinyxml2::XMLDocument& doc, std::string_view bytes, const char* what)
{
    if (bytes.size() > kMaxTmxBytes)
        throw Failure{std::string("the ") + what + " is larger than 64 MiB"};
    if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        throw Failure{std::string("damaged XML at line ") + std::to_string(doc.ErrorLineNum()) +
                      ": " + (doc.ErrorStr() ? doc.ErrorStr() : "unreadable")};
}

// The document is local, which works because readTilesetBody copies the strings it keeps.
Tileset tilesetFrom(std::string_view bytes)
{
    tinyxml2::XMLDocument doc;
    parse(doc, bytes, "tileset");
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "tileset") != 0)
        throw Failure{"this is no TSX tileset: its first element is not <tileset>"};
    Tileset t;
    readTilesetBody(*root, t);
    return t;
}

// ---- layer data

std::string trimmed(const char* text)
{
    // Missing text counts as empty, and blank text comes back empty too. A layer with such data
    // then yields no tiles and is refused by layerFrom as too short.
    std::string_view s = text ? text : "";
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// Splits at commas and trims each item, since Tiled breaks the line after each row. "1,2,\n3"
// gives 1, 2, 3. A comma at the very end is accepted, because the position then equals the text's
// size and the loop stops; an empty item in the middle, as in "1,,2", is refused. Too few items is
// left to layerFrom.
std::vector<std::uint32_t> csvGids(const XMLElement& data, std::size_t cells)
{
    std::vector<std::uint32_t> gids;
    gids.reserve(cells);
    const std::string text = trimmed(data.GetText());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        std::string_view item(text.data() + at, end - at);
        while (!item.empty() && std::strchr(" \t\r\n", item.front()))
            item.remove_prefix(1);
        while (!item.empty() && std::strchr(" \t\r\n", item.back()))
            item.remove_suffix(1);
        std::uint32_t gid = 0;
        // Parsed as unsigned 32 bits because flip bits make large numbers: 2147483649 is tile 1
        // with the top bit set. A minus sign or a value above 4294967295 fails.
        const auto [ptr, error] = std::from_chars(item.data(), item.data() + item.size(), gid);
        if (item.empty() || error != std::errc() || ptr != item.data() + item.size())
            throw Failure{elementName(data) + ": tile " + std::to_string(gids.size() + 1) +
                          " is \"" + std::string(item.substr(0, 20)) + "\", no tile id"};
        // Tested before the push, so the list never grows past the space reserved for it.
        if (gids.size() == cells)
            throw Failure{elementName(data) + " holds more tiles than its layer's " +
                          std::to_string(cells)};
        gids.push_back(gid);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return gids;
}

// Reads the form without encoding, one element per cell. A tile with no gid is an empty cell and
// becomes 0, which keeps the later cells in place.
std::vector<std::uint32_t> xmlGids(const XMLElement& data, std::size_t cells)
{
    std::vector<std::uint32_t> gids;
    for (const XMLElement* tile = data.FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        if (gids.size() == cells)
            throw Failure{elementName(data) + " holds more tiles than its layer's " +
                          std::to_string(cells)};
        gids.push_back(std::uint32_t(wholeAttribute(*tile, "gid", 0, 0xFFFFFFFFLL, 0)));
    }
    return gids;
}

// Collects six bits per digit and emits a byte whenever eight are held. For "AQ" the digits are 0
// and 16: after twelve bits the top eight give the byte 1 and four remain. Bits left over at the
// end are dropped, so padding may be absent, but a digit after "=" is refused. Blanks are skipped
// because the data is usually indented.
std::string base64Bytes(const XMLElement& data)
{
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* text = data.GetText();
    std::string out;
    unsigned bits = 0;
    int held = 0;
    bool ended = false;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (std::strchr(" \t\r\n", *c))
            continue;
        if (*c == '=') {
            ended = true;
            continue;
        }
        const auto digit = kDigits.find(*c);
        if (digit == std::string_view::npos || ended)
            throw Failure{elementName(data) + ": '" + std::string(1, *c) +
                          "' does not belong in base64"};
        // Old bits fall off the top of the unsigned value harmlessly: at most 13 are pending here,
        // and the mask below picks out one byte.
        bits = (bits << 6) | unsigned(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += char((bits >> held) & 0xFF);
        }
        if (out.size() > kMaxTmxBytes)
            throw Failure{elementName(data) + " is too large"};
    }
    return out;
}

// At most limit bytes are made, so a small layer cannot swell into a huge one.
std::string inflated(const XMLElement& data, const std::string& packed, bool gzip,
                     std::size_t limit)
{
    z_stream z{};
    // 15 is zlib's largest window; adding 16 makes it expect a gzip header and trailer instead of
    // zlib's own.
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK)
        throw Failure{"cannot unpack the layer: zlib would not start"};
    // The spare byte tells a full layer from an overfull one. For 12 cells the limit is 48 and the
    // buffer 49: a stream of 48 bytes ends with room left, while one of 52 fills all 49 without
    // ending and is reported as too many tiles.
    std::string out(limit + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // One call has to do it all: Z_STREAM_END comes back only when the stream is complete and its
    // checksum matches.
    const int status = inflate(&z, Z_FINISH);
    const std::size_t made = out.size() - z.avail_out;
    // Released before the checks below, so that their throws do not leak zlib's state.
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        if (made > limit)
            throw Failure{elementName(data) + " holds more tiles than its layer's " +
                          std::to_string(limit / 4)};
        throw Failure{elementName(data) + ": its " + (gzip ? "gzip" : "zlib") +
                      " data is damaged or cut short"};
    }
    out.resize(made);
    return out;
}

// Decodes the text, unpacks it when compressed, then reads four bytes per cell. A missing or empty
// compression attribute means the bytes are the gids themselves, and for those the size checks
// below are the only bound on the count.
std::vector<std::uint32_t> base64Gids(const XMLElement& data, std::size_t cells)
{
    std::string bytes = base64Bytes(data);
    const std::string compression = data.Attribute("compression") ? data.Attribute("compression") : "";
    if (compression == "zlib" || compression == "gzip")
        bytes = inflated(data, bytes, compression == "gzip", cells * 4);
    else if (compression == "zstd")
        throw Failure{elementName(data) + ": zstd layers are not read; save the map with zlib, "
                                          "gzip or no compression"};
    else if (!compression.empty())
        throw Failure{elementName(data) + ": compression \"" + compression + "\" is unknown"};
    if (bytes.size() % 4 != 0)
        throw Failure{elementName(data) + " holds " + std::to_string(bytes.size()) +
                      " bytes, no whole number of tiles"};
    if (bytes.size() / 4 > cells)
        throw Failure{elementName(data) + " holds more tiles than its layer's " +
                      std::to_string(cells)};
    std::vector<std::uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
        // Gids are stored low byte first, and building them by shifts gives the same result on any
        // machine. The bytes 01 00 00 80 become 0x80000001. Each byte is widened before its shift,
        // as shifting a plain int by 24 could reach the sign bit.
        gids[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                  std::uint32_t(b[3]) << 24;
    }
    return gids;
}

// On return gids holds exactly width x height entries, row by row, so callers can index it without
// further tests. The decoders refuse a surplus, and the check at the end refuses a shortage.
TileLayer layerFrom(const XMLElement& e)
{
    TileLayer layer;
    layer.id = int(wholeAttribute(e, "id", 0, 1LL << 30, 0));
    if (const char* name = e.Attribute("name"))
        layer.name = name;
    layer.width = int(wholeAttribute(e, "width", 1, kMaxMapSide));
    layer.height = int(wholeAttribute(e, "height", 1, kMaxMapSide));
    // Settled before the data is touched, since csvGids reserves this many entries and inflated
    // allocates four bytes for each.
    const std::size_t cells = std::size_t(layer.width) * std::size_t(layer.height);
    if ((long long)cells > kMaxMapCells)
        throw Failure{elementName(e) + " is " + std::to_string(layer.width) + " x " +
                      std::to_string(layer.height) + " tiles, more than " +
                      std::to_string(kMaxMapCells)};
    const XMLElement* data = e.FirstChildElement("data");
    if (!data)
        throw Failure{elementName(e) + " has no <data>"};
    if (data->FirstChildElement("chunk"))
        throw Failure{elementName(*data) + " is made of chunks, as an infinite map's: save "
                                           "the map as a fixed-size one"};
    const std::string encoding = data->Attribute("encoding") ? data->Attribute("encoding") : "";
    if (encoding == "csv")
        layer.gids = csvGids(*data, cells);
    else if (encoding == "base64")
        layer.gids = base64Gids(*data, cells);
    else if (encoding.empty())
        layer.gids = xmlGids(*data, cells);
    else
        throw Failure{elementName(*data) + ": encoding \"" + encoding + "\" is unknown"};
    if (layer.gids.size() < cells)
        throw Failure{elementName(e) + " holds " + std::to_string(layer.gids.size()) +
                      " tiles, fewer than its " + std::to_string(layer.width) + " x " +
                      std::to_string(layer.height) + " = " + std::to_string(cells)};
    return layer;
}

// The first tile layer, or the first of that name, in groups too.
const XMLElement* findLayer(const XMLElement& parent, const std::string& name)
{
    // Goes depth first in file order, so a layer inside an earlier group wins over a later one
    // outside it. A layer without a name is found only when no name is asked for. The pointer
    // belongs to the document.
    for (const XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "layer") == 0) {
            const char* n = e->Attribute("name");
            if (name.empty() || (n && name == n))
                return e;
        } else if (std::strcmp(e->Name(), "group") == 0) {
            if (const XMLElement* inner = findLayer(*e, name))
                return inner;
        }
    }
    return nullptr;
}

// Puts the objects of all object groups, nested ones too, into one list in file order. The group
// name kept is the first non-empty one met. An object's shape is not looked at; its position and
// size are taken as a box.
void readObjects(const XMLElement& parent, Map& map)
{
    for (const XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "group") == 0)
            readObjects(*e, map);
        if (std::strcmp(e->Name(), "objectgroup") != 0)
            continue;
        if (map.objectGroupName.empty() && e->Attribute("name"))
            map.objectGroupName = e->Attribute("name");
        for (const XMLElement* o = e->FirstChildElement("object"); o;
             o = o->NextSiblingElement("object")) {
            Object object;
            object.id = int(wholeAttribute(*o, "id", 0, 1LL << 30, 0));
            if (const char* name = o->Attribute("name"))
                object.name = name;
            object.x = numberAttribute(*o, "x");
            object.y = numberAttribute(*o, "y");
            object.width = numberAttribute(*o, "width");
            object.height = numberAttribute(*o, "height");
            object.properties = readProperties(*o);
            map.objects.push_back(std::move(object));
        }
    }
}

// Refuses kinds of map the rest cannot represent first, then reads tilesets, the layer and the
// objects. Only the chosen layer is decoded, so another layer in an unsupported encoding does not
// stop the map from being read.
Map mapFrom(std::string_view bytes, const ReadOptions& options)
{
    tinyxml2::XMLDocument doc;
    parse(doc, bytes, "map");
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "map") != 0)
        throw Failure{"this is no TMX map: its first element is not <map>"};
    const XMLElement& e = *root;
    if (wholeAttribute(e, "infinite", 0, 1, 0) == 1)
        throw Failure{elementName(e) + " is infinite: save it as a map of fixed size "
                                       "(Map > Map Properties, Infinite off)"};
    // A map that names no orientation is taken as orthogonal.
    if (const char* orientation = e.Attribute("orientation");
        orientation && std::strcmp(orientation, "orthogonal") != 0)
        throw Failure{elementName(e) + " is " + orientation + ", not orthogonal"};
    Map map;
    map.width = int(wholeAttribute(e, "width", 1, kMaxMapSide));
    map.height = int(wholeAttribute(e, "height", 1, kMaxMapSide));
    // Multiplied as long long so that the product cannot overflow int before it is compared.
    if ((long long)map.width * map.height > kMaxMapCells)
        throw Failure{elementName(e) + " is " + std::to_string(map.width) + " x " +
                      std::to_string(map.height) + " tiles, more than " +
                      std::to_string(kMaxMapCells)};
    map.tileWidth = int(wholeAttribute(e, "tilewidth", 0, kMaxMapSide, 0));
    map.tileHeight = int(wholeAttribute(e, "tileheight", 0, kMaxMapSide, 0));
    map.properties = readProperties(e);
    for (const XMLElement* t = e.FirstChildElement("tileset"); t;
         t = t->NextSiblingElement("tileset")) {
        // The upper bound keeps the first gid clear of the four flip bits in kFlipBits.
        const int firstGid = int(wholeAttribute(*t, "firstgid", 1, 0x0FFFFFFF));
        Tileset tileset;
        if (const char* source = t->Attribute("source")) {
            // The path is handed over just as the map writes it, so resolving it against the map's
            // folder is up to the callback. Having no callback ends in the same refusal as a file
            // that cannot be loaded.
            const std::optional<std::string> loaded =
                options.loadTileset ? options.loadTileset(source) : std::nullopt;
            if (!loaded)
                throw Failure{elementName(*t) + ": its tileset " + source +
                              " is missing or cannot be read"};
            try {
                tileset = tilesetFrom(*loaded);
            } catch (const Failure& f) {
                // The line number inside the message counts lines of the tileset's file, not of
                // the map, so the file has to be named.
                throw Failure{std::string("tileset ") + source + ": " + f.why};
            }
            tileset.source = source;
        } else {
            readTilesetBody(*t, tileset);
        }
        // Set after both branches because the external branch replaces the whole struct, and a
        // tileset's own file does not know which gid the map gave it.
        tileset.firstGid = firstGid;
        map.tilesets.push_back(std::move(tileset));
    }
    const XMLElement* layer = findLayer(e, options.layerName);
    if (!layer)
        throw Failure{options.layerName.empty()
                          ? std::string("the map has no tile layer")
                          : "the map has no tile layer named \"" + options.layerName + "\""};
    map.layer = layerFrom(*layer);
    // With equal sizes, a cell's index in the layer is also its index in the map.
    if (map.layer.width != map.width || map.layer.height != map.height)
        throw Failure{elementName(*layer) + " is " + std::to_string(map.layer.width) + " x " +
                      std::to_string(map.layer.height) + ", not the map's " +
                      std::to_string(map.width) + " x " + std::to_string(map.height)};
    readObjects(e, map);
    return map;
}

} // namespace

// The bytes need to live only for this call. Only Failure becomes a failed Result; other
// exceptions, such as running out of memory or one thrown by the tileset callback, pass on to the
// caller.
Result<Map> readMap(std::string_view bytes, const ReadOptions& options)
{
    try {
        return Result<Map>::success(mapFrom(bytes, options));
    } catch (const Failure& f) {
        return Result<Map>::failure(f.why);
    }
}

// Reads a tileset by itself, without a map, so firstGid keeps its default of 1 and source stays
// empty.
Result<Tileset> readTileset(std::string_view bytes)
{
    try {
        return Result<Tileset>::success(tilesetFrom(bytes));
    } catch (const Failure& f) {
        return Result<Tileset>::failure(f.why);
    }
}

} // namespace tarvo::tiled
