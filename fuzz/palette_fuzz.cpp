#include "core/palette/palette_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto inks = tarvo::loadPalette(bytes)) {
        for (int ink : *inks)
            if (ink < 0 || ink >= tarvo::kFirmwareColourCount)
                __builtin_trap();
        // What a load gives, a save writes back in a form that loads the same.
        const auto again = tarvo::loadPalette(tarvo::savePalette(tarvo::pensForInks(*inks)));
        if (!again || *again != *inks)
            __builtin_trap();
    }
    return 0;
}
