/*
 * Turns the options shared by the map commands into folders, pen colours and a screen size. An
 * option that is absent gives a default, while a wrong one gives nothing, so a caller must stop on
 * an empty result. The folders and the pens are handed io for their messages; the screen size
 * leaves its message in problem for the caller to tell.
 */
#include "cli/map_options.h"

#include "cli/conversion.h"
#include "cli/conversion_options.h"
#include "core/files/tarvo_config.h"
#include "tiled/tiled_maps.h"

#include <filesystem>

namespace tarvo::cli {

std::optional<MapFolderPaths> mapFolders(const std::optional<std::string>& folder,
                                         const Arguments& arguments, const Io& io)
{
    const auto asFolder = [&io](const std::string& path) -> std::optional<std::string> {
        std::error_code ec;
        // An empty path is no directory and ends here, so path.back() below has a character to
        // read.
        if (!std::filesystem::is_directory(path, ec)) {
            fileError(io, path, "is not a folder");
            return std::nullopt;
        }
        // The folder given is a folder, whatever its last character: its files go inside.
        return path.back() == '/' ? path : path + '/';
    };
    MapFolders values;
    if (folder) {
        const auto prefix = asFolder(*folder);
        if (!prefix)
            return std::nullopt;
        std::error_code ec;
        // Without the configuration file both kinds of file share FOLDER itself.
        if (std::filesystem::is_regular_file(std::filesystem::path(*folder) / kConfigFileName, ec)) {
            const MapFolderPaths configured = MapFolderPaths::read(*folder);
            values = {configured.prefix(MapFolder::Images), configured.prefix(MapFolder::Assembler)};
        } else {
            values = {*prefix, *prefix};
        }
    }
    // These run last, so a folder given by option replaces the one found above, each
    // independently.
    for (const auto& [option, value] :
         {std::pair{"--pictures", &values.images}, std::pair{"--data", &values.assembler}})
        if (const auto given = arguments.value(option)) {
            const auto prefix = asFolder(*given);
            if (!prefix)
                return std::nullopt;
            *value = *prefix;
        }
    return MapFolderPaths(std::move(values), {});
}

std::optional<PenColours> penColoursOption(const Arguments& arguments, const Io& io)
{
    const auto path = arguments.value("--palette");
    if (!path)
        return startingPenColours();
    const auto inks = paletteFileInks(*path, io);
    if (!inks)
        return std::nullopt;
    return penColoursOfInks(*inks);
}

std::optional<ScreenSize> screenSizeOption(const Arguments& arguments, std::string& problem)
{
    const auto text = arguments.value("--size");
    if (!text)
        return tiled::kStartingScreenSize;
    const std::optional<ScreenSize> size = tiled::screenSizeFromText(*text);
    if (!size) {
        problem = "--size must be WxH, the screen's blocks across and down (9x5)";
        return std::nullopt;
    }
    // Text can be a well-formed size and still be refused, so the reason is added to what was
    // typed.
    if (const std::string why = tiled::screenSizeProblem(*size); !why.empty()) {
        problem = "--size " + *text + ": " + why;
        return std::nullopt;
    }
    return size;
}

} // namespace tarvo::cli
