#include "core/mapper/screen_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo;

namespace {

MapScreen numbered()
{
    MapScreen screen;
    for (int k = 0; k < kScreenCells; ++k)
        screen.cells[std::size_t(k)] = std::int16_t(-1000 - k);
    return screen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MapScreen before = numbered();
    for (const int reads : {kSelectionReads, kLoadReads}) {
        const ScreenRead r = readScreenCells(before, bytes, reads);
        if (!r.opened)
            __builtin_trap();
        // Only the range is read; a cell of it is set, or left as it was.
        for (int k = 0; k < kScreenCells; ++k) {
            const auto i = std::size_t(k);
            if (k >= reads && (r.assigned.test(i) || r.screen.cells[i] != before.cells[i]))
                __builtin_trap();
            if (k < reads && !r.assigned.test(i) && r.screen.cells[i] != before.cells[i])
                __builtin_trap();
        }
        // The selection reads the load's first 45 values the same way.
        if (reads == kLoadReads) {
            const ScreenRead first = readScreenCells(before, bytes, kSelectionReads);
            for (int k = 0; k < kSelectionReads; ++k)
                if (first.screen.cells[std::size_t(k)] != r.screen.cells[std::size_t(k)])
                    __builtin_trap();
        }

        // What was read saves and reads back as the same cells, at any size. A value of
        // more than 3 characters reads as a label after the first cell, so only cell 0
        // keeps any 16-bit value; the others hold what placing a block or a read gives
        // them, and a cell left from before is put within that.
        MapScreen saved = r.screen;
        for (int k = 1; k < kScreenCells; ++k) {
            std::int16_t& cell = saved.cells[std::size_t(k)];
            if (cell < -99 || cell > 999)
                cell = std::int16_t(cell & 0xFF);
        }
        const int width = int(size % 17) + 1;
        const int height = int(size / 17 % 8) + 1;
        const int count = width * height;
        const int number = int(size % 256);
        const std::string text = screenFileText(number, saved, {width, height});
        const ScreenRead back = readScreenCells(MapScreen{}, text, kLoadReads);
        for (int k = 0; k < kLoadReads; ++k) {
            const int from = k < count ? k : count - 1;
            if (back.screen.cells[std::size_t(k)] != saved.cells[std::size_t(from)] ||
                !back.assigned.test(std::size_t(k)))
                __builtin_trap();
        }
    }
    return 0;
}
