#include "core/import/picture_import.h"
#include "core/screen/scr_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo;

namespace {

// What a screen read from memory writes back: the same bytes, the unused gaps 0.
void checkRoundTrip(std::string_view memory, const ScreenPens& screen)
{
    const std::string written = screenMemory(screen);
    for (std::size_t i = 0; i < kScreenMemoryBytes; ++i) {
        const bool gap = i % 2048 >= 2000;
        if (written[i] != (gap ? '\0' : memory[i]))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // One mode an input, chosen by its last byte: a whole screen is much work for a run.
    const int mode = size ? data[size - 1] % 3 : 0;
    const ScrRead read = readScrFile(bytes, mode);
    const bool fits = size == kScrFileBytes || size == kHeadedScrFileBytes;
    if (read.ok() != fits || (!fits && read.error.empty()))
        __builtin_trap();
    if (!read.warning.empty() && size != kHeadedScrFileBytes)
        __builtin_trap();
    if (fits) {
        const ScreenPens& screen = *read.value;
        if (screen.mode != mode || int(screen.pens.size()) != screen.width() * kScreenLines)
            __builtin_trap();
        for (std::uint8_t pen : screen.pens)
            if (pen >= importPenCount(mode))
                __builtin_trap();
        checkRoundTrip(bytes.substr(size - kScreenMemoryBytes), screen);
    }
    return 0;
}
