// The table of subcommands and the dispatch. A new command is a file of its own and one
// entry here.

#include "cli/command.h"
#include "cli/commands.h"
#include "core/files/message_text.h"

namespace tarvo::cli {

// Gathers the subcommands into one table, and builds the help texts and the dispatch from it. run
// looks at the first argument: the program's own help and version words are answered here, a name
// found in the table gets the remaining arguments, and anything else is a usage error. The general
// help walks the same table, so a command listed there is both runnable and documented.
const std::vector<Command>& commands()
{
    // The entries are copies of the Command structs, but their text pointers are shared, so the
    // strings behind them must last as long as the program.
    static const std::vector<Command> table = {
        listingCommand(),    hexCommand(),         spriteCommand(),   paletteCommand(),
        bankCommand(),       asicPaletteCommand(), subBlockCommand(), collectBlocksCommand(),
        collectMapCommand(), importCommand(),      pngCommand(),
        dskCommand(),
        tiledCommand(),
        sheetCommand(),
        loaderCommand(),
        compressCommand(),
        decompressCommand(),
    };
    return table;
}

namespace {

constexpr const char* kSyntaxText =
    "The commands that write data take --syntax NAME, the toolchain it is for: tarvo (the\n"
    "program's own form, the default), pasmo, rasm, sjasmplus, sdasz80 (SDCC's assembler),\n"
    "c (const unsigned char arrays) or bin (the bytes alone, for incbin); palette also\n"
    "takes basic. Where one label names the data, --label NAME gives it.\n\n";

// Appended to both the general help and the help of a single command, so the statuses are worded
// in one place.
constexpr const char* kExitText =
    "Exit status: 0 on success; 1 when a file cannot be read or written or is not of its\n"
    "format (nothing is written then); 2 for bad arguments.\n";

} // namespace

std::string usageText()
{
    std::string text = "usage: tarvo-convert COMMAND ARGS...\n"
                       "       tarvo-convert COMMAND --help\n"
                       "       tarvo-convert --version\n\n"
                       "Converts TARVO's sprite files without a display.\n\nCommands:\n";
    for (const Command& c : commands()) {
        text += "  tarvo-convert ";
        text += c.name;
        text += ' ';
        text += c.synopsis;
        text += "\n      ";
        text += c.summary;
        text += '\n';
    }
    text += '\n';
    text += kSyntaxText;
    text += kExitText;
    return text;
}

std::string versionText()
{
    // The pieces are joined as adjacent literals, so TARVO_VERSION must expand to a quoted string.
    return "tarvo-convert " TARVO_VERSION "\n";
}

std::string usageText(const Command& command)
{
    std::string text = "usage: tarvo-convert ";
    text += command.name;
    text += ' ';
    text += command.synopsis;
    text += "\n\n";
    text += command.summary;
    text += "\n\n";
    text += command.details;
    text += '\n';
    text += kExitText;
    return text;
}

int run(const std::vector<std::string>& args, const Io& io)
{
    if (args.empty()) {
        std::fputs(("tarvo-convert: no command given\n" + usageText()).c_str(), io.err);
        return kUsageError;
    }
    // Only the first argument counts here: "bank --help" goes on to the bank command. These words
    // are tested before the table, so a command named "help" could not be reached.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(usageText().c_str(), io.out);
        return kSuccess;
    }
    if (args[0] == "--version") {
        std::fputs(versionText().c_str(), io.out);
        return kSuccess;
    }
    // The command's name is dropped before the call: "bank a.spb --table" runs bank with "a.spb"
    // and "--table".
    for (const Command& c : commands())
        if (args[0] == c.name)
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()), io);
    std::fputs(
        ("tarvo-convert: unknown command " + quotedField(args[0]) + "\n" + usageText()).c_str(),
        io.err);
    return kUsageError;
}

} // namespace tarvo::cli
