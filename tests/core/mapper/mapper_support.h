#pragma once
// What the mapper tests share: the golden folders, a scratch map folder, and cells and
// lists written as fields.

#include "../blocks/blocks_support.h"
#include "../files/temp_folder.h"
#include "core/blocks/map_folder_paths.h"
#include "core/files/field_reader.h"
#include "core/files/number.h"
#include "core/mapper/map_screen.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::testing {

inline std::filesystem::path mapperCases()
{
    return std::filesystem::path(TARVO_FIXTURES_DIR) / "mapper";
}

// Every field of a text that is a number, in order.
inline std::vector<int> numbersIn(const std::string& text)
{
    std::vector<int> numbers;
    FieldReader fields(text);
    while (const auto field = fields.next())
        if (const auto n = readInt16(*field))
            numbers.push_back(*n);
    return numbers;
}

inline MapScreen screenOf(const std::vector<int>& cells)
{
    MapScreen screen;
    for (std::size_t k = 0; k < cells.size() && k < screen.cells.size(); ++k)
        screen.cells[k] = std::int16_t(cells[k]);
    return screen;
}

// Cell k holds 1000 + k: a value no read gives by chance.
inline MapScreen numberedScreen()
{
    MapScreen screen;
    for (int k = 0; k < kScreenCells; ++k)
        screen.cells[std::size_t(k)] = std::int16_t(1000 + k);
    return screen;
}

// A scratch folder with its own "asm" and "gif" folders as the two map folders.
class MapFolder
{
public:
    MapFolder()
    {
        std::filesystem::create_directory(asmFolder());
        std::filesystem::create_directory(gifFolder());
    }
    std::filesystem::path asmFolder() const { return m_temp.path() / "asm"; }
    std::filesystem::path gifFolder() const { return m_temp.path() / "gif"; }
    MapFolderPaths paths() const
    {
        return MapFolderPaths(MapFolders{gifFolder().string() + "/", asmFolder().string() + "/"},
                              m_temp.path().string());
    }
    const TempFolder& temp() const { return m_temp; }

private:
    TempFolder m_temp;
};

} // namespace tarvo::testing
