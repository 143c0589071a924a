/*
 * Turns the picture into a separate array first; the editor changes only when that array is
 * applied in a second call.
 */
#include "core/import/asic_export.h"

namespace tarvo {

AsicExport exportToAsic(const PixelSource& source, const ColourMap& map)
{
    AsicExport pixels;
    constexpr int side = AsicEditorModel::kSide;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const PixelValue v = source.at(x, y);
            AsicExportPixel& p = pixels[std::size_t(side * y + x)];
            // Set even where the value is no colour, so applying still replaces that pixel's pen.
            p.pen = std::to_string(map.index(v));
            if (isColourValue(v))
                p.colour = Colour(v);
        }
    }
    return pixels;
}

void applyAsicExport(const AsicExport& pixels, AsicEditorModel& editor)
{
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n) {
        const AsicExportPixel& p = pixels[std::size_t(n)];
        // The editor's present colour is read before setPixel runs, so passing it back leaves it
        // unchanged.
        editor.setPixel(n, p.pen, p.colour.value_or(editor.pixel(n).colour));
    }
}

} // namespace tarvo
