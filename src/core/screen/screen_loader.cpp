#include "core/screen/screen_loader.h"

#include "core/screen/screen_memory.h"

#include <cstdio>
#include <vector>

namespace tarvo {

namespace {

std::string hexNumber(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "&%X", value);
    return text;
}

} // namespace

std::string screenLoaderText(const ScreenLoader& loader)
{
    std::vector<std::string> lines;
    lines.push_back("MODE " + std::to_string(loader.mode));
    lines.push_back("BORDER " + std::to_string(loader.border));
    for (std::size_t pen = 0; pen < loader.inks.size(); ++pen)
        lines.push_back("INK " + std::to_string(pen) + "," + std::to_string(loader.inks[pen]));
    lines.push_back("LOAD\"" + loader.screen.text() + "\"," + hexNumber(kScreenAddress));
    if (loader.program) {
        // BASIC's strings grow down from HIMEM: kept below the code, they never overwrite it.
        lines.push_back("MEMORY " + hexNumber(loader.at - 1u));
        lines.push_back("LOAD\"" + loader.program->text() + "\"," + hexNumber(loader.at));
        lines.push_back("CALL " + hexNumber(loader.at));
    } else {
        // The firmware's KM WAIT KEY: the picture stays until a key is pressed.
        lines.push_back("CALL &BB18");
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += std::to_string((i + 1) * 10) + " " + lines[i] + "\r\n";
    return text;
}

} // namespace tarvo
