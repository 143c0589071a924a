#pragma once
// What the conversion commands share: the editor as it stands after start-up, reading
// a sprite into it, and writing the result to a file or to standard output.

#include "cli/command.h"
#include "core/sprite/editor_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::cli {

// The sprite editor right after its window has loaded, switched to the given mode.
EditorModel startedEditor(int mode);

// Loads a sprite file into a started editor, exactly as the editor's load does. On
// failure the one-line message has been written and nothing is returned.
std::optional<EditorModel> loadSprite(const std::string& path, int mode, const Io& io);

// Writes bytes to path through the atomic writer, or to standard output for "-".
// Returns the exit status, the message already written on failure.
int writeOutput(const std::string& path, std::string_view bytes, const Io& io);

// "tarvo-convert: PATH: WHAT" on standard error.
void fileError(const Io& io, const std::string& path, const std::string& what);
// The problem, then the command's usage, on standard error; returns kUsageError.
int usageError(const Io& io, const Command& command, const std::string& problem);

} // namespace tarvo::cli
