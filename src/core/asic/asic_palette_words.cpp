#include "core/asic/asic_palette_words.h"

#include "core/asic/asic_files.h"
#include "core/files/field_reader.h"

namespace tarvo {

AsicPaletteWords asicPaletteWords(std::string_view fileBytes)
{
    const AsicPaletteRead read = readAsicPalette(decodeText(fileBytes));
    const std::string pens = std::to_string(read.pens.size());
    if (read.notANumber)
        return {false,
                {},
                "not an ASIC palette file: \"" + read.badValue + "\" after " + pens +
                    " pens is not a whole number"};
    if (read.pens.size() < std::size_t(AsicEditorModel::kPenCount))
        return {false, {}, "not an ASIC palette file: it ends after " + pens + " of its 16 pens"};
    std::string text;
    for (const AsicLevels& levels : read.pens)
        text += asicPaletteWord(levels) + "\r\n";
    return {true, std::move(text), {}};
}

} // namespace tarvo
