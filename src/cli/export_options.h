#pragma once
// The options of the commands that write data: "--syntax NAME" and "--label NAME".

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/export/syntax.h"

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
};

// Reads --syntax (a name of syntaxNameList; basic only where allowed) and --label (a label
// every syntax takes). On a mistake nothing is returned and error says what is wrong.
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

// Raw bytes are no text for a terminal: true, after telling the user, when bin would go
// to standard output and that is a terminal.
bool binaryToTerminal(const ExportChoice& choice, const std::string& output, const Io& io,
                      const Command& command);

// The help lines of the two options.
std::string syntaxHelp(bool withBasic);
std::string labelHelp();

} // namespace tarvo::cli
