#include "core/mapper/mapper_geometry.h"
#include "core/mapper/screen_layout.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

struct LayoutCase
{
    const char* width;
    const char* height;
    bool changesViews;
    int shownViews;
    bool error;
    std::optional<std::string> widthText;
    std::optional<std::string> heightText;
};

TEST(ScreenLayout, CapsAndErrors)
{
    using S = std::optional<std::string>;
    const LayoutCase cases[] = {
        {"9", "5", true, 45, false, {}, {}},
        {"20", "5", true, 85, false, S("17"), {}},     // width capped at 17, not at 8
        {"9", "9", true, 72, false, {}, S("8")},       // height capped at 8, not at 17
        {"20", "9", true, 119, true, S("17"), S("8")}, // 17 x 8 asks for 136 views
        {"17", "8", true, 119, true, {}, {}},
        {"17", "7", true, 119, false, {}, {}}, // exactly the 119 views
        {"15", "8", true, 119, true, {}, {}},  // one view too many
        {"17", "17", true, 119, true, {}, S("8")},
        {"8", "17", true, 64, false, {}, S("8")},
        {"", "5", false, 0, false, {}, {}}, // an empty field changes nothing
        {"9", "", false, 0, false, {}, {}},
        {"", "99", false, 0, false, {}, {}}, // not even the cap
        {"a", "5", false, 0, true, {}, {}},  // no number: "error", the views as they were
        {"9", "a", false, 0, true, {}, {}},
        {"a", "9", false, 0, true, {}, S("8")}, // the height is capped before the width fails
        {"20", "a", false, 0, true, {}, {}},    // the height fails before the width is capped
        {"0", "5", true, 0, false, {}, {}},     // no column: every view hidden
        {"-3", "5", true, 0, false, {}, {}},
        {"-3", "-2", true, 0, false, {}, {}}, // two negatives make no views either
        {"9", "0", true, 0, false, {}, {}},
        {"2.5", "3.5", true, 8, false, {}, {}},   // half to even: 2 x 4
        {"17.4", "8.5", true, 119, true, {}, {}}, // 17 x 8, nothing above a cap
        {"17.6", "8", true, 119, true, S("17"), {}},
        {" 4 ", "2", true, 8, false, {}, {}},
        {"99999999", "1", true, 17, false, S("17"), {}},
        {"-99999999", "1", true, 0, false, {}, {}},
    };
    for (const LayoutCase& c : cases) {
        const ScreenLayout l = layoutFor(c.width, c.height);
        const std::string what =
            std::string("width \"") + c.width + "\", height \"" + c.height + "\"";
        EXPECT_EQ(l.changesViews, c.changesViews) << what;
        EXPECT_EQ(l.shownViews, c.shownViews) << what;
        EXPECT_EQ(l.error, c.error) << what;
        EXPECT_EQ(l.widthText, c.widthText) << what;
        EXPECT_EQ(l.heightText, c.heightText) << what;
    }
}

TEST(ScreenLayout, TheSizeLaidOutIsTheCappedOne)
{
    const ScreenLayout l = layoutFor("20", "9");
    EXPECT_EQ(l.width, 17);
    EXPECT_EQ(l.height, 8);
    const ScreenLayout initial = layoutFor(kInitialWidthText, kInitialHeightText);
    EXPECT_EQ(initial.width, 9);
    EXPECT_EQ(initial.height, 5);
}

TEST(ScreenLayout, ViewsLieRowByRowAndAlternateTheirColour)
{
    // 9 x 5: view 9 starts the second row, under view 0.
    EXPECT_EQ(cellViewRect(0, 9), (TwipsRect{444, 1320, 444, 444}));
    EXPECT_EQ(cellViewRect(8, 9), (TwipsRect{444 + 8 * 444, 1320, 444, 444}));
    EXPECT_EQ(cellViewRect(9, 9), (TwipsRect{444, 1320 + 444, 444, 444}));
    EXPECT_EQ(cellViewRect(44, 9), (TwipsRect{444 + 8 * 444, 1320 + 4 * 444, 444, 444}));
    // The same view at another width lies elsewhere.
    EXPECT_EQ(cellViewRect(9, 3), (TwipsRect{444, 1320 + 3 * 444, 444, 444}));
    EXPECT_EQ(cellViewRect(118, 17), (TwipsRect{444 + 16 * 444, 1320 + 6 * 444, 444, 444}));

    EXPECT_FALSE(cellViewShaded(0));
    EXPECT_TRUE(cellViewShaded(1));
    EXPECT_TRUE(cellViewShaded(9));
    EXPECT_FALSE(cellViewShaded(10));
    EXPECT_EQ(cellViewTip(12), "X12");
    EXPECT_EQ(cellViewTip(0), "X0");
}

TEST(MapperGeometry, TwipsBecomePixelsInOnePlace)
{
    EXPECT_EQ(pixelsFromTwips(444), 30);
    EXPECT_EQ(pixelsFromTwips(15), 1);
    EXPECT_EQ(pixelsFromTwips(7), 0);
    EXPECT_EQ(pixelsFromTwips(8), 1);
    EXPECT_EQ(pixelsFromTwips(12585), 839);
    EXPECT_EQ(pixelsFromTwips(-444), -30);
    // Neighbouring views meet: no gap, no overlap, whatever the rounding of each edge.
    for (int k = 0; k + 1 < 17; ++k) {
        const PixelRect a = cellViewRect(k, 17).pixels();
        const PixelRect b = cellViewRect(k + 1, 17).pixels();
        EXPECT_EQ(a.x + a.width, b.x) << k;
        EXPECT_EQ(a.y, b.y);
        EXPECT_GE(a.width, 29);
        EXPECT_LE(a.width, 30);
    }
    const PixelRect below = cellViewRect(17, 17).pixels();
    const PixelRect first = cellViewRect(0, 17).pixels();
    EXPECT_EQ(first.y + first.height, below.y);
}

} // namespace
} // namespace tarvo
