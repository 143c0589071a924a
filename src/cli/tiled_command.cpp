// tarvo-convert tiled: a map folder as Tiled maps (a tileset of the blocks in true pixels,
// a map per screen, a map of the whole scheme), and a Tiled map back into screen files.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/map_options.h"
#include "core/blocks/map_names.h"
#include "core/files/message_text.h"
#include "tiled/tiled_maps.h"

#include <charconv>

namespace tarvo::cli {

namespace {

// Asking for more than four characters keeps the subtraction from wrapping and refuses a bare
// ".tmx", while "a.tmx" passes. The comparison is case-sensitive, so "a.TMX" is refused.
bool endsWithTmx(const std::string& path)
{
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".tmx") == 0;
}

// Turns a finished job into messages and an exit code. Warnings are printed first, even for a job
// that failed, and the summary goes to the error stream, which leaves standard output alone.
int told(const tiled::JobOutcome& outcome, const Io& io, const char* what)
{
    for (const std::string& warning : outcome.warnings)
        writeError(io, warning);
    if (!outcome.ok())
        return writeError(io, outcome.error);
    // Many files are written as one folder: say where they went and what they are.
    std::string names;
    // At most six names are listed: eight written files give six names and then " and 2 more".
    for (std::size_t i = 0; i < outcome.written.size() && i < 6; ++i)
        names += (i ? ", " : "") + outcome.written[i];
    if (outcome.written.size() > 6)
        names += " and " + std::to_string(outcome.written.size() - 6) + " more";
    // The strings behind the c_str() calls are temporaries that live until fprintf returns, so
    // they can be passed directly but not kept.
    std::fprintf(io.err, "tarvo-convert: %s %zu %s into %s%s: %s\n", what,
                 outcome.written.size(), outcome.written.size() == 1 ? "file" : "files",
                 printableText(outcome.folder).c_str(),
                 outcome.replaced ? " (in place of the earlier ones)" : "",
                 printableText(names).c_str());
    return kSuccess;
}

// Handles both directions. The import branch returns on every path, so everything after it deals
// with the export only.
int runTiled(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = tiledCommand();
    int exit = kSuccess;
    // One table serves import and export, so parsing alone accepts an option of the wrong
    // direction; each branch then refuses the other's options by name.
    const std::vector<OptionRule> rules{
        {"-o", true},          {"--size", true},   {"--palette", true}, {"--data", true},
        {"--import", true},    {"--screen", true}, {"--scheme", false}, {"--layer", true},
        {"--any-tileset", false}};
    // The import names its map with --import and the export may name its folder with
    // --data: either leaves no FOLDER.
    std::vector<std::string> given = args;
    // Has to be noted from the arguments as typed: once "." has been added, the parsed positionals
    // look the same with and without a FOLDER.
    bool importWithFolder = false;
    {
        // A trial parse finds out whether a folder was typed. --help is added to its rules so that
        // it does not count as unknown, and the error text is dropped because the real parse below
        // works on the same arguments and reports for itself.
        std::vector<OptionRule> all = rules;
        all.push_back({"--help", false});
        std::string unused;
        const auto first = parseArguments(args, all, unused);
        // The "." only fills the place of the required positional. It is held back for --help, and
        // when the trial parse fails the arguments go on unchanged.
        if (first && first->positional.empty() && !first->has("--help") &&
            (first->has("--import") || first->has("--data")))
            given.push_back(".");
        importWithFolder = first && first->has("--import") && !first->positional.empty();
    }
    const auto parsed = commandArguments(given, self, rules, "map folder", io, exit);
    if (!parsed)
        return exit;
    const auto out = parsed->value("-o");
    std::string problem;
    std::optional<ScreenSize> size;
    // Presence is tested apart from the value, so a malformed size is an error while a missing one
    // leaves size empty for each direction to deal with.
    if (parsed->has("--size")) {
        size = screenSizeOption(*parsed, problem);
        if (!size)
            return usageError(io, self, problem);
    }

    if (const auto input = parsed->value("--import")) {
        // "tiled maps --import a.tmx -o out" ends here, because "maps" would otherwise be silently
        // ignored.
        if (importWithFolder)
            return usageError(io, self, "the import takes its map with --import MAP.tmx, and no "
                                        "FOLDER");
        for (const char* option : {"--palette", "--data"})
            if (parsed->has(option))
                return usageError(io, self, std::string(option) + " is for the export");
        if (!out)
            return usageError(io, self, "no output given (-o FOLDER, where the screen files go)");
        tiled::ImportSettings settings;
        settings.input = *input;
        settings.output = *out;
        settings.scheme = parsed->has("--scheme");
        settings.layer = parsed->value("--layer").value_or("");
        settings.anyTileset = parsed->has("--any-tileset");
        // Passed on even when empty, unlike in the export. The help gives the rule for a scheme
        // then: the map's size over 20 x 9, so a map of 180 x 45 blocks has screens of 9 x 5.
        settings.size = size;
        if (const auto text = parsed->value("--screen")) {
            int n = -1;
            // The number must use up the whole text: "12a" stops at the "a" and is refused, as are
            // an empty text and "+5". A value such as 300 parses as an int and is left to
            // isCollectedNumber.
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), n);
            if (error != std::errc() || end != text->data() + text->size() || !isCollectedNumber(n))
                return usageError(io, self, "--screen must be a screen number 0 to 255");
            settings.screen = n;
        }
        // Only two explicit options clash here; with neither given, both settings stay unset and
        // the importer has the map's own properties to go by.
        if (settings.screen && settings.scheme)
            return usageError(io, self, "give --screen N or --scheme, not both");
        return told(tiled::importMap(settings), io, "wrote");
    }

    // Without this check these import options would parse and then have no effect on the export.
    for (const char* option : {"--screen", "--scheme", "--layer", "--any-tileset"})
        if (parsed->has(option))
            return usageError(io, self, std::string(option) + " is for --import");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.tmx)");
    if (!endsWithTmx(*out))
        return usageError(io, self, "the output must be a Tiled map, OUT.tmx");
    // The lengths differ only when "." was added, which on this path means --data without a
    // FOLDER. The placeholder must not be taken for a real folder, so mapFolders is given none.
    const bool noFolder = given.size() != args.size();
    const std::optional<MapFolderPaths> folders = mapFolders(
        noFolder ? std::nullopt : std::optional<std::string>(parsed->positional[0]), *parsed, io);
    if (!folders)
        return kFileError;
    const std::optional<PenColours> pens = penColoursOption(*parsed, io);
    if (!pens)
        return kFileError;
    tiled::ExportSettings settings;
    settings.folders = *folders;
    // The export needs a definite size, so a missing --size becomes the starting size here.
    settings.size = size.value_or(tiled::kStartingScreenSize);
    settings.pens = *pens;
    settings.output = *out;
    return told(tiled::exportMap(settings), io, "wrote");
}

} // namespace

const Command& tiledCommand()
{
    static const Command command{
        "tiled",
        "FOLDER -o OUT.tmx [--size WxH] [--palette FILE.pal] [--data DIR]\n"
        "      --import MAP.tmx -o FOLDER [--screen N | --scheme] [--layer NAME]\n"
        "      [--any-tileset] [--size WxH]",
        "write a map folder as Tiled maps, or read a Tiled map back into screen files",
        "  FOLDER        the map folder (the screen files, esquema.asm, the block and\n"
        "                sub-block files), or the folder of tarvo.cfg, whose mapa_asm the\n"
        "                windows use; --data DIR in its place\n"
        "  -o OUT.tmx    the scheme's map: 20 x 9 screens, each place's screen number kept\n"
        "                as an object's property pantalla. Beside it: OUT.tsx, the tileset\n"
        "                (tile n is block n in true pixels, a CPC pixel 2 x 1), its image\n"
        "                OUT.png, and pantNNN.tmx for each screen file (property pantalla).\n"
        "                They are written as one folder: OUT's folder must be new, empty or\n"
        "                hold only an earlier export, which they replace.\n"
        "  --size WxH    the screens' size in blocks, 9x5 by default (the mapper's fields); a\n"
        "                screen file of another number of values is refused\n"
        "  --palette FILE.pal  the pens' inks; without it, the editor's starting pens\n\n"
        "  --import MAP.tmx  read a Tiled map (CSV, XML, base64, zlib or gzip layers; an\n"
        "                embedded or external tileset) back into screen files\n"
        "  -o FOLDER     with --screen N (or a map whose property pantalla names it),\n"
        "                mapNNN.asm is written into FOLDER; with --scheme (or a scheme's\n"
        "                map), every screen and esquema.asm are written as the whole of\n"
        "                FOLDER, which must be new, empty or hold only an earlier import\n"
        "  --size WxH    the screens of a scheme; by default the map's size over 20 x 9\n"
        "  --layer NAME  the tile layer to read; by default the first\n"
        "  --any-tileset read tile ids of a tileset not made by TARVO as block numbers\n\n"
        "Refused, writing nothing: flipped or rotated tiles, tile ids above 255, tiles of\n"
        "another tileset, empty cells in a screen, infinite maps, zstd layers, sizes beyond\n"
        "the mapper's 17 x 8 (119 cells).\n",
        runTiled};
    return command;
}

} // namespace tarvo::cli
