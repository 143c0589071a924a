#pragma once
// The eight working folders kept between runs in "tarvo.cfg", in the file's order.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

enum class WorkingFolder
{
    Sprite,
    Banco,
    Asm,
    Paleta,
    MapaGif,
    MapaAsm,
    Asic,
    Imagenes,
};

inline constexpr std::size_t kWorkingFolderCount = 8;

// The key of a folder: the line before its value in the file. Readers never compare it.
std::string_view workingFolderKey(WorkingFolder folder);

class WorkingFolders
{
public:
    const std::string& operator[](WorkingFolder folder) const
    {
        return m_values[static_cast<std::size_t>(folder)];
    }
    std::string& operator[](WorkingFolder folder)
    {
        return m_values[static_cast<std::size_t>(folder)];
    }
    bool operator==(const WorkingFolders&) const = default;

private:
    std::array<std::string, kWorkingFolderCount> m_values;
};

} // namespace tarvo
