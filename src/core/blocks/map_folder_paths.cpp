/*
 * Works out the path of each map file from a configured prefix or, when that is empty, from a
 * folder beside the configuration. The choice is made anew from the stored value on each call, so
 * prefix and prepare agree on it. Callers prepare a folder before writing into it.
 */
#include "core/blocks/map_folder_paths.h"

#include <filesystem>
#include <system_error>

namespace tarvo {

MapFolderPaths::MapFolderPaths(std::string configFolder)
    : MapFolderPaths(MapFolders{}, std::move(configFolder))
{
}

MapFolderPaths::MapFolderPaths(MapFolders values, std::string configFolder)
    : m_values(std::move(values)), m_configFolder(std::move(configFolder))
{
}

MapFolderPaths MapFolderPaths::read(const std::string& configFolder)
{
    MapFolders values;
    // With no folder given, the bare file name is looked up in the current directory.
    const std::string config =
        configFolder.empty() ? std::string(kConfigFileName)
                             : (std::filesystem::path(configFolder) / kConfigFileName).string();
    leerRutaMapa(config, values);
    return MapFolderPaths(std::move(values), configFolder);
}

const std::string& MapFolderPaths::value(MapFolder folder) const
{
    return folder == MapFolder::Images ? m_values.images : m_values.assembler;
}

std::string MapFolderPaths::ownFolder(MapFolder folder) const
{
    const char* own = folder == MapFolder::Images ? "mapa/gif" : "mapa/asm";
    if (m_configFolder.empty())
        return own;
    return (std::filesystem::path(m_configFolder) / own).string();
}

std::string MapFolderPaths::prefix(MapFolder folder) const
{
    // The slash is added only for our own folder; a set value is returned untouched.
    return usesOwnFolder(folder) ? ownFolder(folder) + "/" : value(folder);
}

std::string MapFolderPaths::file(MapFolder folder, std::string_view name) const
{
    std::string path = prefix(folder);
    path += name;
    return path;
}

Result<void> MapFolderPaths::prepare(MapFolder folder) const
{
    if (!usesOwnFolder(folder))
        return {true, {}};
    const std::string own = ownFolder(folder);
    std::error_code ec;
    std::filesystem::create_directories(own, ec);
    // The second test makes sure that what now stands at the path really is a folder.
    if (!ec && std::filesystem::is_directory(own, ec))
        return {true, {}};
    // is_directory can answer no without setting an error, and the message below would then
    // describe a success.
    if (!ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    return {false, "cannot create the folder " + own + ": " + ec.message()};
}

} // namespace tarvo
