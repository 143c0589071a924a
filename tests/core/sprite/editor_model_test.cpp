/*
 * Checks how the whole-grid commands share one buffer: cut fills it, paste reads it without
 * emptying it, and clear only paints.
 */
#include "core/sprite/editor_model.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(EditorModel, GridCommands)
{
    EditorModel m;
    m.sprite.setCell(0, 0x00FFFFFF);
    m.sprite.setCell(2799, 0x000000F4); // hidden or not, whole-grid commands reach it

    EditorModel pasteFirst = m;
    pasteFirst.paste();
    for (Colour c : pasteFirst.sprite.cells())
        ASSERT_EQ(c, 0u) << "paste before any copy gives black";

    const CellArray before = m.sprite.cells();
    // The two colours differ so that painting with left would fail.
    m.right = 0x00F40000;
    m.left = 0x00FFFFFF;
    m.cut();
    for (Colour c : m.sprite.cells())
        ASSERT_EQ(c, 0x00F40000u) << "cut paints with the right colour";
    m.paste();
    EXPECT_EQ(m.sprite.cells(), before) << "cut then paste restores everything";

    // Had clear stored the grid, the next paste would bring back plain 0x00F40000.
    m.clear();
    EXPECT_EQ(m.sprite.cell(1234), 0x00F40000u);
    m.paste();
    EXPECT_EQ(m.sprite.cells(), before) << "clear leaves the buffer alone";
}

} // namespace
} // namespace tarvo
