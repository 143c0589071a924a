#include "core/asic/asic_files.h"
#include "core/asic/asic_palette_words.h"
#include "core/files/field_reader.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

std::string fixture(const char* name)
{
    return readFileBytes(std::string(TARVO_FIXTURES_DIR) + "/asic/" + name, 1 << 20).value_or("");
}

TEST(AsicPaletteWords, SixteenWordsFromAPaletteFile)
{
    const AsicPaletteWords words = asicPaletteWords(fixture("hand_made.pal"));
    ASSERT_TRUE(words.ok()) << words.error;
    EXPECT_EQ(words.value.value().substr(0, 40), "dw #00F0\r\ndw #0F00\r\ndw #000F\r\ndw #00F7\r\n");
    EXPECT_EQ(words.value.value().substr(words.value.value().size() - 20), "dw #0000\r\ndw #0666\r\n");
    EXPECT_EQ(words.value.value().size(), 16u * 10u);
}

TEST(AsicPaletteWords, SameWordsAsTheEditorShowsForTheFileItSaved)
{
    AsicEditorModel m(0);
    m.setPenLevels(4, {"3", "12", "9"});
    m.setPenLevels(11, {"15", "15", "15"});
    const AsicPaletteWords words = asicPaletteWords(formatAsicPalette(m));
    ASSERT_TRUE(words.ok()) << words.error;
    EXPECT_EQ(words.value.value(), m.paletteWords());
}

TEST(AsicPaletteWords, BadFilesAreRefused)
{
    const struct
    {
        std::string bytes;
        const char* says;
    } cases[] = {
        {fixture("short.pal"), "ends after 2 of its 16 pens"},
        {fixture("word.pal"), "\"rojo\""},
        {"", "ends after 0 of its 16 pens"},
    };
    for (const auto& c : cases) {
        const AsicPaletteWords words = asicPaletteWords(c.bytes);
        EXPECT_FALSE(words.ok());
        EXPECT_FALSE(words.value);
        EXPECT_NE(words.error.find(c.says), std::string::npos) << words.error;
    }
}

} // namespace
} // namespace tarvo
