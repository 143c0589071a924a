#include "core/bank/pen_entry.h"

#include <algorithm>

namespace tarvo {

SpriteBanco bankEntryOfPens(std::string name, int width, int height, std::span<const int> pens)
{
    SpriteBanco entry;
    entry.Nombre = std::move(name);
    entry.Ancho = std::int16_t(width);
    entry.Alto = std::int16_t(std::min(height, SpriteBanco::kRows));
    for (int r = 0; r < entry.Alto; ++r) {
        std::string& row = entry.Filas[std::size_t(r)];
        for (int c = 0; c < width; ++c) {
            const int pen = pens[std::size_t(r) * std::size_t(width) + std::size_t(c)];
            if (c > 0)
                row += ',';
            row += std::to_string(pen < 0 ? 16 : pen);
        }
    }
    return entry;
}

std::string sheetEntryName(std::string_view sheetName, int cell)
{
    return std::string(sheetName.empty() ? "hoja" : sheetName) + "_" + std::to_string(cell);
}

} // namespace tarvo
