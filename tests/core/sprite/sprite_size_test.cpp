/*
 * Pins down how the sprite's size fields, scroll bars and shown size follow one another, then how
 * mode switches, mirroring and the zoom origin behave. A size arrives as text or as a scroll
 * value; an accepted one reaches the other side and the shown size, while a refused one leaves the
 * shown size as it was. The size tests start from a fresh sprite, so no case sees another's edits.
 */
#include "core/sprite/editor_model.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// A sprite after the editor's load: mode 0, whole grid.
Sprite loaded()
{
    EditorModel m;
    m.start();
    // Returned by value, so the sprite outlives the local model.
    return m.sprite;
}

TEST(SpriteSize, LoadShowsTheWholeGrid)
{
    const Sprite s = loaded();
    EXPECT_EQ(s.size().widthText(), "70");
    EXPECT_EQ(s.size().heightText(), "40");
    EXPECT_EQ(s.size().widthScroll(), 70);
    EXPECT_EQ(s.size().heightScroll(), 40);
    EXPECT_EQ(s.size().shownWidth(), 70);
    EXPECT_EQ(s.size().shownHeight(), 40);
    EXPECT_EQ(s.layout(), 0);
}

struct SizeCase
{
    const char* what;
    const char* width;  // written into the width field, or null
    const char* height; // then the height field, or null
    const char* widthAfter;
    const char* heightAfter;
    // Checked apart from the texts, because the two can differ: "abc" stays in the field while 70
    // is still shown.
    int shownWidth;
    int shownHeight;
};

TEST(SpriteSize, Corrections)
{
    // Bad widths end in two ways: 13 and 90 are replaced by the scroll bar's 70, while an empty
    // text, abc and -2 stay in the field. Evenness is asked of the width only, so height 13
    // stands.
    const SizeCase cases[] = {
        {"a preset", "16", "16", "16", "16", 16, 16},
        {"an odd width falls back to the scroll bar", "13", nullptr, "70", "40", 70, 40},
        {"width above 70", "90", nullptr, "70", "40", 70, 40},
        {"height above 40", nullptr, "55", "70", "40", 70, 40},
        {"width 0 hides everything", "0", nullptr, "0", "40", 0, 40},
        {"height 0 hides everything", nullptr, "0", "70", "0", 70, 0},
        {"an empty width stops", "", nullptr, "", "40", 70, 40},
        {"a word stops silently", "abc", nullptr, "abc", "40", 70, 40},
        {"a negative width is refused by the scroll bar", "-2", nullptr, "-2", "40", 70, 40},
        {"odd height is kept", nullptr, "13", "70", "13", 70, 13},
        {"a decimal even width is rewritten by the scroll bar", "12.0", nullptr, "12", "40", 12,
         40},
    };
    for (const auto& c : cases) {
        Sprite s = loaded();
        // Null leaves the field untouched, unlike an empty string, which is written and blanks it.
        if (c.width)
            s.size().setWidthText(c.width);
        if (c.height)
            s.size().setHeightText(c.height);
        EXPECT_EQ(s.size().widthText(), c.widthAfter) << c.what;
        EXPECT_EQ(s.size().heightText(), c.heightAfter) << c.what;
        EXPECT_EQ(s.size().shownWidth(), c.shownWidth) << c.what;
        EXPECT_EQ(s.size().shownHeight(), c.shownHeight) << c.what;
    }
}

TEST(SpriteSize, OddWidthTakesThePreviousScrollValue)
{
    Sprite s = loaded();
    // Moves the bar off 70 first, so that falling back to it can be told from a return to the full
    // width.
    s.size().setWidthScroll(24);
    s.size().setWidthText("13");
    EXPECT_EQ(s.size().widthText(), "24");
    EXPECT_EQ(s.size().shownWidth(), 24);
}

TEST(SpriteSize, SettingTheSameValueSignalsNothing)
{
    Sprite s = loaded();
    int changes = 0;
    // Hooked up after the load, so that only the edits below are counted.
    s.size().changed = [&] { ++changes; };
    s.size().setWidthText("70");
    s.size().setHeightScroll(40);
    EXPECT_EQ(changes, 0);
    s.size().setWidthScroll(68);
    // How many signals one real change sends is left open; only silence for an unchanged value is
    // exact.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(s.size().widthText(), "68");
}

TEST(SpriteSize, ScrollBarsReachZeroAndRefuseBeyondTheirRange)
{
    Sprite s = loaded();
    EXPECT_TRUE(s.size().setHeightScroll(0));
    EXPECT_EQ(s.size().heightText(), "0");
    EXPECT_EQ(s.size().shownHeight(), 0);
    EXPECT_FALSE(s.size().setWidthScroll(71));
    EXPECT_FALSE(s.size().setHeightScroll(-1));
}

TEST(SpriteMode, SwitchKeepsSizeAndColoursAndSetsSteps)
{
    Sprite s = loaded();
    s.setCell(5, 0x00FFFFFF);
    s.selectMode(1);
    EXPECT_EQ(s.layout(), 1);
    EXPECT_EQ(s.size().widthStep(), 4);
    EXPECT_EQ(s.size().widthText(), "70") << "70 is kept although not a multiple of 4";
    EXPECT_EQ(s.size().shownWidth(), 70);
    EXPECT_EQ(s.cell(5), 0x00FFFFFFu);
    s.selectMode(1); // the selected option again: nothing to relay
    EXPECT_EQ(s.size().shownWidth(), 70);
    s.selectMode(0);
    EXPECT_EQ(s.size().widthStep(), 2);
    EXPECT_EQ(s.layout(), 0);
}

TEST(SpriteMode, NewGridHasTallCells)
{
    // A sprite made directly is in layout 1, unlike one from loaded(), which is in layout 0.
    const Sprite s;
    EXPECT_EQ(s.layout(), 1);
}

TEST(Mirror, InsideTheSpriteOnly)
{
    CellArray cells{};
    // Each cell holds its own index, so a moved value tells where it came from.
    for (int i = 0; i < kGridCells; ++i)
        cells[std::size_t(i)] = Colour(i);
    CellArray lr = cells;
    mirrorLeftRight(lr, 4, 2);
    EXPECT_EQ(lr[0], 3u);
    EXPECT_EQ(lr[3], 0u);
    // cellIndex takes the row, then the column. In a width of 4, column c swaps with 3 - c, so
    // column 1 receives column 2's value.
    EXPECT_EQ(lr[cellIndex(1, 1)], Colour(cellIndex(1, 2)));
    EXPECT_EQ(lr[4], 4u) << "outside the width";
    EXPECT_EQ(lr[cellIndex(2, 0)], Colour(cellIndex(2, 0))) << "outside the height";

    CellArray tb = cells;
    mirrorTopBottom(tb, 2, 3);
    // With 3 rows, row r swaps with 2 - r, which makes row 1 its own partner.
    EXPECT_EQ(tb[0], Colour(cellIndex(2, 0)));
    EXPECT_EQ(tb[cellIndex(1, 1)], Colour(cellIndex(1, 1))) << "the middle row stays";
    EXPECT_EQ(tb[2], 2u);

    CellArray one = cells;
    mirrorLeftRight(one, 1, 40);
    mirrorTopBottom(one, 70, 1);
    EXPECT_EQ(one, cells) << "width 1 and height 1 change nothing";

    CellArray twice = cells;
    // Each mirror undoes itself, so a cell lost or written twice would show here.
    mirrorLeftRight(twice, 70, 40);
    mirrorLeftRight(twice, 70, 40);
    mirrorTopBottom(twice, 70, 40);
    mirrorTopBottom(twice, 70, 40);
    EXPECT_EQ(twice, cells);
}

TEST(ZoomOrigin, KeepsTheZoomInsideTheGrid)
{
    EXPECT_EQ(zoomOriginFor(0).column, 0);
    EXPECT_EQ(zoomOriginFor(0).row, 0);
    // Cell 2799 is column 69, row 39, but the origin stops at 52 and 22, leaving 18 columns and 18
    // rows to the grid's edge. Cell (10, 30) lies before those stops and is used as it is.
    EXPECT_EQ(zoomOriginFor(2799).column, 52);
    EXPECT_EQ(zoomOriginFor(2799).row, 22);
    EXPECT_EQ(zoomOriginFor(cellIndex(10, 30)).column, 30);
    EXPECT_EQ(zoomOriginFor(cellIndex(10, 30)).row, 10);
}

} // namespace
} // namespace tarvo
