// tarvo-convert png: a sprite file, a bank, a screen or a map's whole scheme as an indexed
// PNG picture of the CPC colours, which the import takes back pen for pen.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "cli/map_options.h"
#include "cli/picture_input.h"
#include "cli/screen_input.h"
#include "core/bank/bank_file.h"
#include "core/blocks/map_names.h"
#include "core/files/message_text.h"
#include "core/files/name_ending.h"
#include "core/files/tarvo_config.h"
#include "core/formats/file_formats.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/screen_picture.h"
#include "core/sheets/png_sheets.h"
#include "core/sheets/screen_png.h"
#include "core/sheets/true_map_png.h"
#include "png/png_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace tarvo::cli {

namespace {

// The block pictures of the image folder, each read once, as the mapper reads them: a
// missing file or one that holds no picture shows nothing.
class BlockPictures
{
public:
    // Only a reference to folders is kept, so the folders must outlive this object and must not be
    // a temporary.
    explicit BlockPictures(const MapFolderPaths& folders) : m_folders(folders) {}

    // Looks block up in the cache and reads its file on the first request only. The pointer
    // returned belongs to the cache: it stays valid as long as this object lives, because
    // inserting into a std::map does not move the elements already there. A null pointer means
    // that there is no picture to draw.
    const Picture* operator()(int block) const
    {
        auto found = m_pictures.find(block);
        if (found == m_pictures.end()) {
            PictureRead read =
                readPictureInput(m_folders.file(MapFolder::Images, blockPictureName(block)));
            std::optional<Picture> picture;
            if (read.ok())
                picture = std::move(read.value);
            // A failed read is stored too, as an empty optional. Without that, a missing picture
            // used in many cells would be looked for on disk again at each one.
            found = m_pictures.emplace(block, std::move(picture)).first;
        }
        // Two levels are undone here: the map's entry always exists by now, while the optional
        // inside it may be empty.
        return found->second ? &*found->second : nullptr;
    }

    // The pictures missing from screen's 45 cells, each block once, as file names.
    std::vector<std::string> missing(const MapScreen& screen) const
    {
        // Names come out in the order in which their blocks first appear on the screen. Going
        // through operator() also fills the cache, so drawing the same screen afterwards needs no
        // second read.
        std::vector<std::string> names;
        std::set<int> seen;
        for (int k = 0; k < kPictureCells; ++k) {
            const int block = screen.cells[std::size_t(k)];
            // The insertion into seen happens only for a block without a picture, and its second
            // member is true the first time alone: cells 7, 7, 3 with both missing give two names,
            // not three.
            if (!(*this)(block) && seen.insert(block).second)
                names.push_back(m_folders.file(MapFolder::Images, blockPictureName(block)));
        }
        return names;
    }

private:
    const MapFolderPaths& m_folders;
    // Mutable because looking up a picture is const for the callers but may add to the cache.
    mutable std::map<int, std::optional<Picture>> m_pictures;
};

// "a, b, c" of at most a few names, and how many more.
std::string someNames(const std::vector<std::string>& names)
{
    // With 10 names, the first 8 are listed and " and 2 more" follows; with exactly 8, nothing is
    // added. This keeps a warning readable when a whole folder is missing.
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > kShown)
        text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

// A screen's W x H cells as the mapper reads them, or nothing without its file.
std::optional<std::vector<int>> screenCells(const MapFolderPaths& folders, int number,
                                            ScreenSize size)
{
    // The number of cells asked for is the product of the sides, 45 for 9 x 5, and the same number
    // is copied out below. The size must therefore not exceed what MapScreen's cells can hold.
    const ScreenRead read = readScreen(folders, number, MapScreen{}, size.width * size.height);
    if (!read.opened)
        return std::nullopt;
    return std::vector<int>(read.screen.cells.begin(),
                            read.screen.cells.begin() + size.width * size.height);
}

// A screen or the scheme in true pixels, each block from its sub-blocks' bytes. A failure
// without a message has been told already.
Result<IndexedPicture> truePixelsPng(const MapFolderPaths& folders, std::optional<int> number,
                                     ScreenSize size, const PenColours& pens, int scale,
                                     const Io& io)
{
    using Out = Result<IndexedPicture>;
    // What is drawn is read first: without it, the blocks do not matter.
    std::map<int, std::optional<std::vector<int>>> screens;
    // Stays empty when a single screen is drawn; only the scheme branch fills it and only the last
    // return uses it.
    MapScheme scheme;
    if (number) {
        screens[*number] = screenCells(folders, *number, size);
        if (!screens[*number]) {
            fileError(io, folders.file(MapFolder::Assembler, screenDataName(*number)),
                      "is missing or cannot be read");
            // The empty message tells runPng that the error has been printed, so it returns the
            // file error without printing a second one.
            return Out::failure("");
        }
    } else {
        const SchemeRead read = recuperar_esquema(folders, MapScheme{});
        if (!read.opened) {
            fileError(io, folders.file(MapFolder::Assembler, kSchemeFileName),
                      "is missing or cannot be read");
            return Out::failure("");
        }
        scheme = read.scheme;
        // Each screen is read once however many places of the scheme name it. One that cannot be
        // read is stored as an empty optional, which also stops a second attempt and lets the loop
        // below warn about it.
        for (const std::string& cell : scheme.cells)
            if (const std::optional<int> n = schemeCellSelection(cell); n && !screens.count(*n))
                screens[*n] = screenCells(folders, *n, size);
    }
    const TrueBlockSet blocks = readTrueBlocks(folders, pens);
    for (const std::string& warning : blocks.warnings)
        writeError(io, "warning: " + warning);
    for (const SkippedSource& s : blocks.skipped)
        fileError(io, s.path, "warning: " + s.why);
    // A tile side of 0 is the sign that no block could be drawn. It is checked after the warnings,
    // so that the reasons for the skipped sources are already on show when the refusal comes.
    if (blocks.tileWidth == 0 || blocks.tileHeight == 0) {
        fileError(io, folders.prefix(MapFolder::Assembler),
                  "no block drawn (bloqNNN.asm and the subbNNN.asm they name): nothing to draw "
                  "(give the data folder with --data DIR, or the folder of tarvo.cfg)");
        return Out::failure("");
    }
    // The map is ordered by number, so the warnings come in ascending screen order, not in the
    // order of the scheme's places.
    for (const auto& [n, cells] : screens) {
        const std::string path = folders.file(MapFolder::Assembler, screenDataName(n));
        if (!cells) {
            fileError(io, path,
                      "warning: the scheme's screen is missing or cannot be read; its places "
                      "stay empty");
            // A screen the scheme names but that has no cells is only a warning. For a single
            // screen this branch is not reached, since its missing file has already ended the
            // function.
            continue;
        }
        std::vector<std::string> missing;
        std::set<int> seen;
        // Same rule as in BlockPictures::missing: each absent block is named once, at its first
        // cell.
        for (const int block : *cells)
            if (!blocks.block(block) && seen.insert(block).second)
                missing.push_back(folders.file(MapFolder::Assembler, blockDataName(block)));
        if (!missing.empty())
            fileError(io, path, "warning: drawn without the blocks " + someNames(missing) +
                                    " (missing or damaged)");
    }
    // The optional can be dereferenced without a test because an unreadable screen returned above.
    if (number)
        return truePng(trueScreen(*screens[*number], size.width, size.height, blocks), scale,
                       "the screen");
    // For a number that was not read, screens[n] inserts and returns an empty optional, the same
    // answer as for a screen whose file is missing. The lambda borrows the local map, so it can
    // serve only during this call.
    return truePng(trueScheme(scheme, [&screens](int n) { return screens[n]; }, size.width,
                              size.height, blocks),
                   scale, "the scheme");
}

// A screen as selecting it in the mapper reads it, or nothing without its file.
std::optional<MapScreen> screenOf(const MapFolderPaths& folders, int number)
{
    // Unlike screenCells, which asks for W x H cells, this passes kSelectionReads and hands back
    // the whole MapScreen, as the thumbnail drawing takes it.
    const ScreenRead read = readScreen(folders, number, MapScreen{}, kSelectionReads);
    if (!read.opened)
        return std::nullopt;
    return read.screen;
}

// Whether any option of a bank's plain grid is given.
bool gridGiven(const Arguments& parsed)
{
    return std::ranges::any_of(std::array{"--columns", "--cell", "--margin", "--spacing"},
                               [&](const char* o) { return parsed.has(o); });
}

// The plain grid a bank is drawn on when any of its options is given; none without them.
// Nothing, with exit set and the message told, for a value that is no grid.
std::optional<std::optional<BankSheetGrid>> sheetGrid(const Arguments& parsed, const Command& self,
                                                      const Io& io, int& exit)
{
    // This fills the outer optional with an empty inner one, which the caller reads as "no grid
    // wanted, use the numbered sheet". Returning std::nullopt here would mean a refusal instead.
    if (!gridGiven(parsed))
        return std::optional<BankSheetGrid>();
    BankSheetGrid grid;
    // Sets exit and prints the message in one step. Its std::nullopt empties the outer optional,
    // so "return refuse(...)" is enough at each check.
    const auto refuse = [&](const std::string& problem) {
        exit = usageError(io, self, problem);
        return std::nullopt;
    };
    if (const auto text = parsed.value("--columns")) {
        // columns is itself optional: it stays empty when the option is absent, and a value
        // outside 1 to kMaxPictureSide leaves it empty as well, which the next test turns into a
        // refusal.
        grid.columns = numberOption(*text, 1, kMaxPictureSide);
        if (!grid.columns)
            return refuse("--columns must be a whole number 1 or more");
    }
    if (const auto text = parsed.value("--cell")) {
        const auto cell = sizeOption(*text, 1, kMaxPictureSide);
        if (!cell)
            return refuse("--cell must be WIDTHxHEIGHT in picture pixels (16x24), not " +
                          quotedField(*text));
        grid.cellWidth = cell->first;
        grid.cellHeight = cell->second;
    }
    // Each option is paired with the field it fills. Both accept 0, unlike the columns and the
    // cell sides, because a grid without margin or gaps is an ordinary one.
    for (const auto& [option, target] :
         {std::pair{"--margin", &grid.margin}, std::pair{"--spacing", &grid.spacing}})
        if (const auto text = parsed.value(option)) {
            const auto value = numberOption(*text, 0, kMaxPictureSide);
            if (!value)
                return refuse(std::string(option) + " must be a whole number 0 or more");
            *target = *value;
        }
    return std::optional<BankSheetGrid>(grid);
}

// Checks how the options fit together, then lets exactly one source fill picture: a map in true
// pixels, a map in thumbnails, a screen file, a sprite or a bank. All of them meet again at the
// end, where failures are told and the PNG is written. The order of the branches matters, since
// --screen and --scheme take precedence over what the input's name says.
int runPng(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = pngCommand();
    int exit = kSuccess;
    const std::vector<OptionRule> rules{
        {"--mode", true},     {"--scale", true},        {"--screen", true},  {"--scheme", false},
        {"--pictures", true}, {"--data", true},         {"--thumbnails", false},
        {"--palette", true},  {"--size", true},         {"--columns", true}, {"--cell", true},
        {"--margin", true},   {"--spacing", true},      {"-o", true}};
    // With both map folders given, FOLDER may be left out: "." stands in for it unused.
    std::vector<std::string> given = args;
    // Also used after parsing: it decides whether mapFolders gets a folder at all and which path a
    // drawing error names.
    bool noFolder = false;
    {
        // A trial parse, made only to learn whether an input was given. Its error text is dropped
        // because commandArguments goes through the arguments again and does the reporting. The
        // --help rule is added so that asking for help does not make the trial fail.
        std::vector<OptionRule> all = rules;
        all.push_back({"--help", false});
        std::string unused;
        const auto first = parseArguments(args, all, unused);
        // True pixels come from the data alone; the thumbnails need the pictures too.
        noFolder = first && first->positional.empty() && first->has("--data") &&
                   (first->has("--pictures") || !first->has("--thumbnails")) &&
                   !first->has("--help");
        // With --data alone the place is filled for true pixels, but with --thumbnails it is
        // filled only when --pictures is there too. Otherwise the arguments go on unchanged and
        // the missing input is handled as usual.
        if (noFolder)
            given.push_back(".");
    }
    const auto parsed = commandArguments(given, self, rules, "input", io, exit, 2);
    if (!parsed)
        return exit;
    const bool screenFile = !parsed->positional.empty() && isScreenPath(parsed->positional[0]);
    // Mode 2 gets through the common parsing, so it has to be refused here for every input that is
    // not a screen file, maps included.
    if (parsed->mode == 2 && !screenFile)
        return usageError(io, self,
                          "--mode must be 0 or 1, not \"2\": mode 2 is for screen files (.scr)");

    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.png, or -o - for standard output)");
    // Never over a sprite or a listing by a slip of the keyboard; the map folders name
    // their pictures .gif whatever they hold.
    if (*out != "-" && !endsWithIgnoringCase(*out, ".png") && !endsWithIgnoringCase(*out, ".gif"))
        return usageError(io, self,
                          "the output must end in .png (or .gif, the name of a map folder's "
                          "pictures)");
    // Checked only for "-", and before any file is read, so the user does not wait for a drawing
    // that would then be refused.
    if (*out == "-" && isatty(fileno(io.out)))
        return usageError(io, self,
                          "a PNG picture is no text for a terminal: give -o OUT.png or redirect "
                          "standard output");
    int scale = 1;
    if (const auto text = parsed->value("--scale")) {
        const auto value = numberOption(*text, kMinPngScale, kMaxPngScale);
        if (!value)
            return usageError(io, self, "--scale must be a whole number 1 to 16");
        scale = *value;
    }
    const auto screenText = parsed->value("--screen");
    const bool scheme = parsed->has("--scheme");
    if (screenText && scheme)
        return usageError(io, self, "give --screen N or --scheme, not both");

    const std::string& input = parsed->positional[0];
    // From here to the first drawing branch, options that the chosen source would not use are
    // refused instead of being silently ignored. A new option needs its own check here.
    if (!kBankFile.names(input) && gridGiven(*parsed))
        return usageError(io, self, "--columns, --cell, --margin and --spacing are for a bank");
    if ((parsed->has("--pictures") || parsed->has("--data")) && !screenText && !scheme)
        return usageError(io, self, "--pictures and --data are for --screen N or --scheme");
    const bool thumbnails = parsed->has("--thumbnails");
    if (parsed->has("--palette") && !screenText && !scheme && !screenFile)
        return usageError(io, self, "--palette is for --screen N, --scheme or a screen file (.scr)");
    for (const char* option : {"--thumbnails", "--size"})
        if (parsed->has(option) && !screenText && !scheme)
            return usageError(io, self, std::string(option) + " is for --screen N or --scheme");
    if (thumbnails && (parsed->has("--palette") || parsed->has("--size")))
        return usageError(io, self,
                          "--palette and --size are for true pixels: the thumbnails keep their "
                          "pictures' colours and show 9 x 5 blocks");
    // Comes after the check that --pictures goes with a map, so a sprite given with --pictures
    // gets the message about maps and not this one.
    if (!thumbnails && parsed->has("--pictures"))
        return usageError(io, self,
                          "--pictures is for --thumbnails: true pixels come from the data "
                          "folder's sub-blocks");
    // Each branch below either fills this or returns; the test after the last branch handles a
    // failed drawing for all of them.
    Result<IndexedPicture> picture;
    if ((screenText || scheme) && !thumbnails) {
        if (parsed->has("--mode"))
            return usageError(io, self,
                              "--mode is for sprite files and banks: a map's blocks are mode 0");
        // Stays empty for --scheme. From here on an empty number means the whole scheme, in
        // truePixelsPng as well.
        std::optional<int> number;
        if (screenText) {
            number = numberOption(*screenText, 0, kLastMapNumber);
            if (!number)
                return usageError(io, self, "--screen must be a screen number 0 to 255");
        }
        std::string problem;
        const std::optional<ScreenSize> size = screenSizeOption(*parsed, problem);
        if (!size)
            return usageError(io, self, problem);
        // A folder left out is passed as nothing and not as the "." that stood in for it, so the
        // current folder is not taken for the user's choice.
        const std::optional<MapFolderPaths> found =
            mapFolders(noFolder ? std::nullopt : std::optional<std::string>(input), *parsed, io);
        if (!found)
            return kFileError;
        const std::optional<PenColours> pens = penColoursOption(*parsed, io);
        if (!pens)
            return kFileError;
        picture = truePixelsPng(*found, number, *size, *pens, scale, io);
        // Only a failure already told returns here. One that carries a message goes on to the
        // common check below, which prints it.
        if (!picture.ok() && picture.error.empty())
            return kFileError;
    } else if (screenText || scheme) {
        if (parsed->has("--mode"))
            return usageError(io, self,
                              "--mode is for sprite files and banks: a map's pictures keep the "
                              "pixels their blocks have");
        std::optional<int> number;
        if (screenText) {
            number = numberOption(*screenText, 0, kLastMapNumber);
            if (!number)
                return usageError(io, self, "--screen must be a screen number 0 to 255");
        }
        const std::optional<MapFolderPaths> found =
            mapFolders(noFolder ? std::nullopt : std::optional<std::string>(input), *parsed, io);
        if (!found)
            return kFileError;
        const MapFolderPaths& folders = *found;
        // One cache serves all the screens of a scheme, so a block shared by several of them is
        // decoded once. It must be declared before the lambdas that borrow it.
        const BlockPictures blocks(folders);
        const BlockPictureSource blockSource = [&blocks](int n) { return blocks(n); };
        // A screen drawn without some of its pictures is told; one with none of them, or
        // a scheme that drew none, is no picture of the map at all.
        bool drewABlock = false;
        // Called once for each screen that could be read. It warns about absent pictures and notes
        // whether at least one block can be drawn.
        const auto drawn = [&](int n, const MapScreen& screen) {
            const std::vector<std::string> missing = blocks.missing(screen);
            // The loop stops at the first block found, and the flag is never set back to false. In
            // a scheme, one drawable block on one screen is therefore enough for the picture to be
            // accepted.
            for (int k = 0; k < kPictureCells && !drewABlock; ++k)
                drewABlock = blocks(screen.cells[std::size_t(k)]) != nullptr;
            if (!missing.empty())
                fileError(io, folders.file(MapFolder::Assembler, screenDataName(n)),
                          "warning: drawn without the block pictures " + someNames(missing) +
                              " (missing or not pictures)");
        };
        if (number) {
            const std::optional<MapScreen> screen = screenOf(folders, *number);
            if (!screen) {
                fileError(io, folders.file(MapFolder::Assembler, screenDataName(*number)),
                          "is missing or cannot be read");
                return kFileError;
            }
            // Must run for the single screen too: besides warning, it sets drewABlock, without
            // which the check below would refuse the picture.
            drawn(*number, *screen);
            picture = screenPng(*screen, blockSource, scale);
        } else {
            const SchemeRead read = recuperar_esquema(folders, MapScheme{});
            if (!read.opened) {
                fileError(io, folders.file(MapFolder::Assembler, kSchemeFileName),
                          "is missing or cannot be read");
                return kFileError;
            }
            // The numbers already reported, so that a screen standing in several places of the
            // scheme gives its warnings once.
            std::set<int> told;
            picture = schemePng(
                read.scheme,
                [&](int n) {
                    // The file is read at each request, even for a screen already told; only the
                    // messages and the block check are limited to the first time.
                    const std::optional<MapScreen> screen = screenOf(folders, n);
                    if (told.insert(n).second) {
                        if (screen)
                            drawn(n, *screen);
                        else
                            fileError(io, folders.file(MapFolder::Assembler, screenDataName(n)),
                                      "warning: the scheme's screen is missing or cannot be "
                                      "read; its places stay empty");
                    }
                    return screen;
                },
                blockSource, scale);
        }
        // The flag is looked at only after a successful drawing, so that a failure keeps its own
        // message. Without this check, a wrong pictures folder would give an empty picture and a
        // success code.
        if (picture.ok() && !drewABlock) {
            fileError(io, folders.prefix(MapFolder::Images),
                      "no block picture found for the " +
                          std::string(number ? "screen" : "scheme") +
                          ": nothing to draw (give the pictures' folder with --pictures DIR, "
                          "or the folder of tarvo.cfg)");
            return kFileError;
        }
    } else if (screenFile) {
        // The starting inks for the mode are only the default: a palette file replaces the whole
        // list, not single entries.
        std::vector<int> inks = startingInks(parsed->mode);
        if (const auto palette = parsed->value("--palette")) {
            const auto read = paletteFileInks(*palette, io);
            if (!read)
                return kFileError;
            inks.assign(read->begin(), read->end());
        }
        // The palette is read first, so an unreadable one ends the command before the screen file
        // is loaded.
        const auto screen = loadScreenFile(input, parsed->mode, io);
        if (!screen)
            return kFileError;
        picture = screenPng(*screen, inks, scale);
    } else if (kSpriteFile.names(input)) {
        const auto model = loadSprite(input, parsed->mode, io);
        if (!model)
            return kFileError;
        picture = spritePng(model->sprite, model->pens, parsed->mode, scale);
    } else if (kBankFile.names(input)) {
        // The grid's values are checked before the bank is loaded. Here exit carries the usage
        // error that sheetGrid has already told.
        const auto grid = sheetGrid(*parsed, self, io, exit);
        if (!grid)
            return exit;
        const auto bank = loadBank(input, "drawn", io);
        if (!bank)
            return kFileError;
        // The first * undoes the outer optional, known to be filled, and the inner one chooses the
        // sheet: filled gives the plain grid, empty gives the numbered sheet.
        picture = *grid ? bankGridPng(*bank, parsed->mode, scale, **grid)
                        : bankSheetPng(*bank, parsed->mode, scale);
    } else {
        return usageError(io, self,
                          "the input must be a sprite file (.spt) or a bank (.spb) (or a screen "
                          "file, .scr); a map folder takes --screen N or --scheme");
    }
    if (!picture.ok()) {
        // Without a folder, input is the "." put in its place, which would tell the user nothing,
        // so the data folder is named. noFolder is true only when --data was given, hence the
        // direct dereference.
        fileError(io, noFolder ? *parsed->value("--data") : input, picture.error);
        return kFileError;
    }
    // The whole PNG is built in memory first, so an encoding failure is told before writeOutput is
    // called.
    const auto bytes = pngFileBytes(*picture.value);
    if (!bytes.ok())
        return writeError(io, "cannot write " + *out + ": " + bytes.error);
    return writeOutput(*out, *bytes.value, io);
}

} // namespace

const Command& pngCommand()
{
    // Built at the first call. It stores runPng without calling it, so runPng can in turn ask for
    // this same object to name itself in usage errors.
    static const Command command{
        "png",
        "SPRITE.spt|BANK.spb [--mode 0|1] [--scale N] -o OUT.png\n"
        "      SCREEN.scr [--mode 0|1|2] [--palette FILE.pal] [--scale N] -o OUT.png\n"
        "      BANK.spb [--columns N] [--cell WxH] [--margin M] [--spacing S] [--mode 0|1]\n"
        "      [--scale N] -o OUT.png\n"
        "      --screen N | --scheme  [FOLDER] [--data DIR] [--size WxH] [--palette FILE.pal]\n"
        "      [--scale N] -o OUT.png\n"
        "      --screen N | --scheme  --thumbnails [FOLDER] [--pictures DIR] [--data DIR]\n"
        "      [--scale N] -o OUT.png",
        "draw a sprite file, a bank, a screen file, a map's screen or its scheme as an indexed "
        "PNG picture",
        "  --mode 0|1    CPC screen mode of a sprite or a bank, 0 by default: a pixel is\n"
        "                2 x 1 picture pixels in mode 0, 1 x 1 in mode 1; a screen file\n"
        "                (.scr, 16384 bytes, or 16512 with its AMSDOS header) also takes 2,\n"
        "                whose pixels are 1 x 2\n"
        "  --palette FILE.pal  a screen file's inks; without it, the editor's starting pens\n"
        "  --scale N     each picture pixel N x N, 1 (default) to 16\n"
        "  --columns N   a bank as a plain sheet, the grid sheet cuts: N cells to a row\n"
        "                (10 by default), no numbers\n"
        "  --cell WxH    the plain sheet's cells, in picture pixels before the scale (the\n"
        "                largest sprite's size by default)\n"
        "  --margin M    picture pixels around the plain sheet's grid, 0 by default\n"
        "  --spacing S   picture pixels between its cells, 0 by default\n"
        "  --screen N    screen N (0 to 255) of the map folder FOLDER: mapNNN.asm's W x H\n"
        "                cells, each block in true pixels: its four sub-blocks' mode 0 bytes\n"
        "                (bloqNNN.asm names them, subbNNN.asm holds them), a CPC pixel 2 x 1\n"
        "  --scheme      the map folder's whole esquema.asm: 20 x 9 places, each showing its\n"
        "                screen as --screen does; places with no screen are transparent\n"
        "  --size WxH    the screens' size in blocks, 9x5 by default (the mapper's fields)\n"
        "  --palette FILE.pal  the pens' inks; without it, the editor's starting pens\n"
        "  --thumbnails  draw the pictures the windows keep instead: cells 0 to 44 as 9 x 5\n"
        "                blocks, each its 28 x 28 picture bloqNNN.gif as it is\n"
        "  FOLDER        the map folder, holding the pictures and the data; or the folder\n"
        "                of tarvo.cfg, whose map folders the windows use (mapa/gif/ and\n"
        "                mapa/asm/ beside it when it leaves them empty)\n"
        "  --pictures DIR  the block pictures' folder, in place of FOLDER's (--thumbnails)\n"
        "  --data DIR    the screen files', esquema.asm's and the blocks' folder, in place of\n"
        "                FOLDER's; FOLDER may then be left out (with --thumbnails, when\n"
        "                --pictures is given too)\n"
        "  -o OUT.png    the picture to write (.png, or .gif for a map folder's block\n"
        "                pictures); \"-\" is standard output\n\n"
        "The picture holds the colours used, the mask pen transparent, so that\n"
        "tarvo-convert import (with --mask-alpha, and --palette auto or the sprite's\n"
        "palette) gives back the same pens. A bank is one sheet: its entries ten to a\n"
        "row, each under a strip with its number; entries are refused as the bank\n"
        "command refuses them. A screen whose blocks or block pictures are missing is\n"
        "drawn without them, with a warning naming them; a map picture with no block at\n"
        "all is refused.\n",
        runPng};
    return command;
}

} // namespace tarvo::cli
