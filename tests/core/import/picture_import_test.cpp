// The one conversion from a picture into the sprite grid that the window and
// tarvo-convert share.

#include "core/import/picture_import.h"
#include "import_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::pictureOfRows;

// A picture in the editor's starting inks: pen 1 (ink 24), pen 5 (ink 0), pen 2 (ink 20).
Picture threeInks()
{
    return pictureOfRows({{kFirmwareColours[24], kFirmwareColours[0], kFirmwareColours[20]},
                          {kFirmwareColours[20], kFirmwareColours[24], kFirmwareColours[0]}});
}

EditorModel started()
{
    EditorModel model;
    model.start();
    return model;
}

TEST(PictureImport, PlacesTheWidenedPensWithOrWithoutTheirInks)
{
    const Picture picture = threeInks();
    const ConversionSize size = *conversionSize({3, 2}, 0, ConversionTarget::Grid);
    ASSERT_TRUE(size.widened());
    const std::vector<int> starting = inksOfPens(started().pens, PenTable::kDrawingPens);
    // A file whose inks are not the pens': its ink 24 is pen 7's, not pen 1's.
    std::vector<int> file = starting;
    file[1] = 3;
    file[7] = 24;
    for (const bool setInks : {false, true}) {
        SCOPED_TRACE(setInks);
        EditorModel model = started();
        const PenTable before = model.pens;
        const ConvertedPicture converted =
            importPicture(picture, size, ResampleFilter::Area, {0, {}, InkChoice::of(file)});
        EXPECT_EQ(converted.inks, file);
        EXPECT_EQ(converted.pens, (std::vector<int>{7, 5, 2, 0, 2, 7, 5, 0}));
        placeConversion(converted, setInks, model);
        EXPECT_EQ(model.sprite.size().width(), 4);
        EXPECT_EQ(model.sprite.size().height(), 2);
        const PenTable& pens = setInks ? model.pens : before;
        EXPECT_EQ(model.pens == before, !setInks);
        EXPECT_EQ(model.sprite.cells()[std::size_t(cellIndex(0, 0))], pens.colour(7));
        EXPECT_EQ(model.sprite.cells()[std::size_t(cellIndex(0, 3))], pens.colour(0));
        EXPECT_EQ(model.sprite.cells()[std::size_t(cellIndex(1, 1))], pens.colour(7));
    }
}

TEST(PictureImport, AutomaticInksKeepTheLockedPensAndFillTheModesPens)
{
    const Picture picture = threeInks();
    const ConversionSize size = *conversionSize({3, 2}, 1, ConversionTarget::Grid);
    const ConvertedPicture converted =
        convertPicture(picture, size, {1, {}, InkChoice::automaticKeeping({std::nullopt, 13})});
    ASSERT_EQ(converted.inks.size(), 4u);
    EXPECT_EQ(converted.inks[1], 13);
    // The three inks of the picture are among the three free pens, each pixel in its own.
    for (int i = 0; i < 6; ++i) {
        const int pen = converted.pens[std::size_t(i / 3 * 4 + i % 3)];
        ASSERT_GE(pen, 0);
        EXPECT_EQ(kFirmwareColours[std::size_t(converted.inks[std::size_t(pen)])],
                  picture.pixels[std::size_t(i)] & 0xFFFFFFu);
    }
}

TEST(PictureImport, InksOfDamagedPenLabelsComeFromTheirColours)
{
    PenTable pens;
    pens.setPen(2, Pen{kFirmwareColours[3], "tres"});
    pens.setPen(3, Pen{0x123456, "99"});
    EXPECT_EQ(inksOfPens(pens, 4), (std::vector<int>{1, 24, 3, 0}));
}

} // namespace
} // namespace tarvo
