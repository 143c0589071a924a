#pragma once
// The options of the commands that write data: "--syntax NAME" and "--label NAME".

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/export/syntax.h"
#include "core/sprite/flip.h"
#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::cli {

// The option rules, for a command that takes a label or one that does not.
std::vector<OptionRule> exportRules(bool withLabel);

struct ExportChoice
{
    Syntax syntax = Syntax::Tarvo;
    bool syntaxGiven = false;
    std::optional<std::string> label; // as given, already checked
    bool compress = false;            // --compress zx0: each piece's bytes as one ZX0 stream
};

// Reads --syntax (a name of syntaxNameList; basic only where allowed), --label (a label
// every syntax takes) and --compress (zx0, any syntax but basic). On a mistake nothing is returned and error says what is wrong.
std::optional<ExportChoice> exportChoice(const Arguments& arguments, bool allowBasic,
                                         std::string& error);

// A data command's own option rules with the export ones, its one input file (named
// inputWhat in messages), then --syntax and --label read. Without a value, exit holds
// what the command returns, the message already told.
struct ExportArguments
{
    Arguments arguments;
    ExportChoice choice;
};
std::optional<ExportArguments> exportArguments(const std::vector<std::string>& args,
                                               const Command& self, std::vector<OptionRule> rules,
                                               bool withLabel, bool allowBasic,
                                               const std::string& inputWhat, const Io& io,
                                               int& exit);

// The label of the one piece of data a command writes: --label; else none in the tarvo
// form, which has never had one; else made from the output's file name, or the input's
// when the output is standard output, or the fallback.
std::string exportLabel(const ExportChoice& choice, const std::string& output,
                        const std::string& input, std::string_view fallback);

// Why output cannot take the export, or nothing when it can: in c, a header alone would
// declare data that no file defines, and a name the source's #include cannot spell.
std::optional<std::string> cOutputProblem(const ExportChoice& choice, const std::string& output);

// Writes an export's text to output, "-" being standard output, through the atomic writer.
// In c an output NAME.c gets NAME.h beside it, both or neither: the header holds the
// defines and an extern declaration of each array, NAME.c includes it and defines them,
// so any number of .c files can include NAME.h and link. A c output NAME.h is refused
// (cOutputProblem) with command's usage; any other name takes the c text whole. Returns
// the exit status, the message already told.
int writeExport(const Command& command, const ExportChoice& choice, const std::string& output,
                std::string_view text, const Io& io);

// In mode 1, a warning on standard error, naming path, when the sprite has cells in pens
// 4 to 15, which its bytes write as pen 0: how many, and the first. where, when given,
// names the sprite inside the file ("entry 3").
void warnPensBeyondMode1(const Io& io, const std::string& path, const Sprite& sprite,
                         const PenTable& pens, int mode, std::string_view where = {});

// Raw bytes are no text for a terminal: true, after telling the user, when bin would go
// to standard output and that is a terminal.
bool binaryToTerminal(const ExportChoice& choice, const std::string& output, const Io& io,
                      const Command& command);

// --flip h|v|hv: how the data is turned over, None without it. Nothing, with error set,
// for another value.
std::optional<Flip> flipOption(const Arguments& arguments, std::string& error);
// --with-flips h[,v[,hv]]: the flipped copies wanted, each once, in the order given.
std::optional<std::vector<Flip>> withFlipsOption(const Arguments& arguments, std::string& error);
std::string flipHelp();

// The export's text as choice wants it: compressed when asked (compressExport), else as it
// is. Without a value, the message is in error.
std::optional<std::string> exportedText(const ExportChoice& choice, std::string_view text,
                                        std::string& error);

// The help lines of the options.
std::string syntaxHelp(bool withBasic);
std::string labelHelp();
// The help line of -o for a c export: the header beside the source.
std::string cOutputHelp();

} // namespace tarvo::cli
