/*
 * Converts between the mapper's assembler files, numbered screens and a scheme that places them,
 * and Tiled maps that share one tileset of blocks. exportMap reads the screens, draws the block
 * sheet and builds each map in memory; importMap reads one map, turns its gids into block numbers
 * through blockCells, and writes either one screen or a whole scheme. Both directions rest on a
 * tile's id being its block number, its gid being that plus the tileset's first gid. The
 * properties that the export writes are what the import later uses to recognise the tileset, the
 * screen or the scheme. Sets of files go out through writeWholeFolder after the checks, a single
 * screen through the atomic writer.
 */
#include "tiled/tiled_maps.h"

#include "core/blocks/map_names.h"
#include "core/sheets/true_map_png.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/mapper_source.h"
#include "core/mapper/screen_layout.h"
#include "png/png_writer.h"
#include "tiled/folder_writer.h"
#include "tiled/tmx_reader.h"
#include "tiled/tmx_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace tarvo::tiled {

// An empty string means the size fits. The sides are tested before their product, so the
// multiplication sees small numbers.
std::string screenSizeProblem(ScreenSize size)
{
    if (size.width < 1 || size.width > kMaxLayoutWidth || size.height < 1 ||
        size.height > kMaxLayoutHeight || size.width * size.height > kCellViews)
        return "a screen of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
               " blocks does not fit the mapper: at most " + std::to_string(kMaxLayoutWidth) +
               " across, " + std::to_string(kMaxLayoutHeight) + " down and " +
               std::to_string(kCellViews) + " cells";
    return {};
}

// Takes one to three digits on each side of a single x, so std::stoi can neither fail nor
// overflow: "16x10" gives 16 and 10, while "x10", "16x" and "16x10x2" give nothing. "0x5" passes
// here; the limits are screenSizeProblem's to check.
std::optional<ScreenSize> screenSizeFromText(const std::string& text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 3 ||
        text.size() - x - 1 > 3 ||
        text.find_first_not_of("0123456789xX") != std::string::npos ||
        text.find_first_of("xX", x + 1) != std::string::npos)
        return std::nullopt;
    return ScreenSize{std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

// Must keep the shape isScreenMapName tests for, or a later export would refuse the folder this
// one wrote.
std::string screenMapName(int n)
{
    return "pant" + fileNumber(n) + ".tmx";
}

namespace {

// ---- shared

std::string folderOf(const std::string& path)
{
    // "maps/a.tmx" gives maps, "a.tmx" gives . and "/a.tmx" gives /, so the result can always be
    // put before a slash and a name.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path)
{
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0: the whole text is the name.
    return path.substr(path.find_last_of('/') + 1);
}

std::string stemOf(const std::string& path)
{
    std::string base = baseName(path);
    // Cuts the last extension: "a.b.tmx" gives a.b. A dot in first place is part of the name, so
    // ".tmx" stays whole.
    const auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// The path is passed on when the failing call named one; the other refusals carry theirs in the
// text.
JobOutcome refused(std::string error, std::string path = {})
{
    JobOutcome outcome;
    outcome.error = std::move(error);
    outcome.path = std::move(path);
    return outcome;
}

// The length is tested first so that the fixed positions exist. importMap lets a folder be
// replaced on the strength of this test, so loosening it would let more files be removed.
bool isScreenDataName(const std::string& name)
{
    return name.size() == 10 && name.compare(0, 3, "map") == 0 &&
           name.compare(6, 4, ".asm") == 0 &&
           std::all_of(name.begin() + 3, name.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

// Serves twice in exportMap: it reserves these names for screens, and it tells an earlier export's
// files from foreign ones.
bool isScreenMapName(const std::string& name)
{
    return name.size() == 11 && name.compare(0, 4, "pant") == 0 &&
           name.compare(7, 4, ".tmx") == 0 &&
           std::all_of(name.begin() + 4, name.begin() + 7, [](char c) { return c >= '0' && c <= '9'; });
}

// ---- export

// A screen file's values, all of them, each a block 0..255; or why not.
Result<std::vector<int>> screenValues(const std::string& path, std::string_view bytes,
                                      ScreenSize size)
{
    using Out = Result<std::vector<int>>;
    FieldReader fields{decodeText(bytes)};
    std::vector<int> values;
    // The label "mapa005  db " stands before the first value, as the mapper reads it.
    constexpr std::size_t kLabelChars = 12;
    while (const std::optional<std::string> field = fields.next()) {
        // An empty last field, as a trailing separator leaves, ends the list. When no value came
        // before it, it is checked like any other field.
        if (fields.atEnd() && field->empty() && !values.empty())
            break;
        // A number up to 255 has at most 3 characters, so a longer field is taken to carry the
        // label and loses its first 12: "mapa005  db 17" leaves 17. A field of 4 to 12 characters
        // leaves an empty text.
        const std::string text =
            field->size() > 3 ? (field->size() > kLabelChars ? field->substr(kLabelChars) : "")
                              : *field;
        const std::optional<int> value = mapNumberFromText(text);
        if (!value || !isCollectedNumber(*value))
            return Out::failure(path + ": value " + std::to_string(values.size() + 1) + " «" +
                                   text.substr(0, 20) + "» is no block number 0 to 255");
        values.push_back(*value);
        // Stops one value past kScreenCells, so an overlong file is not collected to its end; the
        // count in the message below is then the count so far.
        if (values.size() > std::size_t(kScreenCells))
            break;
    }
    // The file holds no width or height of its own, so the count is the one check against the size
    // asked for.
    const std::size_t wanted = std::size_t(size.width) * std::size_t(size.height);
    if (values.size() != wanted)
        return Out::failure(path + ": holds " + std::to_string(values.size()) +
                               " values, not the " + std::to_string(wanted) + " of a " +
                               std::to_string(size.width) + " x " + std::to_string(size.height) +
                               " screen (give its size with --size WxH)");
    return Out::success(std::move(values));
}

Tileset blockTileset(const std::string& stem, const TrueBlockSet& blocks)
{
    Tileset t;
    t.name = stem;
    t.tileWidth = blocks.tileWidth;
    t.tileHeight = blocks.tileHeight;
    // Counts all block numbers, drawn or not, so that a tile's id can be the block number itself.
    t.tileCount = kMapNumberCount;
    t.columns = kBlockSheetColumns;
    t.imageSource = stem + ".png";
    t.imageWidth = kBlockSheetColumns * blocks.tileWidth;
    // The division comes first and drops a remainder: the columns must divide the block count, or
    // the last row would be missing from the height.
    t.imageHeight = kMapNumberCount / kBlockSheetColumns * blocks.tileHeight;
    // The mark that chosenTileset looks for when the map comes back.
    t.properties = {{kTilesetProperty, "", kTilesetPropertyValue}};
    return t;
}

Map mapOf(const std::string& stem, int width, int height, const TrueBlockSet& blocks)
{
    Map map;
    map.width = width;
    map.height = height;
    map.tileWidth = blocks.tileWidth;
    map.tileHeight = blocks.tileHeight;
    Tileset ref;
    // Gid 0 means no tile in a Tiled map, so the tiles start at 1 and block b is gid b + 1. The
    // exporters below add that 1 by hand and must change with this line.
    ref.firstGid = 1;
    ref.source = stem + ".tsx";
    map.tilesets.push_back(ref);
    map.layer.id = 1;
    map.layer.name = kBlockLayerName;
    map.layer.width = width;
    map.layer.height = height;
    // Starts with no tile anywhere; callers overwrite the cells they have blocks for.
    map.layer.gids.assign(std::size_t(width) * std::size_t(height), 0);
    return map;
}

} // namespace

// Gathers and encodes all files in memory first. Each refusal above writeWholeFolder therefore
// returns with the output folder untouched, while warnings are collected and do not stop the
// export.
JobOutcome exportMap(const ExportSettings& settings)
{
    const ScreenSize size = settings.size;
    if (const std::string problem = screenSizeProblem(size); !problem.empty())
        return refused(problem);
    const std::string stem = stemOf(settings.output);
    // The stem names the scheme's map, the tileset and its image. With pant005 as the stem, the
    // scheme's map and screen 5 would want the same file name.
    if (stem.empty() || isScreenMapName(stem + ".tmx"))
        return refused(settings.output + ": the scheme's map needs a name of its own, not " +
                       baseName(settings.output));
    const MapFolderPaths& folders = settings.folders;
    JobOutcome outcome;

    std::map<int, std::vector<int>> screens;
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::string path = folders.file(MapFolder::Assembler, screenDataName(n));
        // A number with no file to read leaves no entry in screens; the loops below treat that as
        // a screen without tiles.
        const std::optional<std::string> bytes = readMapperSource(path);
        if (!bytes)
            continue;
        Result<std::vector<int>> values = screenValues(path, *bytes, size);
        if (!values.ok())
            return refused(values.error);
        screens.emplace(n, std::move(*values.value));
    }
    const std::string schemePath = folders.file(MapFolder::Assembler, kSchemeFileName);
    // Starts from an empty scheme, and read.scheme is used further down even when the file was not
    // opened: the scheme's map is then written with no objects.
    const SchemeRead read = recuperar_esquema(folders, MapScheme{});
    if (!read.opened)
        outcome.warnings.push_back(schemePath +
                                   ": warning: missing or unreadable; the scheme's map is empty");
    else if (const MapperResult check = checkScheme(read.scheme); !check.ok())
        return refused(schemePath + ": " + check.error);
    // Either half is enough: screens without a scheme, or a scheme without screens.
    if (screens.empty() && !read.opened)
        return refused(folders.prefix(MapFolder::Assembler) +
                       ": no screen file (mapNNN.asm) and no esquema.asm: nothing to export");

    TrueBlockSet blocks = readTrueBlocks(folders, settings.pens);
    for (const std::string& w : blocks.warnings)
        outcome.warnings.push_back("warning: " + w);
    for (const SkippedSource& s : blocks.skipped)
        outcome.warnings.push_back(s.path + ": warning: " + s.why);
    // A size of 0 would make the tileset's image and the objects' coordinates meaningless, so the
    // export stops before they are computed.
    if (blocks.tileWidth == 0 || blocks.tileHeight == 0)
        return refused(folders.prefix(MapFolder::Assembler) +
                       ": no block drawn (bloqNNN.asm and the subbNNN.asm they name): nothing "
                       "for the tiles to show");
    for (const auto& [n, cells] : screens)
        for (std::size_t k = 0; k < cells.size(); ++k)
            if (!blocks.block(cells[k])) {
                outcome.warnings.push_back(
                    folders.file(MapFolder::Assembler, screenDataName(n)) + ": warning: block " +
                    std::to_string(cells[k]) + " (cell " + std::to_string(k) +
                    ") has no block file; its tile is empty");
                // One warning for each screen: the first missing block is named and the rest of
                // that screen is passed over.
                break;
            }

    const Result<IndexedPicture> sheet = truePng(blockSheet(blocks), 1, "the tileset");
    if (!sheet.ok())
        return refused(settings.output + ": " + sheet.error);
    const Result<std::string> sheetBytes = pngFileBytes(*sheet.value);
    if (!sheetBytes.ok())
        return refused(settings.output + ": " + sheetBytes.error);

    // The order of this list is also the order of the names reported in outcome.written.
    std::vector<FolderFile> files;
    files.push_back({stem + ".tsx", tilesetText(blockTileset(stem, blocks))});
    files.push_back({stem + ".png", *sheetBytes.value});
    for (const auto& [n, cells] : screens) {
        Map map = mapOf(stem, size.width, size.height, blocks);
        // Lets importMap know the screen's number without being told.
        map.properties = {{kScreenProperty, "int", std::to_string(n)}};
        // Cells run row by row in both lists, so k serves for both. Block 0 becomes gid 1 and
        // block 255 gid 256.
        for (std::size_t k = 0; k < cells.size(); ++k)
            map.layer.gids[k] = std::uint32_t(cells[k] + 1);
        files.push_back({screenMapName(n), mapText(map)});
    }
    // One map large enough for all the scheme's places: screens of 4 x 3 blocks make it 80 x 27.
    Map scheme = mapOf(stem, kSchemeColumns * size.width, kSchemeRows * size.height, blocks);
    const Result<std::string> schemeLine = schemeFileText(read.scheme);
    std::string line = schemeLine.ok() ? *schemeLine.value : "";
    // The property holds the scheme's line alone, without the line end that closes it in the file.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // importMap falls back on the scheme's line when no object gives a screen number. It does not
    // read alto and ancho: it takes the size from its settings or divides the map by 20 x 9.
    scheme.properties = {{"alto", "int", std::to_string(size.height)},
                         {"ancho", "int", std::to_string(size.width)},
                         {kSchemeProperty, "", line}};
    scheme.objectGroupName = kScreenGroupName;
    for (int i = 0; i < kSchemeCells; ++i) {
        // A place without a screen number gets no object, and its cells keep gid 0.
        const std::optional<int> n = schemeCellScreen(read.scheme.cells[std::size_t(i)]);
        if (!n)
            continue;
        const int column = i % kSchemeColumns;
        const int row = i / kSchemeColumns;
        Object object;
        // Ids count the objects made so far, not the places, so they run from 1 without gaps.
        object.id = int(scheme.objects.size()) + 1;
        object.name = "pant" + fileNumber(*n);
        // Objects are placed in pixels, not blocks. With screens of 4 x 3 blocks and tiles of 8 x
        // 16, column 2 starts at x = 64 and row 1 at y = 48. importMap divides by the same sizes
        // to find the place again.
        object.x = double(column * size.width * blocks.tileWidth);
        object.y = double(row * size.height * blocks.tileHeight);
        object.width = double(size.width * blocks.tileWidth);
        object.height = double(size.height * blocks.tileHeight);
        object.properties = {{kScreenProperty, "int", std::to_string(*n)}};
        scheme.objects.push_back(std::move(object));
        // A scheme may name a screen that has no file. Its object still stands, so the number
        // survives an import even though no tiles are drawn there.
        const auto found = screens.find(*n);
        if (found == screens.end())
            continue;
        for (std::size_t k = 0; k < found->second.size(); ++k) {
            // Moves cell k of the screen into the large layer. With 4 x 3 screens, cell 5 at
            // column 2, row 1 lands at x = 8 + 1 and y = 3 + 1, which is index 4 * 80 + 9 = 329.
            const std::size_t x = std::size_t(column * size.width) + k % std::size_t(size.width);
            const std::size_t y = std::size_t(row * size.height) + k / std::size_t(size.width);
            scheme.layer.gids[y * std::size_t(scheme.width) + x] =
                std::uint32_t(found->second[k] + 1);
        }
    }
    files.push_back({stem + ".tmx", mapText(scheme)});

    const std::string folder = folderOf(settings.output);
    const FolderWriteResult written =
        writeWholeFolder(folder, files, [&stem](const std::string& name) {
            // Decides what may already be in the folder. Screen maps of any number pass, so those
            // of screens that are gone disappear with the old content; files made under another
            // stem are foreign and stop the export.
            return isScreenMapName(name) || name == stem + ".tmx" || name == stem + ".tsx" ||
                   name == stem + ".png";
        });
    if (!written.ok())
        return refused(written.error, written.path);
    outcome.done = true;
    outcome.folder = folder;
    outcome.replaced = written.replaced;
    for (const FolderFile& f : files)
        outcome.written.push_back(f.name);
    return outcome;
}

// ---- import

namespace {

struct Cells
{
    int width = 0;
    int height = 0;
    // Row by row, as in the layer it comes from.
    std::vector<int> blocks; // -1: no tile
    // Does no range check: callers must keep x and y inside the map.
    int at(int x, int y) const { return blocks[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

std::string cellName(const Map& map, int x, int y)
{
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") of the layer \"" +
           map.layer.name + "\"";
}

// The tileset whose tile ids are block numbers, or why none is.
Result<const Tileset*> chosenTileset(const Map& map, bool anyTileset)
{
    // The first marked tileset wins wherever it stands in the list. The result points into
    // map.tilesets, so the map must outlive it and the list must not change.
    for (const Tileset& t : map.tilesets)
        if (const std::string* mark = findProperty(t.properties, kTilesetProperty);
            mark && *mark == kTilesetPropertyValue)
            return Result<const Tileset*>::success(&t);
    if (map.tilesets.empty())
        return Result<const Tileset*>::failure("the map has no tileset");
    // The tile ids of an unmarked tileset need not be block numbers, so taking the first one has
    // to be asked for.
    if (!anyTileset)
        return Result<const Tileset*>::failure(
            "the map's tilesets are none of TARVO's (" +
            (map.tilesets.front().source.empty() ? map.tilesets.front().name
                                                 : map.tilesets.front().source) +
            " has no property tarvo = bloques): give --any-tileset to read its tile ids as "
            "block numbers");
    return Result<const Tileset*>::success(&map.tilesets.front());
}

Result<Cells> blockCells(const Map& map, bool anyTileset)
{
    using Out = Result<Cells>;
    const Result<const Tileset*> chosen = chosenTileset(map, anyTileset);
    if (!chosen.ok())
        return Out::failure(chosen.error);
    const Tileset& blocks = **chosen.value;
    Cells cells;
    cells.width = map.width;
    cells.height = map.height;
    cells.blocks.assign(map.layer.gids.size(), -1);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const std::size_t k = std::size_t(y) * std::size_t(map.width) + std::size_t(x);
            const std::uint32_t gid = map.layer.gids[k];
            // The cell keeps its -1. Whether a gap is allowed is decided later: screenAt refuses
            // it inside a screen, while a wholly empty place of a scheme passes.
            if (gid == 0)
                continue;
            // Tested before the owner is sought: the flags sit in the gid's high bits, so a
            // flipped tile would look like a huge number belonging to the last tileset.
            if (gid & kFlipBits)
                return Out::failure(cellName(map, x, y) +
                                       " is flipped or rotated: a CPC block cannot be flipped "
                                       "when the program runs; draw the block turned instead");
            // The owner is the tileset with the highest first gid not above this one. With first
            // gids 1 and 257, gid 256 belongs to the first and gid 300 to the second.
            const Tileset* owner = nullptr;
            for (const Tileset& t : map.tilesets)
                if (std::uint32_t(t.firstGid) <= gid && (!owner || t.firstGid > owner->firstGid))
                    owner = &t;
            // Compares addresses, which works because both pointers come from the same
            // map.tilesets.
            if (owner != &blocks)
                return Out::failure(
                    cellName(map, x, y) + " holds a tile of " +
                    (owner ? "the tileset " + (owner->source.empty() ? owner->name : owner->source)
                           : std::string("no tileset")) +
                    ", not of the blocks' tileset");
            // Cannot wrap below 0, because the owner's first gid is known not to exceed gid. With
            // a first gid of 1, gid 18 is block 17.
            const std::uint32_t id = gid - std::uint32_t(blocks.firstGid);
            if (id > std::uint32_t(kLastMapNumber))
                return Out::failure(cellName(map, x, y) + " holds tile " + std::to_string(id) +
                                       ": blocks go from 0 to 255");
            cells.blocks[k] = int(id);
        }
    return Out::success(std::move(cells));
}

// One screen's cells from the layer's rectangle; every cell must hold a block.
Result<MapScreen> screenAt(const Map& map, const Cells& cells, int left, int top, ScreenSize size)
{
    // The rectangle must lie inside the map; the callers see to that. Cells past width * height
    // keep what a new MapScreen holds.
    MapScreen screen;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const int block = cells.at(left + x, top + y);
            if (block < 0)
                return Result<MapScreen>::failure(
                    cellName(map, left + x, top + y) +
                    " has no tile: every cell of a screen holds a block");
            // The row step is the screen's own width, so a small screen fills the first cells
            // without gaps.
            screen.cells[std::size_t(y * size.width + x)] = std::int16_t(block);
        }
    return Result<MapScreen>::success(screen);
}

// Reads the map's property, the objects' property and the scheme's line by the same rule as the
// scheme's own cells, so that they all accept the same texts.
std::optional<int> screenNumberText(const std::string& text)
{
    const std::optional<int> n = schemeCellScreen(text);
    return n;
}

// With a prefix the file name is glued straight onto it, so "out/a_" puts the file in out with a_
// before its name. Without one, output is a folder, made if missing. Unlike a scheme's import,
// this leaves the other files of the folder in place.
JobOutcome writeOneScreen(const ImportSettings& settings, int number, const MapScreen& screen,
                          ScreenSize size)
{
    const std::string name = screenDataName(number);
    std::string path;
    std::string folder;
    if (settings.screenPrefix) {
        path = *settings.screenPrefix + name;
        folder = folderOf(path);
    } else {
        struct stat st
        {
        };
        if (::stat(settings.output.c_str(), &st) != 0) {
            // Makes the last folder of the path; a missing parent is an error here.
            if (::mkdir(settings.output.c_str(), 0777) != 0)
                return refused("cannot make the folder " + settings.output + ": " +
                               std::strerror(errno));
        } else if (!S_ISDIR(st.st_mode)) {
            return refused(settings.output + ": is not a folder");
        }
        path = settings.output + (settings.output.back() == '/' ? "" : "/") + name;
        folder = settings.output;
    }
    const Result<void> written = writeFileAtomically(path, screenFileText(number, screen, size));
    if (!written.ok())
        return refused(written.error, written.path);
    JobOutcome outcome;
    outcome.done = true;
    outcome.folder = std::move(folder);
    outcome.written.push_back(name);
    return outcome;
}

} // namespace

// Works in stages: read the map, turn it into block numbers, settle whether it is a screen or a
// scheme, then build the files. Writing comes last, so a map refused by these checks changes no
// file.
JobOutcome importMap(const ImportSettings& settings)
{
    if (settings.screen && settings.scheme)
        return refused("give one screen or the scheme, not both");
    const FileRead file = readFile(settings.input, kMaxTmxBytes);
    if (!file.ok())
        return refused(settings.input + ": " + file.error);
    ReadOptions options;
    options.layerName = settings.layer;
    const std::string folder = folderOf(settings.input);
    // A tileset's source is relative to the map's own folder, not to the working one; an absolute
    // path is used as it is. The function refers to folder, which must live until readMap is done.
    options.loadTileset = [&folder](const std::string& source) -> std::optional<std::string> {
        const std::string path = !source.empty() && source.front() == '/' ? source
                                                                          : folder + "/" + source;
        return readFileBytes(path, kMaxTmxBytes);
    };
    const Result<Map> read = readMap(*file.value, options);
    if (!read.ok())
        return refused(settings.input + ": " + read.error);
    const Map& map = *read.value;
    const Result<Cells> cells = blockCells(map, settings.anyTileset);
    if (!cells.ok())
        return refused(settings.input + ": " + cells.error);

    // What the caller asks for goes before what the map says of itself. Failing that, a screen
    // property decides first, then a scheme property or the presence of any object.
    std::optional<int> screen = settings.screen;
    bool scheme = settings.scheme;
    if (!screen && !scheme) {
        if (const std::string* n = findProperty(map.properties, kScreenProperty)) {
            screen = screenNumberText(*n);
            if (!screen)
                return refused(settings.input + ": the map's property pantalla «" + *n +
                               "» is no screen number 0 to 255");
        } else if (findProperty(map.properties, kSchemeProperty) || !map.objects.empty()) {
            scheme = true;
        } else {
            return refused(settings.input + ": the map says neither which screen it is nor that "
                                            "it is a scheme: give --screen N or --scheme");
        }
    }

    // The whole map is the screen here, so its size is the screen's; a size in the settings serves
    // as a check and cannot cut out a part.
    if (screen) {
        if (!isCollectedNumber(*screen))
            return refused("the screen number must be 0 to 255");
        const ScreenSize size{map.width, map.height};
        if (settings.size && *settings.size != size)
            return refused(settings.input + ": the map is " + std::to_string(map.width) + " x " +
                           std::to_string(map.height) + " blocks, not the size given");
        if (const std::string problem = screenSizeProblem(size); !problem.empty())
            return refused(settings.input + ": " + problem);
        const Result<MapScreen> one = screenAt(map, *cells.value, 0, 0, size);
        if (!one.ok())
            return refused(settings.input + ": " + one.error);
        return writeOneScreen(settings, *screen, *one.value, size);
    }

    // The scheme: places of W x H blocks, 20 across and 9 down at most.
    ScreenSize size{};
    // Given the screens' size, the map may hold fewer places than the scheme: 12 x 6 blocks with
    // screens of 4 x 3 are 3 columns and 2 rows.
    if (settings.size) {
        size = *settings.size;
        if (map.width % size.width != 0 || map.height % size.height != 0 ||
            map.width > kSchemeColumns * size.width || map.height > kSchemeRows * size.height)
            return refused(settings.input + ": the map is " + std::to_string(map.width) + " x " +
                           std::to_string(map.height) + " blocks, which is no whole number of " +
                           std::to_string(size.width) + " x " + std::to_string(size.height) +
                           " screens within the scheme's 20 x 9");
    } else {
        // Without a size, the map has to span the full scheme for the division to give it: 80 x 27
        // blocks mean screens of 4 x 3.
        if (map.width % kSchemeColumns != 0 || map.height % kSchemeRows != 0)
            return refused(settings.input + ": the map is " + std::to_string(map.width) + " x " +
                           std::to_string(map.height) +
                           " blocks, not 20 x 9 screens: give the screens' size with --size WxH");
        size = {map.width / kSchemeColumns, map.height / kSchemeRows};
    }
    if (const std::string problem = screenSizeProblem(size); !problem.empty())
        return refused(settings.input + ": " + problem);
    const int columns = map.width / size.width;
    const int rows = map.height / size.height;

    // Each place's screen number: the objects', else the scheme line's, else in order.
    std::array<std::optional<int>, kSchemeCells> numbers{};
    // Set as soon as an object or the scheme's line gives numbers. A place with tiles but no
    // number is then refused; while it is false, such places are numbered in order.
    bool numbered = false;
    // The lower bound of 1 keeps the divisions below from dividing by 0 when the map gives no tile
    // size.
    const double placeWidth = double(size.width) * std::max(map.tileWidth, 1);
    const double placeHeight = double(size.height) * std::max(map.tileHeight, 1);
    for (const Object& o : map.objects) {
        const std::string* n = findProperty(o.properties, kScreenProperty);
        // Objects without the property are notes to the import and are passed over.
        if (!n)
            continue;
        const std::optional<int> number = screenNumberText(*n);
        const std::string what = "the object " + (o.name.empty() ? std::to_string(o.id) : o.name);
        if (!number)
            return refused(settings.input + ": " + what + ": its property pantalla «" + *n +
                           "» is no screen number 0 to 255");
        // The object's centre picks the place, so one dragged a little off its grid still counts:
        // x = 60 and width 32 with places 32 wide give 76 / 32, column 2. floor, not a plain cast,
        // so that a centre just left of the map gives -1 and is refused instead of falling into
        // column 0.
        const int column = int(std::floor((o.x + o.width / 2) / placeWidth));
        const int row = int(std::floor((o.y + o.height / 2) / placeHeight));
        if (column < 0 || row < 0 || column >= columns || row >= rows)
            return refused(settings.input + ": " + what + " lies outside the map's screens");
        // The step is the scheme's 20 columns even when the map has fewer, so an index means the
        // same place here, in the scheme's line and in the result.
        auto& slot = numbers[std::size_t(row * kSchemeColumns + column)];
        // Two objects on one place are accepted when they name the same screen.
        if (slot && *slot != *number)
            return refused(settings.input + ": " + what + " names screen " + *n +
                           " where another object names screen " + std::to_string(*slot));
        slot = number;
        numbered = true;
    }
    // Objects win over the line, since moving them in Tiled does not change the property the
    // export left.
    if (!numbered)
        if (const std::string* line = findProperty(map.properties, kSchemeProperty)) {
            FieldReader fields{*line};
            for (int i = 0; i < kSchemeCells; ++i) {
                const std::optional<std::string> item = fields.next();
                // A line with fewer items leaves the remaining places without a number.
                if (!item)
                    break;
                if (*item == kEmptyPlace)
                    continue;
                const std::optional<int> number = screenNumberText(*item);
                if (!number)
                    return refused(settings.input + ": the map's property esquema: place " +
                                   std::to_string(i) + " «" + item->substr(0, 20) +
                                   "» is neither - nor a screen number 0 to 255");
                numbers[std::size_t(i)] = number;
            }
            numbered = true;
        }

    MapScheme result;
    std::map<int, MapScreen> screens;
    // Remembers where each screen was first seen, for the message when a second place disagrees.
    std::map<int, std::string> firstPlace;
    int next = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int i = row * kSchemeColumns + column;
            bool anyTile = false;
            // Both loops stop at the first tile. One tile makes the place a screen, and screenAt
            // then demands that all its cells be filled.
            for (int y = 0; y < size.height && !anyTile; ++y)
                for (int x = 0; x < size.width && !anyTile; ++x)
                    anyTile = cells.value->at(column * size.width + x, row * size.height + y) >= 0;
            std::optional<int> number = numbers[std::size_t(i)];
            const std::string place =
                "the screen place (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            if (anyTile && !number) {
                if (numbered)
                    return refused(settings.input + ": " + place +
                                   " holds tiles but no screen number: give it an object with "
                                   "the property pantalla");
                // Takes the lowest number not yet used. The number given is stored in screens
                // further down, which is what moves the next search past it.
                while (next <= kLastMapNumber && screens.count(next))
                    ++next;
                if (next > kLastMapNumber)
                    return refused(settings.input + ": more than 256 screens");
                number = next;
            }
            // Neither tiles nor a number: the place keeps what a new MapScheme holds.
            if (!number)
                continue;
            result.cells[std::size_t(i)] = std::to_string(*number);
            // A number without tiles is kept in the scheme, but this place adds no screen file for
            // it.
            if (!anyTile)
                continue;
            const Result<MapScreen> one =
                screenAt(map, *cells.value, column * size.width, row * size.height, size);
            if (!one.ok())
                return refused(settings.input + ": " + one.error);
            // emplace keeps the first copy. A screen may stand at several places, as a scheme
            // allows, provided that its blocks are the same at each.
            const auto [at, added] = screens.emplace(*number, *one.value);
            if (added)
                firstPlace.emplace(*number, place);
            else if (!(at->second == *one.value))
                return refused(settings.input + ": screen " + std::to_string(*number) +
                               " stands at " + firstPlace[*number] + " and at " + place +
                               " with other blocks: one screen file holds one screen");
        }

    const Result<std::string> schemeText = schemeFileText(result);
    if (!schemeText.ok())
        return refused(schemeText.error);
    std::vector<FolderFile> files;
    // The map is ordered, so the files come out by rising screen number whatever their places.
    for (const auto& [n, one] : screens)
        files.push_back({screenDataName(n), screenFileText(n, one, size)});
    files.push_back({std::string(kSchemeFileName), *schemeText.value});
    // The folder's content is replaced whole: screens of an earlier import that this map no longer
    // holds are removed, and a file of another kind stops the import.
    const FolderWriteResult written =
        writeWholeFolder(settings.output, files, [](const std::string& name) {
            return isScreenDataName(name) || name == kSchemeFileName;
        });
    if (!written.ok())
        return refused(written.error, written.path);
    JobOutcome outcome;
    outcome.done = true;
    outcome.folder = settings.output;
    outcome.replaced = written.replaced;
    for (const FolderFile& f : files)
        outcome.written.push_back(f.name);
    return outcome;
}

} // namespace tarvo::tiled
