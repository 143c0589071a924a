#pragma once
// The CPC+ tab's "Buscar Colores": the top-left 16 x 16 pixels of the source picture
// into the ASIC sprite editor's pixels, each with its map index as pen.

#include "core/asic/asic_editor_model.h"
#include "core/import/colour_map.h"
#include "core/base/pixel_source.h"

#include <array>
#include <optional>
#include <string>

namespace tarvo {

struct AsicExportPixel
{
    std::string pen; // the map index as decimal text, "0" to "16"
    // The picture's own colour; nothing for a point outside the picture, whose pixel
    // keeps the colour it has.
    std::optional<Colour> colour;
    bool operator==(const AsicExportPixel&) const = default;
};

using AsicExport = std::array<AsicExportPixel, AsicEditorModel::kPixelCount>;

// Pixel 16 y + x from picture point (x, y).
AsicExport exportToAsic(const PixelSource& source, const ColourMap& map);

// Overwrites every pixel of the editor, open or not.
void applyAsicExport(const AsicExport& pixels, AsicEditorModel& editor);

} // namespace tarvo
