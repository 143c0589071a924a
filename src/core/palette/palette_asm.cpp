#include "core/palette/palette_asm.h"

#include <cstdio>

namespace tarvo {

std::string paletteAsmLine(const PaletteInks& inks, bool hardware)
{
    std::string line = "db ";
    for (std::size_t i = 0; i < inks.size(); ++i) {
        if (i > 0)
            line += ',';
        if (hardware) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", kHardwareColours[std::size_t(inks[i])]);
            line += '$';
            line += hex;
        } else {
            line += std::to_string(inks[i]);
        }
    }
    line += "\r\n";
    return line;
}

} // namespace tarvo
