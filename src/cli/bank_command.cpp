// tarvo-convert bank: every sprite of a bank as labelled assembler data.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "core/bank/bank_file.h"
#include "core/bank/bank_listing.h"

namespace tarvo::cli {

namespace {

int runBank(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = bankCommand();
    int exit = kSuccess;
    const auto parsed = commandArguments(
        args, self, {{"--mode", true}, {"--mask", false}, {"-o", true}}, "bank file", io, exit);
    if (!parsed)
        return exit;
    const std::string& input = parsed->positional[0];
    const auto bytes = readInput(input, kMaxBankFileBytes, io);
    if (!bytes)
        return kFileError;
    const auto bank = readBankFile(*bytes);
    if (!bank.ok()) {
        fileError(io, input, bank.error);
        return kFileError;
    }
    if (bank.value->cutShort())
        fileError(io, input,
                  "warning: the file ends after " + std::to_string(bank.value->count) + " of its " +
                      std::to_string(bank.value->declared) +
                      " entries; the whole entries before its end are listed");
    const auto text = bankListing(*bank.value, parsed->mode, parsed->has("--mask"));
    if (!text.ok()) {
        fileError(io, input, text.error);
        return kFileError;
    }
    return writeOutput(parsed->value("-o").value_or("-"), *text.value, io);
}

} // namespace

const Command& bankCommand()
{
    static const Command command{
        "bank", "FILE.spb [--mode 0|1] [--mask] [-o OUT]",
        "print every sprite of a bank as the editor's listing, each after a label",
        "  --mode 0|1   CPC screen mode, 0 by default\n"
        "  --mask       put a mask byte before every data byte\n"
        "  -o OUT       write to OUT instead of standard output\n"
        "Each entry is labelled sprite_NN_name: (its number and its name in letters,\n"
        "digits and _); empty entries are left out.\n",
        runBank};
    return command;
}

} // namespace tarvo::cli
