#include "core/palette/palette_asm.h"

#include "core/export/basic_line.h"
#include "core/export/data_writer.h"

#include <cstdint>

namespace tarvo {

std::string paletteText(const PaletteInks& inks, bool hardware, Syntax syntax,
                        std::string_view label)
{
    if (syntax == Syntax::Basic)
        return basicInkLine(inks);
    DataWriter writer(syntax);
    writer.begin(label);
    if (hardware) {
        std::array<std::uint8_t, PenTable::kDrawingPens> bytes{};
        for (std::size_t i = 0; i < inks.size(); ++i)
            bytes[i] = std::uint8_t(kHardwareColours[std::size_t(inks[i])]);
        writer.bytes(bytes, DataUse::Table);
    } else {
        writer.decimals(inks, DataUse::Table);
    }
    writer.end();
    return writer.take();
}

std::string paletteAsmLine(const PaletteInks& inks, bool hardware)
{
    return paletteText(inks, hardware, Syntax::Tarvo, {});
}

} // namespace tarvo
