// The bank file: reading checked whole, writing exactly, the new file, atomic saves.

#include "../files/fifo.h"
#include "../files/temp_folder.h"
#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"
#include "core/files/field_reader.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

const std::string kInitialInks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11";

std::string fixture(const std::string& name)
{
    const auto bytes = readFileBytes(
        (std::filesystem::path(TARVO_FIXTURES_DIR) / "bank" / name).string(), 1 << 20);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

std::string readBack(const std::string& path)
{
    return readFileBytes(path, 1 << 20).value_or("");
}

void writeRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BankFile, TheSixLineExampleReadsAndWritesExactly)
{
    const std::string text = fixture("nave.spb");
    const auto read = readBankFile(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value->count, 1);
    EXPECT_EQ(read.value->inks, PenTable::kInitialInks);
    ASSERT_EQ(read.value->entries.size(), 1u);
    const SpriteBanco& nave = read.value->entries[0];
    EXPECT_EQ(nave.Nombre, "nave");
    EXPECT_EQ(nave.Ancho, 4);
    EXPECT_EQ(nave.Alto, 2);
    EXPECT_EQ(nave.Filas[0], "0,3,3,15");
    EXPECT_EQ(nave.Filas[1], "1,1,0,0");

    SpriteBank bank;
    bank.apply(*read.value);
    PenTable pens;
    applyInks(*read.value, pens);
    const auto written = bankFileText(bank, pens);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written.value, text);
}

TEST(BankFile, FieldsSpreadOverLinesReadTheSame)
{
    const std::string written = fixture("nave.spb");
    const std::string forms[] = {
        // all on one line
        "1," + kInitialInks + ",nave,4,2,0,3,3,15,1,1,0,0",
        // one field a line, LF only
        "1\n1\n24\n20\n6\n26\n0\n2\n8\n10\n12\n14\n16\n18\n22\n25\n11\nnave\n4\n2\n0\n3\n3\n15\n1\n"
        "1\n0\n0\n",
        // blanks before fields, CR only, and rows broken elsewhere
        "1\r " + kInitialInks + "\rnave\r4, 2\r0, 3\r3,15,1\r1,0,0\rwhatever follows\r",
    };
    const auto expected = readBankFile(written);
    ASSERT_TRUE(expected.ok());
    for (const std::string& form : forms) {
        const auto read = readBankFile(form);
        ASSERT_TRUE(read.ok()) << form << ": " << read.error;
        EXPECT_EQ(*read.value, *expected.value) << form;
    }
}

TEST(BankFile, SizesRoundHalvesToEvenAndPensAreKeptAsPlainNumbers)
{
    const auto read =
        readBankFile("1\r\n" + kInitialInks + "\r\nx\r\n4.5,1.5\r\n00,3.0,+3,15\r\n1,1,0,0\r\n");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value->entries[0].Ancho, 4);
    EXPECT_EQ(read.value->entries[0].Alto, 2);
    EXPECT_EQ(read.value->entries[0].Filas[0], "0,3,3,15");
}

TEST(BankFile, DamagedFilesAreRefusedWithTheReason)
{
    const std::string inks = kInitialInks + "\r\n";
    const struct
    {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "empty"},
        {"x\r\n" + inks, "count"},
        {"101\r\n" + inks, "count"},
        {"-1\r\n" + inks, "count"},
        {"2.5\r\n" + inks, "count"},
        {"1\r\n1,24,20,6,27,0,2,8,10,12,14,16,18,22,25,11\r\nnave\r\n0,0\r\n", "ink of pen 4"},
        {"1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,x\r\nnave\r\n0,0\r\n", "ink of pen 15"},
        {"1\r\n1,24,20\r\n", "before the ink of pen 3"},
        {"1\r\n" + inks + "nave\r\nfour,2\r\n", "width"},
        {"1\r\n" + inks + "nave\r\n4,two\r\n", "height"},
        {"1\r\n" + inks + "nave\r\n-2,0\r\n", "width"},
        {"1\r\n" + inks + "nave\r\n2,-1\r\n", "height"},
        {"1\r\n" + inks + "nave\r\n40000,0\r\n", "width"},
        {"1\r\n" + inks + "nave\r\n1,42\r\n", "more than 41"},
        {"1\r\n" + inks + "nave\r\n0,1\r\n5\r\n", "width 0"},
        // A damaged field in an entry refuses the file even where the file ends after it.
        {"3\r\n" + inks + "nave\r\n2,1\r\n0,x\r\n", "not a pen"},
        {"3\r\n" + inks + "nave\r\n0,0\r\nbala\r\n2,-1\r\n", "height"},
        {"1\r\n" + inks + "nave\r\n2,1\r\n0,17\r\n", "not a pen"},
        {"1\r\n" + inks + "nave\r\n2,1\r\n0,x\r\n", "not a pen"},
        {"1\r\n" + inks + "nave\r\n2,1\r\n0,1.5\r\n", "not a pen"},
    };
    for (const auto& c : cases) {
        const auto read = readBankFile(c.text);
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error.find(c.reason), std::string::npos)
            << c.text << " gave: " << read.error;
    }
}

TEST(BankFile, AFileCutShortKeepsTheWholeEntriesBeforeItsEnd)
{
    const std::string inks = kInitialInks + "\r\n";
    const struct
    {
        std::string text;
        int count; // the entries kept
        int declared;
    } cases[] = {
        {fixture("cut-short.spb"), 2, 3}, // ends in the third entry's rows
        {"2\r\n" + inks + "nave\r\n4,2\r\n0,3,3,15\r\n1,1,0\r\n", 0, 2},
        {"2\r\n" + inks + "nave\r\n0,0\r\n", 1, 2},
        {"2\r\n" + inks + "nave\r\n0,0\r\notra", 1, 2},      // a name, no size
        {"2\r\n" + inks + "nave\r\n0,0\r\notra\r\n2", 1, 2}, // a width, no height
        {"1\r\n" + inks + "plano\r\n0,2\r\n\r\n", 0, 1},     // width 0, one of two rows
        {"100\r\n" + inks, 0, 100},
        {fixture("nave.spb"), 1, 1}, // whole: nothing is cut
    };
    for (const auto& c : cases) {
        const auto read = readBankFile(c.text);
        ASSERT_TRUE(read.ok()) << c.text << ": " << read.error;
        EXPECT_EQ(read.value->count, c.count) << c.text;
        EXPECT_EQ(read.value->declared, c.declared) << c.text;
        EXPECT_EQ(read.value->cutShort(), c.count != c.declared) << c.text;
        EXPECT_EQ(read.value->entries.size(), std::size_t(c.count)) << c.text;
        EXPECT_EQ(read.value->inks, PenTable::kInitialInks) << c.text;
    }

    // What is kept is read as in a whole file, and a bank that takes it counts only it.
    const auto cut = readBankFile(fixture("cut-short.spb"));
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut.value->entries[0].Filas[1], "1,1,0,0");
    EXPECT_EQ(cut.value->entries[1].Nombre, "bala");
    EXPECT_EQ(cut.value->entries[1].Filas[0], "5,6");
    SpriteBank bank;
    bank.apply(*cut.value);
    EXPECT_EQ(bank.count(), 2);
    const auto saved = bankFileText(bank, PenTable{});
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value->substr(0, 3), "2\r\n");
    EXPECT_EQ(saved.value->find("cortada"), std::string::npos);
}

TEST(BankFile, ARowCanHold41RowsAndAnEmptyCountIsABank)
{
    std::string text = "1\r\n" + kInitialInks + "\r\ntall\r\n2,41\r\n";
    for (int r = 0; r < 41; ++r)
        text += "1,2\r\n";
    const auto tall = readBankFile(text);
    ASSERT_TRUE(tall.ok()) << tall.error;
    EXPECT_EQ(tall.value->entries[0].Filas[40], "1,2");

    const auto none = readBankFile("0\r\n" + kInitialInks + "\r\n");
    ASSERT_TRUE(none.ok()) << none.error;
    EXPECT_TRUE(none.value->entries.empty());
}

TEST(BankFile, NamesThatWouldNotReadBackAreQuoted)
{
    const std::string names[] = {"nave, roja", " espacio",           "",        "comillas\"dentro",
                                 "ñandú",      "\"entre\" comillas", "a, \"b\""};
    for (const std::string& name : names) {
        SpriteBank bank;
        ASSERT_TRUE(bank.add());
        bank.record(1).Nombre = name;
        const auto text = bankFileText(bank, PenTable{});
        if (!fieldText(name)) {
            EXPECT_FALSE(text.ok()) << name;
            EXPECT_NE(text.error.find("entry 1"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(text.ok()) << name;
        const auto read = readBankFile(*text.value);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error;
        EXPECT_EQ(read.value->entries[0].Nombre, name);
        EXPECT_EQ(read.value->entries[0].Ancho, 0) << name;
    }
}

TEST(BankFile, AnEntryOfHeight0WritesItsWidthAndNoRow)
{
    SpriteBank bank;
    ASSERT_TRUE(bank.add());
    bank.record(1).Nombre = "plano";
    bank.record(1).Ancho = 6;
    bank.record(1).Alto = 0;
    bank.record(1).Filas[0] = "1,2,3,4,5,6";
    const auto text = bankFileText(bank, PenTable{});
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text.value, "1\r\n" + kInitialInks + "\r\nplano\r\n6,0\r\n");
}

TEST(BankFile, TheNewBankFileHasThreeNoneEntriesAndTheCurrentInks)
{
    PenTable pens;
    pens.setInk(0, 13);
    const std::string text = newBankFileText(pens);
    EXPECT_EQ(text, "3\r\n13,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"
                    "None\r\n0,0\r\nNone\r\n0,0\r\nNone\r\n0,0\r\n");
}

TEST(CargaBanco, AMissingFileIsCreatedThenRead)
{
    testing::TempFolder dir;
    const std::string path = dir.file("nuevo.spb");
    const BankLoad load = CargaBanco(path, PenTable{});
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_TRUE(load.created);
    EXPECT_EQ(load.value->count, 3);
    EXPECT_EQ(load.value->entries[2].Nombre, "None");
    EXPECT_EQ(readBack(path), newBankFileText(PenTable{}));
}

TEST(CargaBanco, FailuresSayWhichAndTouchNoFile)
{
    testing::TempFolder dir;
    const std::string damaged = dir.file("roto.spb");
    writeRaw(damaged, "2\r\n" + kInitialInks + "\r\nnave\r\n1,1\r\n17\r\n");

    // A pipe with a whole bank waiting in it: opened, it would read as one.
    const std::string pipe = dir.file("pipe.spb");
    ASSERT_TRUE(testing::makeFifo(pipe));
    const testing::FifoWriter writer(pipe, fixture("nave.spb"));

    const struct
    {
        std::string path;
        BankLoadFailure failure;
    } cases[] = {
        {damaged, BankLoadFailure::Damaged},
        {dir.file("no-such-folder/banco.spb"), BankLoadFailure::CannotCreate},
        {dir.path().string(), BankLoadFailure::CannotRead},
        {pipe, BankLoadFailure::CannotRead},
    };
    for (const auto& c : cases) {
        const BankLoad load = CargaBanco(c.path, PenTable{});
        EXPECT_FALSE(load.ok()) << c.path;
        EXPECT_EQ(load.path, c.path);
        EXPECT_EQ(load.failure, c.failure) << c.path;
        EXPECT_FALSE(load.error.empty()) << c.path;
    }
    EXPECT_EQ(readBack(damaged), "2\r\n" + kInitialInks + "\r\nnave\r\n1,1\r\n17\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-such-folder")));
    EXPECT_TRUE(testing::isFifo(pipe));
}

TEST(GuardarBanco, AFailedSaveLeavesTheOldFile)
{
    testing::TempFolder dir;
    const std::string path = dir.file("banco.spb");
    const std::string old = fixture("nave.spb");
    writeRaw(path, old);
    SpriteBank bank;
    ASSERT_TRUE(bank.add());

    for (const auto stage :
         {detail::WriteStage::CreateTemp, detail::WriteStage::Write, detail::WriteStage::Rename}) {
        detail::ScopedWriteFault fault(
            [stage](detail::WriteStage s) { return s == stage ? ENOSPC : 0; });
        const Result<void> result = GuardarBanco(path, bank, PenTable{});
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(readBack(path), old);
    }

    bank.record(1).Nombre = "\"entre comillas\"";
    EXPECT_FALSE(GuardarBanco(path, bank, PenTable{}).ok());
    EXPECT_EQ(readBack(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace
} // namespace tarvo
