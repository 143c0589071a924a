#pragma once
// What the conversion commands share: the editor as it stands after start-up, reading
// a sprite into it, and writing the result to a file or to standard output.

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/bank/bank_file.h"
#include "core/blocks/map_folder_paths.h"
#include "core/sprite/editor_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::cli {

// Reads a command's options (rules, and --help) and inputs as they come. Without a value,
// exit holds what the command returns: success after printing its help, or a usage error
// already told.
std::optional<Arguments> optionsOrHelp(const std::vector<std::string>& args, const Command& self,
                                       std::vector<OptionRule> rules, const Io& io, int& exit);

// As optionsOrHelp, with one input file, named inputWhat in messages; --mode, among the
// rules, goes up to highestMode.
std::optional<Arguments> commandArguments(const std::vector<std::string>& args, const Command& self,
                                          std::vector<OptionRule> rules,
                                          const std::string& inputWhat, const Io& io, int& exit,
                                          int highestMode = 1);

// Reads the options of a command over one map folder (rules) and the folder, which must
// exist; both map folders are that folder. Without a value, exit holds what the command
// returns, the message already told.
struct MapFolderArguments
{
    MapFolderPaths folders;
    Arguments arguments;
};
std::optional<MapFolderArguments> mapFolderArgument(const std::vector<std::string>& args,
                                                    const Command& self,
                                                    std::vector<OptionRule> rules, const Io& io,
                                                    int& exit);

// The sprite editor right after its window has loaded, switched to the given mode.
EditorModel startedEditor(int mode);

// Loads a sprite file into a started editor, exactly as the editor's load does. On
// failure the one-line message has been written and nothing is returned.
std::optional<EditorModel> loadSprite(const std::string& path, int mode, const Io& io);

// A whole input file, or nothing after telling why (missing, unreadable, too big).
std::optional<std::string> readInput(const std::string& path, std::size_t maxBytes, const Io& io);
// Writes bytes to path through the atomic writer, or to standard output for "-".
// Returns the exit status, the message already written on failure.
int writeOutput(const std::string& path, std::string_view bytes, const Io& io);

// Files come and go as text; the CPC's formats take them as bytes. Views, not copies:
// an image or a stream may be megabytes.
inline std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view textOf(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A bank file read whole, or nothing after telling why. A bank cut short is read up to
// its end with a warning that the whole entries before it are used ("listed", "drawn").
std::optional<BankFile> loadBank(const std::string& path, std::string_view used, const Io& io);

// "tarvo-convert: PATH: WHAT" on standard error.
void fileError(const Io& io, const std::string& path, const std::string& what);
// "tarvo-convert: REASON" on standard error for a file not written, REASON naming it;
// returns kFileError.
int writeError(const Io& io, const std::string& reason);
// The problem, then the command's usage, on standard error; returns kUsageError.
int usageError(const Io& io, const Command& command, const std::string& problem);
// The problem alone, for options well formed but not fit for the input (a picture too
// large for its output), where the usage would bury it; returns kUsageError.
int fitError(const Io& io, const std::string& problem);

} // namespace tarvo::cli
