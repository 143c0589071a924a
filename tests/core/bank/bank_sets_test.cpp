// A bank's sets: flipped copies under their entry's label, and the table of addresses in
// C, even for a bank with nothing to point at. (The tools that read them are in e2e.)

#include "core/bank/bank_file.h"
#include "core/bank/bank_listing.h"
#include "core/export/c_header.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

BankFile bankOf(const std::string& text)
{
    const auto file = readBankFile(text);
    EXPECT_TRUE(file.ok()) << file.error;
    return file.value.value_or(BankFile{});
}

const std::string kInks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";

std::string listed(const BankFile& bank, BankListingOptions options)
{
    const auto text = bankListing(bank, options);
    EXPECT_TRUE(text.ok()) << text.error;
    return text.value.value_or("");
}

TEST(BankSets, CopiesTakeTheirEntrysLabelWithTheTurnAfterIt)
{
    // An entry with no name: its label's _h is the height define's, which the copy's small
    // letters never meet, so the copy is not renamed.
    const BankFile bank = bankOf("1\r\n" + kInks + "\r\n2,1\r\n1,2\r\n");
    BankListingOptions options;
    options.syntax = Syntax::Pasmo;
    options.withFlips = {Flip::Horizontal, Flip::Vertical, Flip::Both};
    options.table = true;
    const std::string text = "\r\n" + listed(bank, options);
    for (const char* label : {"sprite_01:", "sprite_01_h:", "sprite_01_v:", "sprite_01_hv:"})
        EXPECT_NE(text.find(std::string("\r\n") + label + "\r\n"), std::string::npos)
            << label << "\n"
            << text;
    EXPECT_NE(text.find("\tdefw sprite_01,sprite_01_h,sprite_01_v,sprite_01_hv\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("sprite_count:\r\n\tdefb 4\r\n"), std::string::npos) << text;
}

TEST(BankSets, TheCTableIsDeclaredInTheHeaderAsPointers)
{
    struct Case
    {
        std::string bank;
        std::string declared;
        std::string count;
    };
    const Case cases[] = {
        {"2\r\n" + kInks + "a\r\n2,1\r\n1,2\r\nb\r\n2,1\r\n3,4\r\n",
         "extern const unsigned char* const sprite_table[2];", "#define SPRITE_COUNT 2"},
        {"1\r\n" + kInks + "None\r\n0,0\r\n", "extern const unsigned char* const sprite_table[];",
         "#define SPRITE_COUNT 0"},
    };
    for (const Case& c : cases) {
        BankListingOptions options;
        options.syntax = Syntax::C;
        options.table = true;
        const CExportFiles files = splitCExport(listed(bankOf(c.bank), options), "banco.h");
        EXPECT_NE(files.header.find(c.declared), std::string::npos) << files.header;
        EXPECT_NE(files.header.find(c.count), std::string::npos) << files.header;
    }
}

} // namespace
} // namespace tarvo
