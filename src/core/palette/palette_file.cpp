#include "core/palette/palette_file.h"

#include "core/files/field_reader.h"
#include "core/files/number.h"

#include <cmath>

namespace tarvo {

std::string savePalette(const std::array<Pen, PenTable::kDrawingPens>& pens)
{
    std::string line;
    for (std::size_t i = 0; i < pens.size(); ++i) {
        if (i > 0)
            line += ',';
        line += pens[i].firmware;
    }
    line += "\r\n";
    return line;
}

std::optional<PaletteInks> loadPalette(std::string_view bytes)
{
    FieldReader reader(decodeText(bytes));
    PaletteInks inks{};
    for (int& ink : inks) {
        const auto field = reader.next();
        if (!field)
            return std::nullopt;
        const auto value = readNumber(*field);
        if (!value || *value != std::floor(*value) || *value < 0 || *value >= kFirmwareColourCount)
            return std::nullopt;
        ink = int(*value);
    }
    return inks;
}

Result<PaletteInks> readPaletteFile(const std::string& path)
{
    const FileRead read = readFile(path, kMaxPaletteFileBytes);
    if (!read.ok())
        return Result<PaletteInks>::failure(read.error, path);
    const std::optional<PaletteInks> inks = loadPalette(*read.value);
    if (!inks)
        return Result<PaletteInks>::failure(kNotAPaletteFile, path);
    return Result<PaletteInks>::success(*inks);
}

std::array<Pen, PenTable::kDrawingPens> pensForInks(const PaletteInks& inks)
{
    std::array<Pen, PenTable::kDrawingPens> pens{};
    for (std::size_t i = 0; i < pens.size(); ++i)
        pens[i] = Pen{kFirmwareColours[std::size_t(inks[i])], std::to_string(inks[i])};
    return pens;
}

} // namespace tarvo
