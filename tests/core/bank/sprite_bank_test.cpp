// The bank table and its edits: row fields, add, clear, copying a sprite in and out.

#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(CampoFila, TheNthFieldBetweenCommas)
{
    const struct
    {
        const char* row;
        int n;
        const char* field;
    } cases[] = {
        {"0,3,3,15", 1, "0"}, {"0,3,3,15", 4, "15"}, {"0,3,3,15", 5, ""}, {"0,3,3,15", 0, ""},
        {"7", 1, "7"},        {"", 1, ""},           {"1,,2", 2, ""},     {"1,,2", 3, "2"},
        {"1,2,", 3, ""},      {"1,2,", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CampoFila(c.row, c.n), c.field) << c.row << " #" << c.n;
}

TEST(CampoFila, RowPensAgreeWithItUpToTheFirstFieldThatIsNoPen)
{
    const struct
    {
        const char* row;
        std::vector<int> pens;
    } cases[] = {
        {"0,3,3,15", {0, 3, 3, 15}},
        {"16", {16}},
        {"", {}},
        {"1,17,2", {1}},
        {"1,,2", {1}},
        {"1,2,", {1, 2}},
        {"x,1", {}},
        {" 1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowPens(c.row), c.pens) << c.row;
        for (std::size_t n = 0; n < c.pens.size(); ++n)
            EXPECT_EQ(CampoFila(c.row, int(n) + 1), std::to_string(c.pens[n])) << c.row;
    }
}

BankFile twoEntries()
{
    BankFile file;
    file.count = 2;
    file.inks = PenTable::kInitialInks;
    file.entries.resize(2);
    file.entries[0].Nombre = "a";
    file.entries[0].Ancho = 2;
    file.entries[0].Alto = 1;
    file.entries[0].Filas[0] = "1,2";
    file.entries[1].Nombre = "b";
    return file;
}

TEST(SpriteBank, ReadingOverwritesOnlyTheEntriesAndRowsItHas)
{
    SpriteBank bank;
    bank.record(1).Filas[1] = "old row";
    bank.record(5).Nombre = "kept";
    bank.apply(twoEntries());
    EXPECT_EQ(bank.count(), 2);
    EXPECT_EQ(bank.record(1).Filas[0], "1,2");
    EXPECT_EQ(bank.record(1).Filas[1], "old row");
    EXPECT_EQ(bank.record(2).Nombre, "b");
    EXPECT_EQ(bank.record(5).Nombre, "kept");
}

TEST(SpriteBank, AddAppendsANoneEntryUpTo100)
{
    SpriteBank bank;
    bank.apply(twoEntries());
    bank.record(3).Ancho = 4;
    bank.record(3).Alto = 1;
    bank.record(3).Filas[0] = "1,1,1,1";
    ASSERT_TRUE(bank.add());
    EXPECT_EQ(bank.count(), 3);
    EXPECT_EQ(bank.record(3).Nombre, "None");
    EXPECT_TRUE(bank.record(3).empty());
    EXPECT_EQ(bank.record(3).Filas[0], "1,1,1,1");

    while (bank.count() < SpriteBank::kMaxEntries)
        ASSERT_TRUE(bank.add());
    const SpriteBank full = bank;
    EXPECT_FALSE(bank.add());
    EXPECT_EQ(bank.count(), 100);
    for (int i = 0; i < SpriteBank::kRecords; ++i)
        EXPECT_EQ(bank.record(i), full.record(i));
}

// Entries named by their numbers, to read an order at a glance.
std::string namesOf(const SpriteBank& bank, int last)
{
    std::string names;
    for (int e = 0; e <= last; ++e)
        names += bank.record(e).Nombre + (e < last ? " " : "");
    return names;
}

TEST(SpriteBank, MovingAnEntryShiftsTheOnesBetweenAndMovingBackUndoesIt)
{
    SpriteBank bank;
    for (int e = 1; e <= 5; ++e) {
        ASSERT_TRUE(bank.add());
        bank.record(e).Nombre = std::to_string(e);
        bank.record(e).Filas[0] = "row" + std::to_string(e);
    }
    bank.record(6).Nombre = "beyond";
    const SpriteBank before = bank;
    const struct
    {
        int from, to;
        const char* order; // records 0 to 6
    } cases[] = {
        {2, 4, " 1 3 4 2 5 beyond"}, {4, 2, " 1 4 2 3 5 beyond"}, {1, 5, " 2 3 4 5 1 beyond"},
        {5, 1, " 5 1 2 3 4 beyond"}, {3, 3, " 1 2 3 4 5 beyond"}, {2, 3, " 1 3 2 4 5 beyond"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(bank.moveEntry(c.from, c.to));
        EXPECT_EQ(namesOf(bank, 6), c.order) << c.from << " -> " << c.to;
        EXPECT_EQ(bank.record(c.to).Filas[0], "row" + std::to_string(c.from));
        ASSERT_TRUE(bank.moveEntry(c.to, c.from));
        for (int i = 0; i < SpriteBank::kRecords; ++i)
            EXPECT_EQ(bank.record(i), before.record(i));
    }
    // Only entries of the count move, and record 0 never does.
    for (const auto& [from, to] : {std::pair{0, 2}, {2, 0}, {6, 1}, {1, 6}, {-1, 2}}) {
        EXPECT_FALSE(bank.moveEntry(from, to));
        EXPECT_EQ(namesOf(bank, 6), " 1 2 3 4 5 beyond");
    }
    EXPECT_EQ(bank.count(), 5);
}

TEST(SpriteBank, DroppingTheLastEntryKeepsItsRecord)
{
    SpriteBank bank;
    EXPECT_FALSE(bank.dropLast());
    ASSERT_TRUE(bank.add());
    ASSERT_TRUE(bank.dropLast());
    EXPECT_EQ(bank.count(), 0);
    EXPECT_EQ(bank.record(1).Nombre, "None");
    EXPECT_FALSE(bank.dropLast());
}

TEST(SpriteBank, ClearingKeepsThePlaceAndTheCount)
{
    SpriteBank bank;
    bank.apply(twoEntries());
    ASSERT_TRUE(bank.clearEntry(1));
    EXPECT_EQ(bank.record(1).Nombre, "vacio");
    EXPECT_TRUE(bank.record(1).empty());
    EXPECT_EQ(bank.count(), 2);
    EXPECT_EQ(bank.record(2).Nombre, "b");
    EXPECT_FALSE(bank.clearEntry(0));
    EXPECT_FALSE(bank.clearEntry(101));
}

TEST(SpriteBank, StoringASpriteFindsEachCellsPen)
{
    EditorModel m;
    m.sprite.size().setWidthText("4");
    m.sprite.size().setHeightText("2");
    m.sprite.setName("nave");
    m.sprite.setCell(cellIndex(0, 0), m.pens.colour(3));
    m.sprite.setCell(cellIndex(0, 1), kMaskColour);
    m.sprite.setCell(cellIndex(0, 2), 0x00123456); // a colour no pen has
    m.sprite.setCell(cellIndex(0, 3), m.pens.colour(15));
    m.sprite.setCell(cellIndex(1, 0), m.pens.colour(1));
    m.sprite.setCell(cellIndex(2, 0), m.pens.colour(9)); // below the sprite

    SpriteBank bank;
    bank.record(6).Filas[2] = "below";
    ASSERT_TRUE(bank.storeSprite(6, m.sprite, m.pens));
    const SpriteBanco& e = bank.record(6);
    EXPECT_EQ(e.Nombre, "nave");
    EXPECT_EQ(e.Ancho, 4);
    EXPECT_EQ(e.Alto, 2);
    EXPECT_EQ(e.Filas[0], "3,16,0,15");
    EXPECT_EQ(e.Filas[1], "1,0,0,0");
    EXPECT_EQ(e.Filas[2], "below");
    EXPECT_EQ(bank.count(), 0);
}

TEST(SpriteBank, BringingAnEntryBackSetsTheSizeAndPaintsItsPens)
{
    SpriteBanco e;
    e.Ancho = 4;
    e.Alto = 2;
    e.Filas[0] = "3,16,0,15";
    e.Filas[1] = "1,0,0,0";
    EditorModel m;
    m.pens.setInk(3, 13);
    m.sprite.setCell(cellIndex(0, 4), 0x00ABCDEF);
    m.sprite.setName("keep");
    const PenTable pens = m.pens;
    ASSERT_TRUE(loadIntoEditor(e, m));
    EXPECT_EQ(m.sprite.size().widthText(), "4");
    EXPECT_EQ(m.sprite.size().heightText(), "2");
    EXPECT_EQ(m.sprite.cell(cellIndex(0, 0)), kFirmwareColours[13]);
    EXPECT_EQ(m.sprite.cell(cellIndex(0, 1)), kMaskColour);
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 0)), m.pens.colour(1));
    EXPECT_EQ(m.sprite.cell(cellIndex(0, 4)), 0x00ABCDEFu);
    EXPECT_EQ(m.sprite.name(), "keep");
    EXPECT_EQ(m.pens, pens);
}

TEST(SpriteBank, BringingAnEmptyEntryPaintsNothing)
{
    EditorModel m;
    const CellArray before = m.sprite.cells();
    ASSERT_TRUE(loadIntoEditor(SpriteBanco{}, m));
    EXPECT_EQ(m.sprite.size().width(), 0);
    EXPECT_EQ(m.sprite.size().height(), 0);
    EXPECT_EQ(m.sprite.cells(), before);
}

TEST(SpriteBank, ADamagedRowStopsTheCopyWhereItIs)
{
    // Columns are painted one by one, top to bottom: column 2 of row 1 is where it stops.
    SpriteBanco e;
    e.Ancho = 2;
    e.Alto = 2;
    e.Filas[0] = "1,1";
    e.Filas[1] = "1,x";
    EditorModel m;
    EXPECT_FALSE(loadIntoEditor(e, m));
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 0)), m.pens.colour(1));
    EXPECT_EQ(m.sprite.cell(cellIndex(0, 1)), m.pens.colour(1));
    EXPECT_EQ(m.sprite.cell(cellIndex(1, 1)), Sprite::kInitialCell);
}

} // namespace
} // namespace tarvo
