/*
 * Finds a folder's key by its enum value, so the table must keep the enumerators' order.
 */
#include "core/files/working_folders.h"

namespace tarvo {

std::string_view workingFolderKey(WorkingFolder folder)
{
    static constexpr std::array<std::string_view, kWorkingFolderCount> keys{
        "sprite", "banco", "asm", "paleta", "mapa_gif", "mapa_asm", "asic", "imagenes"};
    return keys[static_cast<std::size_t>(folder)];
}

} // namespace tarvo
