// A whole bank as assembler data: labels, skipped empty entries, both modes, masks.

#include "core/bank/bank_listing.h"
#include "core/files/field_reader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

std::string fixture(const std::string& name)
{
    const auto path = std::filesystem::path(TARVO_FIXTURES_DIR) / "bank" / "listing" / name;
    const auto bytes = readFileBytes(path.string(), 1 << 20);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

TEST(BankListing, LabelsAreTheNumberAndTheNameInLabelCharacters)
{
    const struct
    {
        int number;
        const char* name;
        const char* label;
    } cases[] = {
        {1, "nave", "sprite_01_nave"},
        {12, "mi nave-2!", "sprite_12_minave2"},
        {100, "Big_One", "sprite_100_Big_One"},
        {3, "ñu", "sprite_03_u"},
        {4, "", "sprite_04"},
        {5, "***", "sprite_05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bankEntryLabel(c.number, c.name), c.label) << c.name;
}

TEST(BankListing, EveryEntryThatHoldsASpriteInEachModeWithAndWithoutMasks)
{
    const std::string bank = fixture("bank.spb");
    const struct
    {
        int mode;
        bool mask;
        const char* expected;
    } cases[] = {
        {0, false, "listing-mode0.txt"},
        {0, true, "listing-mode0-mask.txt"},
        {1, false, "listing-mode1.txt"},
        {1, true, "listing-mode1-mask.txt"},
    };
    for (const auto& c : cases) {
        const auto listing = bankListing(bank, c.mode, c.mask);
        ASSERT_TRUE(listing.ok()) << listing.error;
        EXPECT_EQ(*listing.value, fixture(c.expected)) << c.expected;
    }
}

TEST(BankListing, TheBanksInksDecideThePens)
{
    // Pens 0 and 1 share ink 1, so a cell of pen 1 is drawn in pen 0's colour, as the
    // editor would show it after bringing the entry in.
    const auto listing = bankListing(
        "1\r\n1,1,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\na\r\n2,1\r\n1,2\r\n", 0, false);
    ASSERT_TRUE(listing.ok()) << listing.error;
    EXPECT_EQ(*listing.value, "sprite_01_a:\r\ndefb 1,1\r\ndefb $04\r\n");
}

TEST(BankListing, RefusesWhatTheEditorCouldNotHold)
{
    const std::string head = "1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    std::string wide = head + "w\r\n72,1\r\n";
    for (int c = 0; c < 72; ++c)
        wide += c ? ",1" : "1";
    std::string tall = head + "t\r\n2,41\r\n";
    for (int r = 0; r < 41; ++r)
        tall += "1,1\r\n";
    const struct
    {
        std::string bank;
        const char* reason;
    } cases[] = {
        {"not a bank", "count"},
        {head + "odd\r\n3,1\r\n1,1,1\r\n", "odd width"},
        {wide + "\r\n", "more than"},
        {tall, "more than"},
    };
    for (const auto& c : cases) {
        const auto listing = bankListing(c.bank, 0, false);
        EXPECT_FALSE(listing.ok()) << c.bank;
        EXPECT_NE(listing.error.find(c.reason), std::string::npos) << listing.error;
    }
}

TEST(BankListing, ABankCutShortListsTheWholeEntriesBeforeItsEnd)
{
    const auto path = std::filesystem::path(TARVO_FIXTURES_DIR) / "bank" / "cut-short.spb";
    const auto bank = readFileBytes(path.string(), 1 << 20);
    ASSERT_TRUE(bank);
    const auto listing = bankListing(*bank, 0, false);
    ASSERT_TRUE(listing.ok()) << listing.error;
    EXPECT_EQ(*listing.value, "sprite_01_nave:\r\ndefb 2,2\r\ndefb $44,$DD\r\ndefb $C0,$00\r\n"
                              "sprite_02_bala:\r\ndefb 1,1\r\ndefb $B4\r\n");
}

TEST(BankListing, ABankOfEmptyEntriesGivesNoText)
{
    const auto listing = bankListing(
        "2\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\nNone\r\n0,0\r\nancho\r\n4,0\r\n", 0,
        true);
    ASSERT_TRUE(listing.ok());
    EXPECT_EQ(*listing.value, "");
}

} // namespace
} // namespace tarvo
