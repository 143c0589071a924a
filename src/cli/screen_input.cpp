/*
 * Recognises screen files, loads them and checks AMSDOS names for the commands; a failure comes
 * back as an empty optional, its reason printed by the loader or left in problem by the name
 * check.
 */
#include "cli/screen_input.h"

#include "cli/conversion.h"
#include "core/files/message_text.h"
#include "core/formats/file_formats.h"

#include <filesystem>

namespace tarvo::cli {

bool isScreenPath(const std::string& path)
{
    return kScreenFile.names(path);
}

std::optional<ScreenPens> loadScreenFile(const std::string& path, int mode, const Io& io)
{
    formats::ScreenFile file{ScreenPens(mode), {}};
    if (const Result<void> loaded = kScreenFile.load(path, file); !loaded.ok()) {
        fileError(io, path, loaded.error);
        return std::nullopt;
    }
    if (!file.warning.empty())
        fileError(io, path, "warning: " + file.warning);
    // A member of a local object is not moved implicitly on return, so without std::move the
    // screen would be copied.
    return std::move(file.screen);
}

std::optional<amsdos::FileName> amsdosNameOfPath(const std::string& path, std::string& problem)
{
    const std::string name = std::filesystem::path(path).filename().string();
    auto parsed = amsdos::parseFileName(name);
    if (!parsed)
        problem = quotedField(name) +
                  " is no AMSDOS file name: up to 8 characters, a dot and up to 3, without "
                  "spaces or < > . , ; : = [ ] * ? / \\ | \"";
    return parsed;
}

} // namespace tarvo::cli
