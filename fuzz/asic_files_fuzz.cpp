#include "core/asic/asic_files.h"

#include <cstddef>
#include <cstdint>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto pixels = readAsicSprite(text);
    if (pixels.size() > 256)
        __builtin_trap();
    const auto palette = readAsicPalette(text);
    if (palette.pens.size() > 16)
        __builtin_trap();
    return 0;
}
