// tarvo-convert bank: every sprite of a bank as labelled assembler data.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/export_options.h"
#include "core/bank/bank_file.h"
#include "core/bank/bank_listing.h"
#include "core/bank/sprite_bank.h"

namespace tarvo::cli {

namespace {

// Turns a sprite bank file into assembler, C or raw data for a file or standard output. The
// options are settled first, so bad arguments end the run before loadBank is called. Then the
// whole listing is built in memory, the pens are checked, and the output is written last, so a
// bank that fails to load or to list never reaches writeExport. runBank fetches its own entry
// through bankCommand() for usage messages, and that entry points back to runBank and to the help
// text.
int runBank(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = bankCommand();
    int exit = kSuccess;
    const auto exported = exportArguments(args, self,
                                          {{"--mode", true},
                                           {"--mask", false},
                                           {"--flip", true},
                                           {"--with-flips", true},
                                           {"--table", false},
                                           {"-o", true}},
                                          false, false, "bank file", io, exit);
    if (!exported)
        return exit;
    const Arguments& parsed = exported->arguments;
    const ExportChoice& choice = exported->choice;
    // Without -o the output is "-", standard output, so the terminal check below sees the same
    // name that writeExport gets.
    const std::string out = parsed.value("-o").value_or("-");
    if (binaryToTerminal(choice, out, io, self))
        return kUsageError;
    BankListingOptions options;
    options.mode = parsed.mode;
    options.mask = parsed.has("--mask");
    options.syntax = choice.syntax;
    options.table = parsed.has("--table");
    std::string flipError;
    const auto flip = flipOption(parsed, flipError);
    if (!flip)
        return usageError(io, self, flipError);
    options.flip = *flip;
    // flipError serves both flip options in turn; each is checked at once, so the message printed
    // belongs to the option that failed.
    const auto withFlips = withFlipsOption(parsed, flipError);
    if (!withFlips)
        return usageError(io, self, flipError);
    options.withFlips = *withFlips;
    // Refused here, before the bank is read, because the answer depends on the options alone.
    if (options.table && choice.syntax == Syntax::Bin)
        return usageError(io, self,
                          "--table writes the sprites' addresses, which raw bytes do not have: "
                          "give an assembler's syntax or c");
    const std::string& input = parsed.positional[0];
    const auto bank = loadBank(input, "listed", io);
    if (!bank)
        return kFileError;
    const auto text = bankListing(*bank, options);
    if (!text.ok()) {
        fileError(io, input, text.error);
        return kFileError;
    }
    // This pass only adds warnings: it changes neither the text already built nor the exit status.
    // Mode 0 skips it.
    if (parsed.mode != 0) {
        // The bank's inks are applied once, and the same table then serves each entry in the loop.
        PenTable pens;
        applyInks(*bank, pens);
        // Entries are numbered from 1 for the user but stored from 0: j = 1 reads entries[0] and
        // is reported as "entry 1". Empty entries are skipped without changing the numbers of
        // those after them.
        for (int j = 1; j <= bank->count; ++j) {
            const SpriteBanco& entry = bank->entries[std::size_t(j - 1)];
            if (entry.empty())
                continue;
            // Every entry stands in the editor: the listing above took each of them.
            const auto model = bankEntryInEditor(entry, j, pens, parsed.mode);
            if (model.ok())
                warnPensBeyondMode1(io, input, model.value->sprite, model.value->pens, parsed.mode,
                                    "entry " + std::to_string(j));
        }
    }
    return writeExport(self, choice, out, *text.value, io);
}

// The text is built on the first call and kept for the rest of the program, because bankCommand()
// stores a bare pointer into it. Returning a temporary string here would leave that pointer
// dangling.
const std::string& details()
{
    static const std::string text =
        "  --mode 0|1     CPC screen mode, 0 by default\n"
        "  --mask         put a mask byte before every data byte\n" +
        flipHelp() +
        "  --with-flips h[,v]  after each entry, its copies turned over each way named\n"
        "                 (h, v, hv), labelled LABEL_h, LABEL_v, LABEL_hv\n"
        "  --table        after the data, sprite_table: the address of every sprite in the\n"
        "                 order written (copies included), and sprite_count: how many (a\n"
        "                 byte; in c, an array of pointers and the define SPRITE_COUNT)\n" +
        syntaxHelp(false) + "  -o OUT         write to OUT instead of standard output\n" +
        cOutputHelp() +
        "Each entry is labelled sprite_NN_name: (its number and its name in letters,\n"
        "digits and _, made unique without regard to case); empty entries are left out.\n"
        "In c each entry is an array of its rows with its defines SPRITE_NN_NAME_W and _H.\n";
    return text;
}

} // namespace

const Command& bankCommand()
{
    static const Command command{
        "bank",
        "FILE.spb [--mode 0|1] [--mask] [--flip h|v|hv] [--with-flips h[,v]]\n"
        "      [--table] [--syntax NAME] [-o OUT]",
        "print every sprite of a bank as the editor's listing, each after a label",
        details().c_str(), runBank};
    return command;
}

} // namespace tarvo::cli
