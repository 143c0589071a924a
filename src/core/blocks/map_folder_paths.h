#pragma once
// Where the block editor and the mapper keep their files: the image folder and the
// assembler folder, from the "mapa_gif" and "mapa_asm" values of "tarvo.cfg".

#include "core/files/atomic_writer.h"
#include "core/files/tarvo_config.h"

#include <string>
#include <string_view>

namespace tarvo {

enum class MapFolder
{
    Images,
    Assembler,
};

// A value that is set is a plain prefix: the file name is appended with no separator
// added, so "C:\mapa\gif" gives "C:\mapa\gifsubb000.gif" (files people already keep
// rely on that). An empty value means a folder of our own beside "tarvo.cfg",
// "mapa/gif/" or "mapa/asm/", so that nothing lands in whatever folder the program was
// started from. Only our own folders are ever created, never a folder a value names.
class MapFolderPaths
{
public:
    // Both values empty: our own folders under configFolder.
    explicit MapFolderPaths(std::string configFolder = {});
    // configFolder: the folder that holds "tarvo.cfg"; our own folders go there.
    MapFolderPaths(MapFolders values, std::string configFolder);

    // Reads the two values from configFolder's "tarvo.cfg" (leerRutaMapa: silent, a
    // missing or short file leaves a value empty).
    static MapFolderPaths read(const std::string& configFolder);

    const std::string& value(MapFolder folder) const;
    bool usesOwnFolder(MapFolder folder) const { return value(folder).empty(); }
    // Our own folder, without a final separator.
    std::string ownFolder(MapFolder folder) const;
    // What every file name of the folder starts with: the value, or our own folder and a
    // separator. This is also what the windows show as the folder they work in.
    std::string prefix(MapFolder folder) const;
    std::string file(MapFolder folder, std::string_view name) const;

    // Makes sure our own folder exists before a file is written into it; does nothing
    // for a value that is set. The error names the folder.
    Result<void> prepare(MapFolder folder) const;

private:
    MapFolders m_values;
    std::string m_configFolder;
};

} // namespace tarvo
