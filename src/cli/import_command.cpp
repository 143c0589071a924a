// tarvo-convert import: a picture converted to a sprite file, a hexadecimal sprite file,
// a listing or a whole screen file, with the colour table, distance, dithering and palette
// chosen.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "cli/export_options.h"
#include "cli/picture_input.h"
#include "cli/screen_input.h"
#include "core/encoding/cpc_bytes.h"
#include "core/encoding/sprite_file.h"
#include "core/export/c_header.h"
#include "core/files/atomic_writer.h"
#include "core/files/file_pair_writer.h"
#include "core/files/name_ending.h"
#include "core/formats/file_formats.h"
#include "core/import/conversion_size.h"
#include "core/import/pen_rows_text.h"
#include "core/import/picture_import.h"
#include "core/palette/palette_file.h"
#include "core/screen/scr_file.h"
#include "core/screen/screen_conversion.h"

#include <cstdio>
#include <filesystem>

namespace tarvo::cli {

namespace {

// The kind picks the conversion target, the refusals that apply and the code that makes the bytes
// in runImport. Sprite is converted for ConversionTarget::Grid, the others for
// ConversionTarget::Bytes.
enum class OutputKind
{
    Sprite,
    Hex,
    Listing,
    Screen,
};

// The ending of the path alone decides; the file is not looked at. Nothing is not yet an error:
// runImport turns it into Listing when --syntax was given, so "-o tiles.s --syntax rasm" passes
// and "-o tiles.s" by itself is refused.
std::optional<OutputKind> outputKind(const std::string& path)
{
    auto endsWith = [&](std::string_view end) { return endsWithIgnoringCase(path, end); };
    if (kSpriteFile.names(path))
        return OutputKind::Sprite;
    if (kHexSpriteFile.names(path))
        return OutputKind::Hex;
    if (endsWith(".asm") || endsWith(".txt"))
        return OutputKind::Listing;
    if (isScreenPath(path))
        return OutputKind::Screen;
    return std::nullopt;
}

// A screen file as a picture in the colours of its inks: its mode and palette are
// --from-mode and --from-palette, or else the conversion's own.
PictureRead screenAsPicture(const std::string& path, const Arguments& parsed, int mode,
                            const std::optional<std::vector<int>>& paletteInks, const Io& io,
                            int& exit)
{
    // A failure that is found here leaves read empty and puts the code in exit. The caller must
    // therefore look at exit before read.ok(), or it would tell a second error for the same file.
    PictureRead read;
    int from = mode;
    if (const auto text = parsed.value("--from-mode")) {
        // The length test comes on top of the range: "02" is two characters and is refused even
        // where it reads as the number 2.
        const auto given = numberOption(*text, 0, 2);
        if (!given || text->size() != 1) {
            exit = usageError(io, importCommand(), "--from-mode must be 0, 1 or 2");
            return read;
        }
        from = *given;
    }
    // Three sources of inks, the strongest last: startingInks if nothing else is there, then the
    // inks of --palette, then those of --from-palette, which replace the whole list and are not
    // merged with it.
    std::optional<std::vector<int>> inks = paletteInks;
    if (const auto palette = parsed.value("--from-palette")) {
        const auto file = paletteFileInks(*palette, io);
        if (!file) {
            exit = kFileError;
            return read;
        }
        inks.emplace(file->begin(), file->end());
    }
    // The mode the file is read in is from, not the result's mode: a byte of screen memory holds
    // 2, 4 or 8 pixels in modes 0, 1 and 2, so the same bytes give another picture in another
    // mode. The starting inks below follow from too.
    const auto screen = loadScreenFile(path, from, io);
    if (!screen) {
        exit = kFileError;
        return read;
    }
    read.value = screenPicture(*screen, inks ? *inks : startingInks(from));
    return read;
}

// Why a result of drawn pixels cannot be written as kind, or nothing. size is drawn's
// conversion size, if it has one.
std::string sizeRefusal(PixelSize drawn, const std::optional<ConversionSize>& size, OutputKind kind,
                        const ExportChoice& choice, int mode)
{
    // Made from drawn, not from size, because size is empty in the very cases where the first two
    // messages are needed.
    const std::string would = std::to_string(drawn.width) + " x " + std::to_string(drawn.height);
    // This test and the next return a reason whenever size is empty. The caller counts on that:
    // once the refusal is empty it reads *size without another test.
    if (kind == OutputKind::Sprite && !size)
        return "a sprite file holds 70 x 40 pixels at most, the picture would be " + would +
               " (give --width or --height, or write .sph, .asm or .txt)";
    if (!size) {
        // A missing size that gets this far belongs to a listing or a hexadecimal file: sprites
        // have returned above and a screen is fitted by screenConversionSize instead. That is why
        // the limit of Bytes is the one to quote.
        const PixelSize limit = conversionLimit(ConversionTarget::Bytes);
        return "the result would be " + would + " pixels, the limit is " +
               std::to_string(limit.width) + " x " + std::to_string(limit.height) +
               " (give both --width and --height, or a smaller one)";
    }
    // Only C keeps a listing's size outside its bytes; the assemblers' size bytes, and
    // the defb of the default form, stop at 255.
    const bool sizeBytes = kind == OutputKind::Listing && choice.syntax != Syntax::C;
    // Counted on the whole width, padding included, since the padding is written as well. In mode
    // 0, with 2 pixels a byte, 510 pixels make 255 bytes and pass, while 511 are widened to 512,
    // make 256 bytes and are refused.
    const int rowBytes = rowByteCount(size->whole.width, mode);
    if (sizeBytes && (rowBytes > 255 || size->whole.height > 255))
        return "a listing's size bytes hold 255 at most, the picture would be " +
               std::to_string(rowBytes) + " bytes by " + std::to_string(size->whole.height) +
               " rows (give --width or --height, or write c or .sph rows)";
    return {};
}

// Expects a size that was widened. A drawn width of 10 in mode 1 gives "widened from 10 to 12
// pixels (a mode 1 byte holds 4 pixels)"; for a sprite the reason is the even width instead. The
// pen named at the end depends on mask, which is the setting of --mask-alpha.
std::string widenedNote(const ConversionSize& size, int mode, ConversionTarget target, bool mask)
{
    const std::string why = target == ConversionTarget::Grid
                                ? "a sprite's width is even"
                                : "a mode " + std::to_string(mode) + " byte holds " +
                                      std::to_string(pixelsPerByte(mode)) + " pixels";
    return "the result is widened from " + std::to_string(size.drawn.width) + " to " +
           std::to_string(size.whole.width) + " pixels (" + why + "), the added pixels in " +
           (mask ? "the mask pen" : "pen 0");
}

// A path with no folder part, such as "out.spt" or "-" for standard output, counts as having one,
// because it means the current folder or no file. With the error code, a folder that cannot be
// examined gives false and does not throw.
bool folderExists(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// The order is the design: options that contradict each other are refused first, then palette
// files are read, then the picture is decoded and converted, then the result is built in memory as
// bytes, and the writing comes last. A step that fails before the writing returns with no output
// file touched, so new checks belong as early as their data allows.
int runImport(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = importCommand();
    int exit = kSuccess;
    std::vector<OptionRule> rules = conversionRules();
    // The flag beside each name says whether a value follows it: --no-header stands alone, the
    // others added here take one. An option that has no rule in this list must come from
    // conversionRules.
    rules.insert(rules.end(), {{"--mode", true},
                               {"--width", true},
                               {"--height", true},
                               {"--filter", true},
                               {"--palette-out", true},
                               {"--flip", true},
                               {"--syntax", true},
                               {"--label", true},
                               {"--compress", true},
                               {"--no-header", false},
                               {"--from-mode", true},
                               {"--from-palette", true},
                               {"-o", true}});
    // Mode 2 is let through here because a screen file may have it; the test further down refuses
    // it for the other kinds, once the kind is known. When nothing comes back, exit already holds
    // the command's result.
    const auto parsed = commandArguments(args, self, std::move(rules), "picture", io, exit, 2);
    if (!parsed)
        return exit;
    const int mode = parsed->mode;

    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self,
                          "no output given (-o OUT.spt, OUT.sph, OUT.asm, OUT.txt or OUT.scr)");
    std::string exportError;
    const auto choice = exportChoice(*parsed, false, exportError);
    if (!choice)
        return usageError(io, self, exportError);
    // A known ending wins over --syntax: "-o a.sph --syntax c" stays Hex and gets C rows, and "-o
    // a.spt --syntax c" stays Sprite and is refused below.
    auto kind = outputKind(*out);
    // Data in a syntax goes to any file (.s, .c, .bin ...) but the sprite file.
    if (!kind && choice->syntaxGiven)
        kind = OutputKind::Listing;
    // Standard output, "-", has no ending to go by either, so it needs --syntax to get past this
    // point.
    if (!kind)
        return usageError(io, self, "the output must end in .spt, .sph, .asm, .txt or .scr");
    const bool screen = *kind == OutputKind::Screen;
    if (screen && (choice->syntaxGiven || choice->label))
        return usageError(io, self, "--syntax and --label are for listings, not a screen file");
    if (!screen && parsed->has("--no-header"))
        return usageError(io, self, "--no-header is for a screen file (-o OUT.scr)");
    // Sprites, hexadecimal files and listings stop at mode 1. The steps below that build them rely
    // on this and do not test the mode again.
    if (!screen && mode == 2)
        return usageError(io, self,
                          "--mode must be 0 or 1, not \"2\": mode 2 is for a screen file "
                          "(-o OUT.scr)");
    // These two options depend on what is read, not on what is written, so the input's path is
    // tested here and not the kind.
    if (!isScreenPath(parsed->positional[0]) &&
        (parsed->has("--from-mode") || parsed->has("--from-palette")))
        return usageError(io, self, "--from-mode and --from-palette are for a screen file read");
    // Worked out before the picture is read, so that a name AMSDOS cannot hold is refused without
    // the cost of a conversion. It stays empty with --no-header, and that emptiness is what
    // scrFileBytes is handed further down.
    std::optional<amsdos::FileName> screenName;
    if (screen && !parsed->has("--no-header")) {
        std::string problem;
        screenName = amsdosNameOfPath(*out, problem);
        if (!screenName)
            return fitError(io, "the screen file's header takes its name: " + problem +
                                    " (rename it, or give --no-header)");
    }
    if (choice->syntaxGiven && *kind == OutputKind::Sprite)
        return usageError(io, self, "--syntax is for listings and .sph rows, not a sprite file");
    if (choice->compress && *kind == OutputKind::Sprite)
        return usageError(io, self, "--compress is for data, not a sprite file");
    // A listing may have a label with or without --syntax. Rows for .sph take one with --syntax
    // alone, as their plain form is made without a label. A sprite file with --label ends here
    // too, because with --syntax as well it was refused above.
    if (choice->label && !choice->syntaxGiven && *kind != OutputKind::Listing)
        return usageError(io, self, "--label goes with --syntax or a listing");
    if (binaryToTerminal(*choice, *out, io, self))
        return kUsageError;
    if (const auto problem = cOutputProblem(*choice, *out))
        return usageError(io, self, *problem);

    // Left empty, a side means "not given", which is different from any number: the size functions
    // then work it out from the picture's shape.
    std::optional<int> width, height;
    for (const auto& [option, target] : {std::pair{"--width", &width}, {"--height", &height}})
        if (const auto text = parsed->value(option)) {
            *target = numberOption(*text, 1, kMaxPictureSide);
            // Text that is no number and a number out of range both arrive as an empty value. The
            // message spells out 8192, so a change of kMaxPictureSide has to be made there as
            // well.
            if (!*target)
                return usageError(io, self,
                                  std::string(option) + " must be a whole number 1 to 8192");
        }

    std::string settingsError;
    const auto settings = conversionSettings(*parsed, settingsError);
    if (!settings)
        return usageError(io, self, settingsError);
    // The default when --filter is not given: each result pixel is the mean of those it covers.
    ResampleFilter filter = ResampleFilter::Area;
    if (const auto text = parsed->value("--filter")) {
        const auto f = resampleFilterFromName(*text);
        if (!f)
            return usageError(io, self, "--filter must be nearest or area");
        filter = *f;
    }
    std::string flipError;
    const auto flip = flipOption(*parsed, flipError);
    if (!flip)
        return usageError(io, self, flipError);

    // The palette before the picture: a wrong palette file costs no decoding. Without
    // one the pens are the editor's as it starts.
    const std::vector<int> starting = startingInks(mode);
    // The starting inks depend on the mode, and the same list serves again after the conversion,
    // when inksAfter completes the inks for --palette-out.
    const auto inkSource = inkChoice(*parsed, starting, io);
    if (!inkSource)
        return kFileError;
    const PictureImport import{mode, *settings, *inkSource};
    // A screen file read as the picture is shown in the inks of --palette FILE.pal.
    std::optional<std::vector<int>> paletteInks;
    // With "--palette auto" there are no inks yet, since they are chosen from the picture, so a
    // screen file is then shown in its starting inks unless --from-palette names others.
    if (parsed->has("--palette") && !inkSource->automatic)
        paletteInks = inkSource->given;

    const std::string& input = parsed->positional[0];
    // The target settles which widths are whole: even ones for the grid of a sprite, whole bytes
    // for the rest.
    const ConversionTarget target =
        *kind == OutputKind::Sprite ? ConversionTarget::Grid : ConversionTarget::Bytes;
    // Both are declared outside the scope below because the steps after it use them; they are what
    // remains of the picture.
    std::optional<ConversionSize> size;
    ConvertedPicture converted;
    {
        // The picture lives in this scope alone: a large one is let go before the text of
        // its result is made.
        int screenExit = kSuccess;
        // A code of its own keeps the two kinds of failure apart. When screenAsPicture has set it,
        // the command ends with that code alone; an error that is carried in read is told by the
        // test after it.
        PictureRead read = isScreenPath(input)
                               ? screenAsPicture(input, *parsed, mode, paletteInks, io, screenExit)
                               : readPictureInput(input);
        if (screenExit != kSuccess)
            return screenExit;
        if (!read.ok()) {
            fileError(io, input, read.error);
            return kFileError;
        }
        if (screen) {
            // A screen has a fixed size, so the picture is fitted into it, and an impossible fit
            // is an error with its own text, not a missing size.
            const Result<ConversionSize> fit =
                screenConversionSize(read.value->width, read.value->height, mode, width, height);
            if (!fit.ok())
                return fitError(io, fit.error + " (give a smaller --width or --height)");
            size = *fit.value;
        } else {
            const PixelSize drawn =
                fittedSize(read.value->width, read.value->height, mode, width, height);
            // The drawn size is the picture as asked for; the conversion size adds the padding
            // round it and is empty when the drawn size is past the target's limit.
            size = conversionSize(drawn, mode, target);
            if (const std::string refused = sizeRefusal(drawn, size, *kind, *choice, mode);
                !refused.empty())
                return fitError(io, refused);
        }
        // The picture is moved in, so read.value must not be used after this call. Its width and
        // height were needed first, for the size.
        converted = importPicture(std::move(*read.value), *size, filter, import);
    }
    // The drawn pixels alone turn over: the padding the conversion adds stays on the right.
    flipRect(std::span<int>(converted.pens), size->whole.width, size->drawn.width,
             size->drawn.height, *flip);
    const PaletteInks inks = inksAfter(converted.inks, starting);
    // Told on the error stream, so that with "-o -" the data on standard output stays free of
    // messages.
    if (size->widened())
        std::fprintf(io.err, "tarvo-convert: note: %s\n",
                     widenedNote(*size, mode, target, settings->maskAlpha).c_str());

    std::string bytes;
    if (screen) {
        // The picture is placed by its drawn size. An empty screenName, from --no-header, leaves
        // the 16384 bytes alone.
        bytes = scrFileBytes(screenWithPens(converted.pens, size->drawn, mode), screenName);
    } else if (*kind == OutputKind::Sprite) {
        // The sprite is placed in an editor's model and saved from there. The saving can fail, and
        // it does so before any file is opened, so an old output is left as it was.
        EditorModel model = startedEditor(mode);
        placeConversion(converted, true, model);
        const auto text = GuardaSprite(model);
        if (!text.ok())
            return writeError(io, *out + ": " + text.error);
        bytes = *text.value;
    } else {
        // The rows take the whole size, padding included, and the pens are moved into them:
        // converted.pens must not be read after this line.
        const PenRows rows{size->whole.width, size->whole.height, std::move(converted.pens)};
        const std::string label = exportLabel(*choice, *out, input, "dibujo");
        // The mask setting goes to the listing alone, so the two .sph forms below carry no mask
        // bytes.
        if (*kind == OutputKind::Listing)
            bytes = penListingText(rows, mode, settings->maskAlpha, choice->syntax, label);
        else if (choice->syntaxGiven)
            bytes = penHexRowsText(rows, mode, choice->syntax, label);
        else
            bytes = penHexText(rows, mode);
    }

    // Compressed before the palette's pair is written, so that the pair holds the stream;
    // a screen file is compressed whole, header and all, as raw bytes are.
    ExportChoice plain = *choice;
    // plain is what writeExport gets at the end. Without --compress it is the choice unchanged.
    if (choice->compress) {
        // A screen refuses --syntax, so choice->syntax would be the default form for text; Bin has
        // its bytes packed as they are.
        plain.syntax = screen ? Syntax::Bin : choice->syntax;
        std::string error;
        // Packing can fail. The command then stops while neither the palette nor the result has
        // been written.
        const auto packed = exportedText(plain, bytes, error);
        if (!packed) {
            fileError(io, *out, "not written: " + error);
            return kFileError;
        }
        bytes = *packed;
        // The syntax goes back to the one chosen, and compress is turned off because bytes now
        // holds the finished stream: left on, writeExport would pack it a second time.
        plain = *choice;
        plain.compress = false;
    }

    // The inks first: a listing without its palette would be no use. Neither is written
    // when either has no folder to go to.
    for (const auto& path : {parsed->value("--palette-out"), out})
        if (path && !folderExists(*path)) {
            fileError(io, *path, "cannot be written: its folder does not exist");
            return kFileError;
        }
    if (const auto paletteOut = parsed->value("--palette-out")) {
        const std::string palette = savePalette(pensForInks(inks));
        // Both or neither: a palette left behind by a failed listing would pass for a
        // conversion that never happened. Standard output cannot be taken back.
        if (*paletteOut != "-" && *out != "-") {
            // data is a view, first of bytes and for a C source of c.source. That is why c is
            // declared out here: inside the if, its text would be gone before writeFilePair reads
            // it.
            std::string_view data = bytes;
            CExportFiles c;
            // C's header goes first and alone: the palette and the source it declares
            // are the pair, and a header newer than its source fails the build aloud.
            if (choice->syntax == Syntax::C && isCSourcePath(*out)) {
                // The split gets the header's file name without its folder: for "-o out/tiles.c"
                // it is "tiles.h", which the compiler finds beside the source.
                const std::string headerPath = headerPathOf(*out);
                c = splitCExport(bytes, std::filesystem::path(headerPath).filename().string());
                const Result<void> header = writeFileAtomically(headerPath, c.header);
                if (!header.ok())
                    return writeError(io, header.error);
                data = c.source;
            }
            const PairWriteResult pair = writeFilePair(*paletteOut, palette, *out, data);
            return pair.ok() ? kSuccess : writeError(io, pair.error);
        }
        // Reached when at least one of the two goes to standard output. The palette comes first
        // and the data follows only if it was written; with both on "-", they come out one after
        // the other.
        const int written = writeOutput(*paletteOut, palette, io);
        if (written != kSuccess)
            return written;
    }
    // Takes plain, not *choice, because of the compression already done above.
    return writeExport(self, plain, *out, bytes, io);
}

} // namespace

const Command& importCommand()
{
    // Built at the first call and kept until the program ends, so the reference stays good. The
    // command and runImport refer to each other: the command holds the function, and the function
    // asks for the command to print its usage.
    static const Command command{
        "import",
        "PICTURE [--mode 0|1|2] [--width W] [--height H] [--table NAME] [--distance NAME]\n"
        "      [--dither NAME] [--strength N] [--filter NAME] [--palette auto|FILE.pal]\n"
        "      [--mask-alpha] [--flip h|v|hv] [--palette-out FILE.pal] [--syntax NAME]\n"
        "      [--label NAME] [--no-header] [--from-mode 0|1|2] [--from-palette FILE.pal]\n"
        "      [--compress zx0] -o OUT",
        "convert a picture (PNG, BMP, GIF, JPEG ..., or a screen file) to a sprite file, a "
        "hexadecimal file, a listing or a screen file",
        "  --mode 0|1|2        CPC screen mode, 0 by default (16 pens, pixels twice as wide);\n"
        "                      2 (2 pens, pixels half as wide) for a screen file alone\n"
        "  --width W           the result's width in pixels; its height keeps the shape\n"
        "  --height H          the result's height in rows; its width keeps the shape\n"
        "                      (both: exactly W x H; neither: the picture's height)\n"
        "  --table NAME        the CPC colours matched: tarvo (default), ideal, plus, measured\n"
        "  --distance NAME     ciede2000 (default), oklab or rgb\n"
        "  --dither NAME       none (default), floyd-steinberg, atkinson, sierra-lite,\n"
        "                      bayer2, bayer4 or bayer8\n"
        "  --strength N        how much of the dithering, 0 to 100 (default 100)\n"
        "  --filter NAME       area (default, the mean of the pixels covered) or nearest\n"
        "  --palette auto      the best 16 (mode 0) or 4 (mode 1) inks for the picture\n"
        "  --palette FILE.pal  the inks of a palette file; without --palette, the editor's\n"
        "                      starting pens\n"
        "  --mask-alpha        pixels less than half opaque take the mask pen, and a listing\n"
        "                      has a mask byte before each data byte\n"
        "  --flip h|v|hv       the result turned over: h reverses each row's pixels (the\n"
        "                      pixels added to widen it stay on the right), v the rows\n"
        "  --palette-out FILE  also write the inks used as a palette file\n"
        "  --syntax NAME       the listing (or, for .sph, its rows) for an assembler or a\n"
        "                      compiler: tarvo (default), pasmo, rasm, sjasmplus, sdasz80,\n"
        "                      c or bin; then OUT may end in anything but .spt\n"
        "  --label NAME        the data's label; by default made from OUT's file name\n"
        "  --compress zx0      the data as one ZX0 stream (not for .spt)\n"
        "  -o OUT              .spt: a sprite file (70 x 40 at most); .sph: a hexadecimal\n"
        "                      sprite file (8192 x 8192 at most); .asm or .txt: a listing,\n"
        "                      255 bytes by 255 rows at most, as its size bytes hold (the\n"
        "                      same with every --syntax but c); .scr: the whole screen of\n"
        "                      the mode (160, 320 or 640 x 200) as the CPC's memory at\n"
        "                      &C000 holds it, after an AMSDOS header named after OUT,\n"
        "                      the picture in its middle with its shape kept (or at\n"
        "                      --width/--height) and pen 0 around it\n"
        "  --no-header         a screen file of the 16384 bytes alone\n"
        "  PICTURE.scr         a screen file as the picture, in --from-mode (default --mode)\n"
        "                      with the inks of --from-palette (default the --palette\n"
        "                      file, else the editor's starting pens)\n"
        "                      A width that does not fill whole bytes (or, for .spt, is odd)\n"
        "                      is widened, the added pixels in pen 0 (the mask pen with\n"
        "                      --mask-alpha)\n"
        "                      In c, -o NAME.c also writes NAME.h beside it: include NAME.h\n"
        "                      wherever the data is used and build NAME.c once\n",
        runImport};
    return command;
}

} // namespace tarvo::cli
