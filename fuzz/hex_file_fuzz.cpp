/*
 * Parses the fuzz input as hex file text once in mode 0 and once in mode 1, checks the range of
 * each parsed cell, then applies the result to a model and requires the text written from it to
 * parse again.
 */
#include "core/encoding/hex_file.h"

#include <cstddef>
#include <cstdint>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int mode : {0, 1}) {
        const auto parsed = parseHexFile(text, mode);
        if (!parsed.ok())
            continue;
        for (const HexCell& cell : parsed.value->cells)
            if (cell.index >= kGridCells || cell.pen > 15)
                __builtin_trap();
        // Built anew for each mode, so cells applied in mode 0 cannot carry into mode 1.
        EditorModel model;
        model.sprite.selectMode(mode);
        applyHexFile(*parsed.value, model);
        // Whatever loaded writes a file that loads again.
        if (!parseHexFile(hexFileText(model.sprite, model.pens, mode), mode).ok())
            __builtin_trap();
    }
    return 0;
}
