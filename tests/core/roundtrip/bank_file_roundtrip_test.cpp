// What the bank file writer writes, the reader gives back: the count, the inks and every
// entry's name, size and rows, from 0 entries to 100 of the whole grid.

#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"
#include "roundtrip_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace roundtrip;

enum class Kind
{
    Any,
    WholeGrid,   // a sprite of 70 x 40 copied in
    FortyOneRows // hand-made: the most rows a file may hold
};

// Entry j as the bank window leaves it: a sprite copied in ("Traer"), cleared, just
// added, or a hand-made entry of the 41 rows a file may hold.
void fillEntry(std::mt19937& rng, SpriteBank& bank, int j, const PenTable& pens, Kind want)
{
    const bool whole = want == Kind::WholeGrid;
    const int kind = whole ? 0 : want == Kind::FortyOneRows ? 7 : uniform(rng, 0, 9);
    if (kind <= 5) {
        EditorModel m = loadedEditor(uniform(rng, 0, 1));
        m.pens = pens;
        if (whole)
            setSize(m, SpriteSize::kMaxWidth, SpriteSize::kMaxHeight);
        else
            setSize(m, 2 * uniform(rng, 0, 35), uniform(rng, 0, 40));
        m.sprite.setName(randomName(rng));
        paintRandomly(rng, m, PenTable::kDrawingPens - 1);
        ASSERT_TRUE(bank.storeSprite(j, m.sprite, pens));
    } else if (kind == 6) {
        ASSERT_TRUE(bank.clearEntry(j));
    } else if (kind == 7) {
        SpriteBanco& e = bank.record(j);
        e.Nombre = randomName(rng);
        e.Ancho = std::int16_t(uniform(rng, 1, 80));
        e.Alto = SpriteBanco::kRows;
        for (int r = 0; r < e.Alto; ++r) {
            std::string row;
            for (int c = 0; c < e.Ancho; ++c)
                row += (c > 0 ? "," : "") + std::to_string(uniform(rng, 0, PenTable::kCount - 1));
            e.Filas[std::size_t(r)] = row;
        }
    } // else: as "Add" left it
}

SpriteBank randomBank(std::mt19937& rng, int count, const PenTable& pens, Kind kind)
{
    SpriteBank bank;
    for (int j = 1; j <= count; ++j) {
        EXPECT_TRUE(bank.add());
        fillEntry(rng, bank, j, pens, kind);
    }
    return bank;
}

void expectRoundTrip(const SpriteBank& bank, const PenTable& pens, const std::string& where)
{
    const auto text = bankFileText(bank, pens);
    ASSERT_TRUE(text.ok()) << where << ": " << text.error;
    const auto read = readBankFile(*text.value);
    ASSERT_TRUE(read.ok()) << where << ": " << read.error;

    PenTable backPens;
    applyInks(*read.value, backPens);
    EXPECT_EQ(backPens, pens) << where;
    SpriteBank back;
    back.apply(*read.value);
    ASSERT_EQ(back.count(), bank.count()) << where;
    for (int j = 1; j <= bank.count(); ++j) {
        const SpriteBanco& want = bank.record(j);
        const SpriteBanco& got = back.record(j);
        ASSERT_EQ(got.Nombre, want.Nombre) << where << " entry " << j;
        ASSERT_EQ(got.Ancho, want.Ancho) << where << " entry " << j;
        ASSERT_EQ(got.Alto, want.Alto) << where << " entry " << j;
        for (int r = 0; r < want.Alto; ++r)
            ASSERT_EQ(got.Filas[std::size_t(r)], want.Filas[std::size_t(r)])
                << where << " entry " << j << " row " << r;
    }
    const auto again = bankFileText(back, backPens);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again.value, *text.value) << where;
}

TEST(BankFileRoundTrip, RandomBanksComeBackUnchanged)
{
    std::mt19937 rng(kSeed + 30);
    for (int n = 0; n < 40; ++n) {
        PenTable pens;
        randomInks(rng, pens);
        // First an empty bank, a full one, and one of 41-row entries only.
        const int count = n == 0   ? 0
                          : n == 1 ? SpriteBank::kMaxEntries
                          : n == 2 ? 5
                                   : uniform(rng, 0, 20);
        const Kind kind = n == 2 ? Kind::FortyOneRows : Kind::Any;
        expectRoundTrip(randomBank(rng, count, pens, kind), pens, "case " + std::to_string(n));
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(BankFileRoundTrip, AHundredEntriesOfTheWholeGridComeBack)
{
    std::mt19937 rng(kSeed + 31);
    PenTable pens;
    randomInks(rng, pens);
    expectRoundTrip(randomBank(rng, SpriteBank::kMaxEntries, pens, Kind::WholeGrid), pens,
                    "100 x 70 x 40");
}

TEST(BankFileRoundTrip, ASpriteOfWidthZeroCopiedInKeepsTheBankReadable)
{
    // "Traer" of a sprite 0 wide keeps its height; the bank saved after it once read as
    // damaged, losing every entry.
    const PenTable pens;
    SpriteBank bank;
    for (int j = 1; j <= 3; ++j)
        ASSERT_TRUE(bank.add());
    EditorModel m = loadedEditor(0);
    setSize(m, 0, 5);
    ASSERT_TRUE(bank.storeSprite(1, m.sprite, pens));
    setSize(m, 4, 2);
    m.sprite.setName("after");
    ASSERT_TRUE(bank.storeSprite(2, m.sprite, pens));
    ASSERT_EQ(bank.record(1).Alto, 5);
    expectRoundTrip(bank, pens, "0 x 5 then 4 x 2");

    // After a size of width 0 only its empty lines are rows; a file with anything else
    // there is still damaged.
    const std::string inks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    for (const std::string& text :
         {"1\r\n" + inks + "a\r\n0,2\r\n\r\nx\r\n", "1\r\n" + inks + "a\r\n0,2\r\n1\r\n\r\n",
          "2\r\n" + inks + "a\r\n0,1\r\nb\r\n0,0\r\n"}) {
        const auto read = readBankFile(text);
        EXPECT_FALSE(read.ok()) << text;
        EXPECT_NE(read.error.find("width 0"), std::string::npos) << read.error;
    }
}

TEST(BankFileRoundTrip, EveryNameThatCanBeWrittenReadsBackAndTheOthersAreRefused)
{
    const PenTable pens;
    SpriteBank bank;
    for (const std::string& name : edgeNames()) {
        ASSERT_TRUE(bank.add());
        bank.record(bank.count()).Nombre = name;
    }
    expectRoundTrip(bank, pens, "edge names");

    for (const std::string& name : unwritableNames()) {
        SpriteBank quoted;
        ASSERT_TRUE(quoted.add());
        ASSERT_TRUE(quoted.add());
        quoted.record(2).Nombre = name;
        const auto text = bankFileText(quoted, pens);
        EXPECT_FALSE(text.ok()) << name;
        EXPECT_NE(text.error.find("entry 2"), std::string::npos) << text.error;
        EXPECT_NE(text.error.find("double quote (\")"), std::string::npos) << text.error;
        // A record past the count is not written, so its name cannot stop the save.
        quoted.record(2).Nombre = "fine";
        quoted.record(3).Nombre = name;
        expectRoundTrip(quoted, pens, "quote past the count");
    }
}

} // namespace
} // namespace tarvo
