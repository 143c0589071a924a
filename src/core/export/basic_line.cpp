#include "core/export/basic_line.h"

namespace tarvo {

std::string basicInkLine(std::span<const int> inks)
{
    std::string line = "10 ";
    for (std::size_t pen = 0; pen < inks.size(); ++pen) {
        if (pen > 0)
            line += ':';
        line += "INK " + std::to_string(pen) + "," + std::to_string(inks[pen]);
    }
    line += "\r\n";
    return line;
}

} // namespace tarvo
