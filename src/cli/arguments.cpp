/*
 * Sorts a command's arguments into positionals, flags and options with values by the rules the
 * command passes in, then reads the screen mode from the result. parseArguments comes first and
 * stops at the first mistake; modeOption looks up what it stored and returns the mode, leaving
 * Arguments::mode for the caller to set.
 */
#include "cli/arguments.h"

#include "core/files/message_text.h"

namespace tarvo::cli {

std::optional<std::string> Arguments::value(const std::string& option) const
{
    const auto it = values.find(option);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

std::optional<Arguments> parseArguments(const std::vector<std::string>& args,
                                        const std::vector<OptionRule>& rules, std::string& error)
{
    Arguments out;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone names standard output or a file called "-": never an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only a double-dash option is split, and at its first "=": "--name=a=b" gives the value
        // "a=b", while "-o=x" is looked up whole as a name.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionRule* rule = nullptr;
        for (const auto& r : rules)
            if (r.name == name)
                rule = &r;
        if (!rule) {
            error = "unknown option " + printableText(name, 40);
            return std::nullopt;
        }
        if (!rule->takesValue) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return std::nullopt;
            }
            out.flags.insert(name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like, even one starting with a dash;
            // moving i on keeps the loop from reading it again.
            inlineValue = args[++i];
        }
        out.values[name] = *inlineValue;
    }
    return out;
}

std::optional<int> modeOption(const Arguments& arguments, std::string& error, int highest)
{
    const auto mode = arguments.value("--mode");
    if (!mode)
        return 0;
    // Compares a single character, so highest must be one digit, and "00" or "+1" is refused.
    if (mode->size() == 1 && (*mode)[0] >= '0' && (*mode)[0] <= char('0' + highest))
        return (*mode)[0] - '0';
    error = std::string("--mode must be ") + (highest == 2 ? "0, 1 or 2" : "0 or 1") + ", not " +
            quotedField(*mode);
    return std::nullopt;
}

} // namespace tarvo::cli
