/*
 * Checks that the difference between two editor snapshots holds only the parts that differ, and
 * that applying either side of it touches only those parts. The tests edit a copy of a started
 * model and take the change from both snapshots, the older one first. The undo test then applies
 * that change to a model that has moved on since.
 */
#include "core/sprite/sprite_change.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

EditorModel started()
{
    EditorModel m;
    m.start();
    return m;
}

TEST(SpriteChange, KeepsOnlyWhatTheEditChanged)
{
    const EditorModel before = started();
    EditorModel after = before;
    after.sprite.setCell(5, 0x00FFFFFF);
    // The last cell of the 70 by 40 grid, 70 * 40 - 1, which a comparison stopping one short would
    // miss.
    after.sprite.setCell(2799, 0x000000F4);
    after.pens.setInk(3, 13);

    const SpriteChange change = changeBetween(before.snapshot(), after.snapshot());
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(change.cells.size(), 2u);
    // Entries are read by position, so the lower index has to come first.
    EXPECT_EQ(change.cells[0], (SpriteChange::Cell{5, {Sprite::kInitialCell, 0x00FFFFFF}}));
    EXPECT_EQ(change.cells[1].index, 2799);
    ASSERT_EQ(change.pens.size(), 1u);
    EXPECT_EQ(change.pens[0].index, 3);
    EXPECT_EQ(change.pens[0].pen.before.firmware, "6");
    EXPECT_EQ(change.pens[0].pen.after.firmware, "13");
    EXPECT_FALSE(change.name);
    EXPECT_FALSE(change.size);
    EXPECT_TRUE(changeBetween(before.snapshot(), before.snapshot()).empty());
}

TEST(SpriteChange, UndoAndRedoPutBackTheirOwnPartsAndLeaveTheRest)
{
    const EditorModel before = started();
    EditorModel after = before;
    after.sprite.size().setHeightText("2");
    after.sprite.size().setWidthText("4");
    after.sprite.setName("nave");
    after.sprite.setCell(0, 0x00FFFFFF);
    after.pens.setInk(1, 3);
    const SpriteChange change = changeBetween(before.snapshot(), after.snapshot());
    ASSERT_TRUE(change.size);
    ASSERT_TRUE(change.name);

    // Between the edit and its undo other things changed: a cell and pen 9. The undo puts
    // back its own parts only.
    EditorModel m = after;
    m.sprite.setCell(1, 0x00123456);
    m.pens.setInk(9, 26);
    applyChange(m, change, ChangeSide::Before);
    EXPECT_EQ(m.sprite.cell(0), Sprite::kInitialCell);
    EXPECT_EQ(m.sprite.cell(1), 0x00123456u);
    EXPECT_EQ(m.pens.firmware(1), "24");
    EXPECT_EQ(m.pens.firmware(9), "26");
    EXPECT_EQ(m.sprite.name(), "Nombre");
    EXPECT_EQ(m.sprite.size().widthText(), "70");
    EXPECT_EQ(m.sprite.size().heightText(), "40");
    EXPECT_EQ(m.sprite.size().shownWidth(), 70); // through the size rules
    EXPECT_EQ(m.sprite.size().widthScroll(), 70);

    // Redo on the same model: the size returns to 4 by 2, while pen 9 keeps 26 because the change
    // holds nothing about it.
    applyChange(m, change, ChangeSide::After);
    EXPECT_EQ(m.sprite.cell(0), 0x00FFFFFFu);
    EXPECT_EQ(m.pens.firmware(1), "3");
    EXPECT_EQ(m.pens.firmware(9), "26");
    EXPECT_EQ(m.sprite.name(), "nave");
    EXPECT_EQ(m.sprite.size().shownWidth(), 4);
    EXPECT_EQ(m.sprite.size().shownHeight(), 2);
    EXPECT_EQ(m.sprite.size().heightScroll(), 2);
}

} // namespace
} // namespace tarvo
