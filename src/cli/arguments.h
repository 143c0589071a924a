#pragma once
// The options every command reads the same way: "--mode 0|1", "--mask", "--name NAME",
// "-o PATH", each also as "--option=value", "--" ending the options.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvo::cli {

struct OptionRule
{
    std::string name; // "--mode", "-o"
    bool takesValue = false;
};

struct Arguments
{
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // options with a value, the last one given
    std::set<std::string> flags;               // options without one
    int mode = 0;                              // --mode, checked, for the commands that take it

    bool has(const std::string& option) const
    {
        return flags.count(option) || values.count(option);
    }
    std::optional<std::string> value(const std::string& option) const;
};

// Reads args by the rules; on a mistake, error says what is wrong and nothing is returned.
std::optional<Arguments> parseArguments(const std::vector<std::string>& args,
                                        const std::vector<OptionRule>& rules, std::string& error);

// The screen mode option: 0 when absent; nothing, with error set, when it is not 0 to
// highest (1, or 2 where a whole screen is read or written).
std::optional<int> modeOption(const Arguments& arguments, std::string& error, int highest = 1);

} // namespace tarvo::cli
