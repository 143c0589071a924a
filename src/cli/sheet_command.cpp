// tarvo-convert sheet: a sprite sheet cut on a grid into the entries of a bank, every cell
// converted with the one palette of the whole sheet.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "cli/picture_input.h"
#include "core/bank/bank_file.h"
#include "core/bank/pen_entry.h"
#include "core/bank/sprite_bank.h"
#include "core/export/label.h"
#include "core/files/message_text.h"
#include "core/formats/file_formats.h"
#include "core/import/sheet_grid.h"

#include <limits>

namespace tarvo::cli {

namespace {

// Whole numbers, negative ones too: the grid refuses them in its own words.
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

std::optional<int> integer(std::string_view text)
{
    return numberOption(text, kLowest, kHighest);
}

// Settles everything that can be checked without the picture first: the output name, the grid, the
// selection and the conversion settings. Only then come the palette file, the picture, the cut and
// the bank's text, each ending the command on failure, so nothing is written unless all of them
// succeed.
int runSheet(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = sheetCommand();
    int exit = kSuccess;
    std::vector<OptionRule> rules = conversionRules();
    // The sheet's own options are added to the rules of the shared conversion, so --palette,
    // --dither and the like are parsed together with them.
    rules.insert(rules.end(), {{"--mode", true},
                               {"--cell", true},
                               {"--margin", true},
                               {"--spacing", true},
                               {"--first", true},
                               {"--count", true},
                               {"--keep-empty", false},
                               {"--wide", false},
                               {"-o", true}});
    const auto parsed = commandArguments(args, self, std::move(rules), "picture", io, exit);
    if (!parsed)
        return exit;
    const int mode = parsed->mode;
    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o BANK.spb)");
    if (*out != "-" && !kBankFile.names(*out))
        return usageError(io, self, "the output is a bank file: it must end in .spb");

    SheetGrid grid;
    const auto cell = parsed->value("--cell");
    if (!cell)
        return usageError(io, self, "no cell size given (--cell WxH, in the picture's pixels)");
    // The full int range is allowed so that this test is about the form WxH only. A cell of 0x24
    // is within the range here and is left to sheetGridProblem, which sees the whole grid.
    const auto size = sizeOption(*cell, kLowest, kHighest);
    if (!size)
        return usageError(io, self,
                          "--cell must be WIDTHxHEIGHT (16x24), not " + quotedField(*cell));
    grid.cellWidth = size->first;
    grid.cellHeight = size->second;
    SheetSelection selection;
    selection.keepEmpty = parsed->has("--keep-empty");
    grid.wide = parsed->has("--wide");
    // The three options share one reading loop, each writing through a pointer to its field. An
    // absent option leaves the field at its default. Note that --first goes into the selection
    // while the other two belong to the grid.
    for (const auto& [option, target] : {std::pair{"--margin", &grid.margin},
                                         {"--spacing", &grid.spacing},
                                         {"--first", &selection.first}})
        if (const auto text = parsed->value(option)) {
            const auto value = integer(*text);
            if (!value)
                return usageError(io, self, std::string(option) + " must be a whole number");
            *target = *value;
        }
    // Checked here because sheetGridProblem receives only the grid and the mode, not the
    // selection.
    if (selection.first < 0)
        return usageError(io, self, "--first counts cells from 0: it cannot be negative");
    if (const auto text = parsed->value("--count")) {
        selection.count = integer(*text);
        // An empty count means that --count was not given, so a value that is no number must be
        // refused and not left as an empty count. Zero is refused too, as it would select no cell.
        if (!selection.count || *selection.count < 1)
            return usageError(io, self, "--count must be a whole number 1 or more");
    }
    // Has to come after all the grid's fields are set, --wide included, since it judges them
    // together with the mode.
    if (const auto problem = sheetGridProblem(grid, mode))
        return usageError(io, self, *problem);
    std::string error;
    const auto settings = conversionSettings(*parsed, error);
    if (!settings)
        return usageError(io, self, error);

    // The palette before the picture: a wrong palette file costs no decoding.
    const std::vector<int> starting = startingInks(mode);
    // The starting inks are passed in here and used again below for inksAfter, so both must come
    // from the same mode.
    const auto inks = inkChoice(*parsed, starting, io);
    if (!inks)
        return kFileError;

    const std::string& input = parsed->positional[0];
    const PictureRead read = readPictureInput(input);
    if (!read.ok()) {
        fileError(io, input, read.error);
        return kFileError;
    }
    // The bank's capacity is handed to the cut as its limit, so a sheet with too many sprites
    // fails here, with the picture's name in the message, before any entry is built.
    const auto cut = cutSheet(*read.value, grid, selection, PictureImport{mode, *settings, *inks},
                              SpriteBank::kMaxEntries);
    if (!cut.ok()) {
        fileError(io, input, cut.error);
        return kFileError;
    }

    // The sprites are put in the form of a bank file as if one had been read. The bank and the
    // pens are then filled from it, because bankFileText takes those two and not the file.
    BankFile file;
    file.inks = inksAfter(cut.value->inks, starting);
    const std::string stem = labelFromText(fileStem(input), "hoja");
    // The name uses the sprite's cell number and not its place in the bank, so the two can differ
    // once empty cells are left out.
    for (const SheetSprite& sprite : cut.value->sprites)
        file.entries.push_back(bankEntryOfPens(sheetEntryName(stem, sprite.cell), sprite.pens.width,
                                               sprite.pens.height, sprite.pens.pens));
    // Both counts are set from the finished list, so this must follow the loop.
    file.count = file.declared = int(file.entries.size());
    SpriteBank bank;
    bank.apply(file);
    PenTable pens;
    applyInks(file, pens);
    // The complete text exists before writeOutput is called, so a bank that cannot be turned into
    // text is told without writing anything.
    const auto text = bankFileText(bank, pens);
    if (!text.ok())
        return writeError(io, *out + ": " + text.error);
    return writeOutput(*out, *text.value, io);
}

} // namespace

const Command& sheetCommand()
{
    static const Command command{
        "sheet",
        "PICTURE --cell WxH [--margin M] [--spacing S] [--first N]\n"
        "      [--count N] [--keep-empty] [--wide] [--mode 0|1] [--palette auto|FILE.pal]\n"
        "      [--mask-alpha] [--table NAME] [--distance NAME] [--dither NAME]\n"
        "      [--strength N] -o BANK.spb",
        "cut a sprite sheet on a grid into the entries of a bank file",
        "  --cell WxH          each cell's size in the picture's pixels; a cell holds 70 x 40\n"
        "                      CPC pixels at most\n"
        "  --margin M          picture pixels around the grid, 0 by default\n"
        "  --spacing S         picture pixels between two cells, 0 by default\n"
        "  --first N           the first cell taken, counting from 0 left to right and top\n"
        "                      to bottom; 0 by default\n"
        "  --count N           how many cells are taken from it; all by default\n"
        "  --keep-empty        keep the cells wholly transparent too, which are left out\n"
        "  --wide              mode 0 drawn as png draws it: two picture pixels to a CPC\n"
        "                      pixel (the cell's width and the margins stay picture pixels)\n"
        "  --mode 0|1          CPC screen mode, 0 by default\n"
        "  --palette auto      the best 16 (mode 0) or 4 (mode 1) inks for the whole sheet;\n"
        "                      FILE.pal, the inks of a palette file; without it, the\n"
        "                      editor's starting pens\n"
        "  --mask-alpha        pixels less than half opaque take the mask pen\n"
        "  --table, --distance, --dither, --strength  the conversion's, as import takes them\n"
        "  -o BANK.spb         the bank file to write; \"-\" is standard output\n\n"
        "Every sprite is the cell's size (an odd width widened by one pixel, in pen 0 or\n"
        "with --mask-alpha the mask pen) and is named after the picture and its cell\n"
        "(walk_3). More sprites than the 100 a bank holds are refused.\n",
        runSheet};
    return command;
}

} // namespace tarvo::cli
