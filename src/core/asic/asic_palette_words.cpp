#include "core/asic/asic_palette_words.h"

#include "core/asic/asic_files.h"
#include "core/asic/asic_levels.h"
#include "core/export/data_writer.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"

namespace tarvo {

AsicPaletteWords asicPaletteWords(std::string_view fileBytes, Syntax syntax, std::string_view label)
{
    const AsicPaletteRead read = readAsicPalette(decodeText(fileBytes));
    const std::string pens = std::to_string(read.pens.size());
    AsicPaletteWords words;
    if (read.notANumber) {
        words.error = "not an ASIC palette file: " + quotedField(read.badValue) + " after " + pens +
                      " pens is not a whole number";
        return words;
    }
    if (read.pens.size() < std::size_t(AsicEditorModel::kPenCount)) {
        words.error = "not an ASIC palette file: it ends after " + pens + " of its 16 pens";
        return words;
    }
    DataWriter writer(syntax);
    writer.begin(label);
    static constexpr const char* kChannels[] = {"red", "green", "blue"};
    for (std::size_t pen = 0; pen < read.pens.size(); ++pen) {
        const AsicLevels& levels = read.pens[pen];
        for (std::size_t channel = 0; channel < levels.size(); ++channel) {
            const std::string& level = levels[channel];
            const int used = asicColourLevel(level);
            if (level.empty() || level == std::to_string(used))
                continue;
            words.warnings.push_back("line " + std::to_string(read.lines[pen][channel]) + ": the " +
                                     kChannels[channel] + " level of pen " + std::to_string(pen) +
                                     " is " + level + ", outside 0 to 15; " + std::to_string(used) +
                                     " is used");
        }
        const std::uint16_t word = asicPaletteValue(levels);
        writer.words(std::span(&word, 1));
    }
    words.value = writer.take();
    return words;
}

} // namespace tarvo
