/*
 * Checks how a picture and a colour map become a 256-pixel square for the hardware sprite editor.
 * exportToAsic reads the top left 16 x 16 points and pairs a pen, written as text, with a colour;
 * applyAsicExport then copies the result into an editor model. A colour in no map entry gets pen
 * "16".
 */
#include "core/import/asic_export.h"
#include "import_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::filledPicture;
using testing::setPixel;

TEST(AsicExport, EachPixelTakesItsMapIndexAsPenAndItsOwnColour)
{
    ColourMap map;
    map.setEntry(0, 0x00000000);
    map.setEntry(9, 0x0000F400);
    Picture p = filledPicture(20, 20, 0x00123456); // in no entry
    setPixel(p, 0, 0, 0x00000000);
    setPixel(p, 15, 0, 0x0000F400);
    setPixel(p, 0, 15, 0x0000F400);
    setPixel(p, 16, 0, 0x0000F400); // past the 16 x 16 square
    const AsicExport pixels = exportToAsic(pixelSource(p), map);
    EXPECT_EQ(pixels[0], (AsicExportPixel{"0", 0x00000000}));
    EXPECT_EQ(pixels[15], (AsicExportPixel{"9", 0x0000F400})) << "pixel 16 y + x";
    EXPECT_EQ(pixels[16 * 15], (AsicExportPixel{"9", 0x0000F400}));
    EXPECT_EQ(pixels[1], (AsicExportPixel{"16", 0x00123456}));
    EXPECT_EQ(pixels[255], (AsicExportPixel{"16", 0x00123456}));
}

TEST(AsicExport, OverwritesEveryPixelAndPointsOutsideKeepTheirColour)
{
    AsicEditorModel editor(0x00C0C0C0);
    // Pen and colour both start out unlike what the export writes, so an untouched pixel shows.
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        editor.setPixel(n, "5", 0x00ABCDEF);
    ColourMap map;
    map.setEntry(2, 0x000000F4);
    // A 4 x 2 picture: the rest of the square is outside it.
    applyAsicExport(exportToAsic(pixelSource(filledPicture(4, 2, 0x000000F4)), map), editor);
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n) {
        // Pixel 19 is x 3, y 1 and inside; pixel 20 is x 4 and outside, where the pen still
        // changes to "16".
        const bool inside = n % 16 < 4 && n / 16 < 2;
        EXPECT_EQ(editor.pixel(n),
                  (AsicPixel{inside ? "2" : "16", inside ? 0x000000F4u : 0x00ABCDEFu}))
            << "pixel " << n;
    }
}

} // namespace
} // namespace tarvo
