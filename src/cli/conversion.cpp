/*
 * The shared steps of the commands: parsing arguments, loading sprites and banks, writing output
 * and reporting errors. Argument reading is layered: mapFolderArgument builds on commandArguments,
 * which builds on optionsOrHelp, and each hands back nothing with the exit status set when the
 * command should stop. The loaders report a failure themselves and return nothing, so a caller
 * just returns its status without a second message. The message functions that return a status let
 * a caller report and leave in one statement.
 */
#include "cli/conversion.h"

#include "core/formats/file_formats.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"

#include <algorithm>
#include <filesystem>

namespace tarvo::cli {

EditorModel startedEditor(int mode)
{
    EditorModel model;
    model.start();
    // Mode 0 is left as start() set it; selectMode is called for the other modes, and after
    // start().
    if (mode != 0)
        model.sprite.selectMode(mode);
    return model;
}

std::optional<EditorModel> loadSprite(const std::string& path, int mode, const Io& io)
{
    EditorModel model = startedEditor(mode);
    const Result<void> loaded = kSpriteFile.load(path, model);
    if (!loaded.ok()) {
        fileError(io, path, loaded.error);
        return std::nullopt;
    }
    return model;
}

int writeOutput(const std::string& path, std::string_view bytes, const Io& io)
{
    if (path == "-") {
        // A full count from fwrite may mean only that the bytes reached the buffer. The flush
        // brings out late failures such as a full disk, which would otherwise end in a success
        // status.
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), io.out) == bytes.size();
        if (!written || std::fflush(io.out) != 0 || std::ferror(io.out)) {
            fileError(io, "standard output", "cannot be written");
            return kFileError;
        }
        return kSuccess;
    }
    const Result<void> result = writeFileAtomically(path, bytes);
    return result.ok() ? kSuccess : writeError(io, result.error);
}

void fileError(const Io& io, const std::string& path, const std::string& what)
{
    std::fprintf(io.err, "tarvo-convert: %s: %s\n", printableText(path).c_str(),
                 printableText(what).c_str());
}

int writeError(const Io& io, const std::string& reason)
{
    // The reason holds a path, which may hold anything a terminal would act on.
    std::fprintf(io.err, "tarvo-convert: %s\n", printableText(reason).c_str());
    return kFileError;
}

int usageError(const Io& io, const Command& command, const std::string& problem)
{
    std::fprintf(io.err, "tarvo-convert: %s\n%s", problem.c_str(), usageText(command).c_str());
    return kUsageError;
}

int fitError(const Io& io, const std::string& problem)
{
    std::fprintf(io.err, "tarvo-convert: %s\n", printableText(problem).c_str());
    return kUsageError;
}

std::optional<std::string> readInput(const std::string& path, std::size_t maxBytes, const Io& io)
{
    FileRead read = readFile(path, maxBytes);
    // Does not return early: the failure is told here, and the caller learns of it from the value
    // handed on below.
    if (!read.ok())
        fileError(io, path, read.error);
    return std::move(read.value);
}

std::optional<BankFile> loadBank(const std::string& path, std::string_view used, const Io& io)
{
    BankFile bank;
    const Result<void> loaded = kBankFile.load(path, bank);
    if (!loaded.ok()) {
        fileError(io, path, loaded.error);
        return std::nullopt;
    }
    // A bank cut short is still returned, so the command goes on with the entries it has. With
    // count 7 and declared 10 the warning says the file ends after 7 of its 10 entries.
    if (bank.cutShort())
        fileError(io, path,
                  "warning: the file ends after " + std::to_string(bank.count) + " of its " +
                      std::to_string(bank.declared) +
                      " entries; the whole entries before its end are " + std::string(used));
    return bank;
}

std::optional<Arguments> optionsOrHelp(const std::vector<std::string>& args, const Command& self,
                                       std::vector<OptionRule> rules, const Io& io, int& exit)
{
    // rules was passed by value, so the addition stays in this function and the caller's list is
    // unchanged.
    rules.push_back({"--help", false});
    std::string error;
    auto parsed = parseArguments(args, rules, error);
    if (!parsed) {
        exit = usageError(io, self, error);
        return std::nullopt;
    }
    // Looked at after parsing but before inputs are counted: --help works without a file, while
    // arguments that fail to parse give the usage error even if --help is among them.
    if (parsed->has("--help")) {
        std::fputs(usageText(self).c_str(), io.out);
        exit = kSuccess;
        return std::nullopt;
    }
    return parsed;
}

std::optional<Arguments> commandArguments(const std::vector<std::string>& args, const Command& self,
                                          std::vector<OptionRule> rules,
                                          const std::string& inputWhat, const Io& io, int& exit,
                                          int highestMode)
{
    // rules is copied here, not moved, because it is searched again for --mode below.
    auto parsed = optionsOrHelp(args, self, rules, io, exit);
    if (!parsed)
        return std::nullopt;
    if (parsed->positional.size() != 1) {
        exit = usageError(io, self,
                          parsed->positional.empty() ? "no " + inputWhat + " given"
                                                     : "one " + inputWhat + " only");
        return std::nullopt;
    }
    // The mode is read just for commands whose rules include --mode; for the others parsed->mode
    // keeps the value it had after parsing.
    if (std::any_of(rules.begin(), rules.end(),
                    [](const OptionRule& r) { return r.name == "--mode"; })) {
        std::string error;
        const auto mode = modeOption(*parsed, error, highestMode);
        if (!mode) {
            exit = usageError(io, self, error);
            return std::nullopt;
        }
        parsed->mode = *mode;
    }
    return parsed;
}

std::optional<MapFolderArguments> mapFolderArgument(const std::vector<std::string>& args,
                                                    const Command& self,
                                                    std::vector<OptionRule> rules, const Io& io,
                                                    int& exit)
{
    const auto parsed = commandArguments(args, self, std::move(rules), "folder", io, exit);
    if (!parsed)
        return std::nullopt;
    const std::string& folder = parsed->positional[0];
    std::error_code ec;
    // The error_code form does not throw on a file system error; it returns false, so a missing
    // folder and a plain file get the same message.
    if (!std::filesystem::is_directory(folder, ec)) {
        fileError(io, folder, "is not a folder");
        exit = kFileError;
        return std::nullopt;
    }
    // The folder given is a folder, whatever its last character: its files go inside it.
    std::string prefix = folder;
    // "maps" and "maps/" both become "maps/". back() needs a non-empty string, which the folder
    // check ensures, since an empty path is no directory.
    if (prefix.back() != '/')
        prefix += '/';
    return MapFolderArguments{MapFolderPaths(MapFolders{prefix, prefix}, {}), *parsed};
}

} // namespace tarvo::cli
