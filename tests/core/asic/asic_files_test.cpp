#include "core/asic/asic_files.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

constexpr Colour kBlank = 0x00D4D0C8;

// A folder of this test's own, removed afterwards.
class AsicFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("tarvo-asic-" + std::to_string(std::random_device{}()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }
    static std::string bytes(const std::string& path)
    {
        return readFileBytes(path, 1 << 20).value_or("<missing>");
    }
    static void put(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string fixture(const char* name)
    {
        return std::string(TARVO_FIXTURES_DIR) + "/asic/" + name;
    }

    fs::path m_folder;
};

// Pens 1 and 2 with levels, a few pixels painted with them.
AsicEditorModel drawn()
{
    AsicEditorModel m(kBlank);
    m.setPenLevels(1, {"15", "0", "0"});
    m.setPenLevels(2, {"0", "7", "15"});
    m.choosePen(1, AsicButton::Front);
    m.choosePen(2, AsicButton::Back);
    for (int n : {0, 17, 34, 255})
        m.paint(n, AsicButton::Front);
    for (int n : {15, 240})
        m.paint(n, AsicButton::Back);
    return m;
}

TEST_F(AsicFiles, SpriteFileIsSixteenDbLinesAndReadsBack)
{
    AsicEditorModel saved = drawn();
    saved.appendSpriteLines();
    ASSERT_TRUE(saveAsicSprite(path("s.spt"), saved).ok());
    EXPECT_EQ(saved.listing(), "") << "saving empties the listing";

    const std::string text = bytes(path("s.spt"));
    std::string expected;
    for (int r = 0; r < 16; ++r)
        expected += "db " + saved.rowPens(r) + "\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.substr(0, 36), "db 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2\r\n");

    AsicEditorModel loaded(kBlank);
    loaded.setPenLevels(1, {"15", "0", "0"});
    loaded.setPenLevels(2, {"0", "7", "15"});
    loaded.appendSpriteLines();
    const AsicFileResult result = loadAsicSprite(path("s.spt"), loaded);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.reached, 256);
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        ASSERT_EQ(loaded.pixel(n), saved.pixel(n)) << "pixel " << n;
    EXPECT_EQ(loaded.listing(), "") << "loading empties the listing";
}

TEST_F(AsicFiles, BlankSpriteFile)
{
    AsicEditorModel m(kBlank);
    ASSERT_TRUE(saveAsicSprite(path("blank.spt"), m).ok());
    std::string line = "db 0";
    for (int c = 1; c < 16; ++c)
        line += ",0";
    std::string expected;
    for (int r = 0; r < 16; ++r)
        expected += line + "\r\n";
    EXPECT_EQ(bytes(path("blank.spt")), expected);
}

TEST_F(AsicFiles, SpriteFieldsAreTakenInSequenceAndAShortFileReachesOnlyItsPixels)
{
    AsicEditorModel m(kBlank);
    m.setPenLevels(9, {"1", "1", "1"});
    m.choosePen(9, AsicButton::Front);
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        m.paint(n, AsicButton::Front);
    m.appendSpriteLines();

    const AsicFileResult result = loadAsicSprite(fixture("short_uneven.spt"), m);
    EXPECT_EQ(result.outcome, AsicFileResult::Outcome::Short);
    EXPECT_EQ(result.reached, 20);
    for (int n = 0; n < 15; ++n)
        EXPECT_EQ(m.pixel(n).pen, std::to_string(n + 1)) << n;
    EXPECT_EQ(m.pixel(15).pen, "0");
    EXPECT_EQ(m.pixel(16).pen, "1") << "a row's 17th number starts the next row";
    EXPECT_EQ(m.pixel(17).pen, "2") << "\"db \" is dropped wherever a row begins";
    EXPECT_EQ(m.pixel(18), (AsicPixel{"x", asicLevelsColour(1, 1, 1)})) << "not a pen";
    EXPECT_EQ(m.pixel(19).pen, "3");
    EXPECT_EQ(m.pixel(9).colour, kBlank) << "pen 10 has no levels yet";
    EXPECT_EQ(m.pixel(8).colour, asicLevelsColour(1, 1, 1)) << "pen 9";
    for (int n = 20; n < AsicEditorModel::kPixelCount; ++n)
        ASSERT_EQ(m.pixel(n), (AsicPixel{"9", asicLevelsColour(1, 1, 1)})) << n;
    EXPECT_NE(m.listing(), "") << "a load that stopped early leaves the listing";
}

TEST_F(AsicFiles, PaletteFileReadsBackPensWithAndWithoutLevels)
{
    AsicEditorModel saved = drawn();
    ASSERT_TRUE(saveAsicPalette(path("p.pal"), saved).ok());
    std::string expected = ",,\r\n15,0,0\r\n0,7,15\r\n";
    for (int i = 3; i < 16; ++i)
        expected += ",,\r\n";
    EXPECT_EQ(bytes(path("p.pal")), expected) << "pens without levels give lines without numbers";

    AsicEditorModel loaded(kBlank);
    loaded.setPenLevels(0, {"3", "3", "3"});
    EXPECT_TRUE(loadAsicPalette(path("p.pal"), loaded).ok());
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        EXPECT_EQ(loaded.pen(i), saved.pen(i)) << "pen " << i;
}

TEST_F(AsicFiles, HandMadePaletteWithBlanksCommasAndLevelsOutOfRange)
{
    AsicEditorModel m(kBlank);
    m.choosePen(0, AsicButton::Front);
    m.paint(0, AsicButton::Front);
    EXPECT_TRUE(loadAsicPalette(fixture("hand_made.pal"), m).ok());
    EXPECT_EQ(m.pen(0), (AsicPen{{"15", "0", "0"}, asicLevelsColour(15, 0, 0)}));
    EXPECT_EQ(m.pen(1).colour, asicLevelsColour(0, 15, 0));
    EXPECT_EQ(m.pen(2), (AsicPen{{"0", "0", "15"}, asicLevelsColour(0, 0, 15)}));
    EXPECT_EQ(m.pen(3), (AsicPen{{"20", "-3", "7"}, asicLevelsColour(15, 0, 7)}))
        << "the text keeps what was read; the colour is limited to 0..15";
    EXPECT_EQ(m.pen(8).levels, (AsicLevels{"13", "14", "15"}));
    EXPECT_EQ(m.pen(14), (AsicPen{{"", "", ""}, kBlank}));
    EXPECT_EQ(m.pen(15).levels, (AsicLevels{"6", "6", "6"})) << "numbers run on across lines";
    EXPECT_EQ(m.pixel(0).colour, kBlank) << "pixels keep their colour";
}

TEST_F(AsicFiles, BadPaletteFilesChangeOnlyThePensTheyReach)
{
    const struct
    {
        const char* file;
        AsicFileResult::Outcome outcome;
        int reached;
        const char* detail;
    } cases[] = {
        {"short.pal", AsicFileResult::Outcome::Short, 2, ""},
        {"word.pal", AsicFileResult::Outcome::NotANumber, 1, "rojo"},
        {"missing.pal", AsicFileResult::Outcome::CannotRead, 0, ""},
    };
    for (const auto& c : cases) {
        AsicEditorModel m(kBlank);
        for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
            m.setPenLevels(i, {"9", "9", "9"});
        const AsicFileResult result = loadAsicPalette(fixture(c.file), m);
        EXPECT_EQ(result.outcome, c.outcome) << c.file;
        EXPECT_EQ(result.reached, c.reached) << c.file;
        EXPECT_EQ(result.error, c.detail) << c.file;
        if (c.reached > 0) {
            EXPECT_EQ(m.pen(0).levels, (AsicLevels{"1", "2", "3"})) << c.file;
        }
        for (int i = c.reached; i < AsicEditorModel::kPenCount; ++i)
            ASSERT_EQ(m.pen(i).levels, (AsicLevels{"9", "9", "9"})) << c.file << " pen " << i;
    }
}

TEST_F(AsicFiles, MissingSpriteFileChangesNothing)
{
    AsicEditorModel m = drawn();
    m.appendSpriteLines();
    const AsicEditorModel before = m;
    EXPECT_EQ(loadAsicSprite(path("none.spt"), m).outcome, AsicFileResult::Outcome::CannotRead);
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        ASSERT_EQ(m.pixel(n), before.pixel(n));
    EXPECT_EQ(m.listing(), before.listing());
}

TEST_F(AsicFiles, FailedSaveKeepsTheOldFile)
{
    for (const auto stage : {detail::WriteStage::Write, detail::WriteStage::Rename}) {
        put(path("old.spt"), "old sprite");
        put(path("old.pal"), "old palette");
        AsicEditorModel m = drawn();
        m.appendSpriteLines();
        const detail::ScopedWriteFault fault(
            [stage](detail::WriteStage s) { return s == stage ? ENOSPC : 0; });
        const AsicFileResult sprite = saveAsicSprite(path("old.spt"), m);
        EXPECT_EQ(sprite.outcome, AsicFileResult::Outcome::CannotWrite);
        EXPECT_FALSE(sprite.error.empty());
        EXPECT_NE(m.listing(), "") << "nothing was saved, so the listing stays";
        EXPECT_EQ(saveAsicPalette(path("old.pal"), m).outcome,
                  AsicFileResult::Outcome::CannotWrite);
        EXPECT_EQ(bytes(path("old.spt")), "old sprite");
        EXPECT_EQ(bytes(path("old.pal")), "old palette");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator{}), 2)
        << "no temporary file is left behind";
}

} // namespace
} // namespace tarvo
