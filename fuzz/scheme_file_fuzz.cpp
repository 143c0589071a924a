#include "core/mapper/map_scheme.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MapScheme before;
    before.cells[7] = "7";
    before.cells[179] = "x";
    const SchemeRead r = readSchemeText(before, bytes);
    if (!r.opened || r.itemsRead < 0 || r.itemsRead > kSchemeCells)
        __builtin_trap();
    // The cells not reached keep their texts; the changed ones are told, in order.
    std::size_t changed = 0;
    for (int i = 0; i < kSchemeCells; ++i) {
        const auto c = std::size_t(i);
        const bool differs = r.scheme.cells[c] != before.cells[c];
        if (differs && i >= r.itemsRead)
            __builtin_trap();
        const bool told = changed < r.changedCells.size() && r.changedCells[changed] == i;
        if (differs != told)
            __builtin_trap();
        changed += told;
    }
    if (changed != r.changedCells.size())
        __builtin_trap();

    // Each screen selected is one, and differs from the one before it.
    int current = 300;
    for (const int screen : screensSelected(r, current)) {
        if (screen < 0 || screen > 255 || screen == current)
            __builtin_trap();
        current = screen;
    }

    // A scheme that may be written reads back whole as the same cells; any other is
    // refused by a cell that really is neither "-" nor a screen number.
    const Result<std::string> text = schemeFileText(r.scheme);
    const MapperResult check = checkScheme(r.scheme);
    if (text.ok() != check.ok())
        __builtin_trap();
    if (text.ok()) {
        MapScheme other;
        other.cells.fill("?");
        const SchemeRead back = readSchemeText(other, *text.value);
        if (back.itemsRead != kSchemeCells || back.scheme != r.scheme)
            __builtin_trap();
    } else {
        if (check.cell < 0 || check.cell >= kSchemeCells)
            __builtin_trap();
        const std::string& cell = r.scheme.cells[std::size_t(check.cell)];
        if (cell == kEmptyPlace || schemeCellScreen(cell))
            __builtin_trap();
        for (int i = 0; i < check.cell; ++i) {
            const std::string& earlier = r.scheme.cells[std::size_t(i)];
            if (earlier != kEmptyPlace && !schemeCellScreen(earlier))
                __builtin_trap();
        }
    }
    return 0;
}
