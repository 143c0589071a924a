#include "cli/screen_input.h"

#include "cli/conversion.h"
#include "core/files/message_text.h"
#include "core/screen/scr_file.h"

#include <cctype>
#include <charconv>
#include <filesystem>

namespace tarvo::cli {

bool endsWithIgnoringCase(const std::string& path, std::string_view end)
{
    if (path.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

bool isScreenPath(const std::string& path)
{
    return endsWithIgnoringCase(path, ".scr");
}

PaletteInks startingInks(int mode)
{
    // Mode 2 has no editor of its own; its two pens are the editor's first two.
    const EditorModel model = startedEditor(mode == 1 ? 1 : 0);
    PaletteInks inks{};
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        const std::string& text = model.pens.firmware(i);
        int ink = 0;
        std::from_chars(text.data(), text.data() + text.size(), ink);
        inks[std::size_t(i)] = ink;
    }
    return inks;
}

std::optional<PaletteInks> readPaletteFile(const std::string& path, const Io& io)
{
    const auto bytes = readInput(path, kMaxPaletteFileBytes, io);
    if (!bytes)
        return std::nullopt;
    const auto loaded = loadPalette(*bytes);
    if (!loaded)
        fileError(io, path, "is not a palette file (16 firmware numbers 0 to 26)");
    return loaded;
}

std::optional<ScreenPens> loadScreenFile(const std::string& path, int mode, const Io& io)
{
    // Well past a screen, so that a file of the wrong size is told its size, not a limit.
    const auto bytes = readInput(path, std::size_t(1) << 20, io);
    if (!bytes)
        return std::nullopt;
    ScrRead read = readScrFile(*bytes, mode);
    if (!read.screen.ok()) {
        fileError(io, path, read.screen.error);
        return std::nullopt;
    }
    if (!read.warning.empty())
        fileError(io, path, "warning: " + read.warning);
    return std::move(*read.screen.value);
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
