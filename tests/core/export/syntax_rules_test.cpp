// The rules of the assemblers not installed here, checked on the text of every export:
// RASM reads "&" as AND and compares labels without regard to case; sjasmplus takes a
// word at the start of a line for a label; sdasz80 reads "#80" as the decimal 80. Each
// export of the table is made in each syntax and every line is checked.

#include "../encoding/encoding_support.h"
#include "core/asic/asic_palette_words.h"
#include "core/bank/bank_listing.h"
#include "core/blocks/block_collection.h"
#include "core/encoding/listing.h"
#include "core/export/label.h"
#include "core/files/field_reader.h"
#include "core/import/pen_rows_text.h"
#include "core/mapper/map_collection.h"
#include "core/palette/palette_asm.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace tarvo {
namespace {

std::string fixture(const std::string& path)
{
    const auto full = std::filesystem::path(TARVO_FIXTURES_DIR) / path;
    const auto bytes = readFileBytes(full.string(), 1 << 20);
    EXPECT_TRUE(bytes) << path;
    return bytes.value_or("");
}

SourceFiles files(std::map<int, std::string> bytes)
{
    return [bytes = std::move(bytes)](int n) -> std::optional<std::string> {
        const auto it = bytes.find(n);
        return it == bytes.end() ? std::nullopt : std::optional(it->second);
    };
}

struct Export
{
    const char* what;
    std::function<std::string(Syntax)> make;
};

std::vector<Export> everyExport()
{
    EditorModel sprite = testing::loadedEditor(0);
    testing::setSize(sprite, 8, 3);
    for (int i = 0; i < kGridCells; ++i)
        sprite.sprite.setCell(i, sprite.pens.colour(i % PenTable::kCount));
    const PaletteInks inks = {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 25, 11};
    const SourceFiles blocks =
        files({{0, "bloq000  db 0,2,1,3\r\n"}, {9, "BLOQ000  db 1,1,1,1\r\n"}});
    const SourceFiles subBlocks =
        files({{0, "db &80,&08\r\n"}, {3, "db &AA,&55\r\ndb &0F,&F0\r\n"}});
    const PenRows pens{4, 2, {0, 1, -1, 3, 2, 2, 1, -1}};
    return {
        {"listing",
         [=](Syntax s) { return listingText(sprite.sprite, sprite.pens, 0, false, s, "nave"); }},
        {"listing with masks",
         [=](Syntax s) { return listingText(sprite.sprite, sprite.pens, 1, true, s, "nave"); }},
        {"hex rows",
         [=](Syntax s) { return hexRowsText(sprite.sprite, sprite.pens, 0, s, "nave"); }},
        {"bank",
         [](Syntax s) { return *bankListing(fixture("bank/listing/bank.spb"), 0, true, s).value; }},
        {"palette", [=](Syntax s) { return paletteText(inks, false, s, "paleta"); }},
        {"hardware palette", [=](Syntax s) { return paletteText(inks, true, s, "paleta"); }},
        {"asic palette",
         [](Syntax s) { return asicPaletteWords(fixture("asic/hand_made.pal"), s, "plus").value.value(); }},
        {"picture listing", [=](Syntax s) { return penListingText(pens, 0, true, s, "dibujo"); }},
        {"collected blocks", [=](Syntax s) { return *collectedBlocksText(blocks, s).value; }},
        {"collected sub-blocks",
         [=](Syntax s) { return *collectedSubBlocksText(subBlocks, s, "subbloques").value; }},
        {"map sub-blocks",
         [=](Syntax s) { return *mapSubBlocksText(subBlocks, s, "subbloques").value; }},
    };
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF: " << text.substr(start);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The values of a data line: what follows its directive, split at commas.
std::vector<std::string> valuesOf(const std::string& line)
{
    std::vector<std::string> values;
    const std::size_t space = line.find(' ', 1);
    std::string rest = line.substr(space + 1);
    std::size_t start = 0;
    for (std::size_t comma; (comma = rest.find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(rest.substr(start, comma - start));
    values.push_back(rest.substr(start));
    return values;
}

TEST(SyntaxRules, EveryExportInEveryAssemblerFormKeepsThatAssemblersRules)
{
    const std::set<std::string> directives = {"db", "dw", "defb", "defw", ".db", ".dw"};
    for (const Export& e : everyExport()) {
        for (const Syntax syntax :
             {Syntax::Pasmo, Syntax::Rasm, Syntax::Sjasmplus, Syntax::Sdasz80}) {
            const std::string where =
                std::string(e.what) + " in " + std::string(syntaxName(syntax));
            const std::string text = e.make(syntax);
            EXPECT_EQ(text.find('&'), std::string::npos) << where;
            std::set<std::string> labels;
            int dataLines = 0;
            for (const std::string& line : linesOf(text)) {
                ASSERT_FALSE(line.empty()) << where;
                if (line[0] == ';')
                    continue;
                if (line[0] == '\t') {
                    // A directive, never at the start of the line, then its values.
                    const std::string directive = line.substr(1, line.find(' ') - 1);
                    EXPECT_TRUE(directives.count(directive)) << where << ": " << line;
                    for (const std::string& v : valuesOf(line)) {
                        const bool hex = v.rfind(syntax == Syntax::Sdasz80 ? "0x" : "#", 0) == 0;
                        const std::string digits = hex ? v.substr(v[0] == '#' ? 1 : 2) : v;
                        EXPECT_FALSE(digits.empty()) << where << ": " << line;
                        EXPECT_EQ(digits.find_first_not_of(hex ? "0123456789ABCDEF" : "0123456789"),
                                  std::string::npos)
                            << where << ": " << line;
                    }
                    ++dataLines;
                    continue;
                }
                // A label line: the label alone, as the syntax writes it.
                std::string label = line;
                if (syntax == Syntax::Sdasz80) {
                    ASSERT_EQ(label.substr(0, 1), "_") << where << ": " << line;
                    ASSERT_EQ(label.substr(label.size() - 2), "::") << where << ": " << line;
                    label = label.substr(1, label.size() - 3);
                } else if (syntax == Syntax::Rasm) {
                    EXPECT_EQ(label.find(':'), std::string::npos) << where << ": " << line;
                } else {
                    ASSERT_EQ(label.back(), ':') << where << ": " << line;
                    label.pop_back();
                }
                EXPECT_TRUE(isValidLabel(label) || label.rfind("sprite_", 0) == 0)
                    << where << ": " << line;
                EXPECT_FALSE(directives.count(lower(label))) << where << ": " << line;
                EXPECT_TRUE(labels.insert(lower(label)).second)
                    << where << ": a label twice without regard to case: " << line;
            }
            EXPECT_GT(dataLines, 0) << where;
        }
    }
}

TEST(SyntaxRules, TheCFormHasNoAssemblerNumbersAndBinNoText)
{
    for (const Export& e : everyExport()) {
        const std::string c = e.make(Syntax::C);
        for (const std::string& line : linesOf(c)) {
            if (line.rfind("#define ", 0) == 0)
                continue;
            EXPECT_EQ(line.find_first_of("#$&"), std::string::npos) << e.what << ": " << line;
            EXPECT_NE(line.substr(0, 1), ";") << e.what << ": " << line;
        }
        EXPECT_NE(c.find("const unsigned "), std::string::npos) << e.what;
        // The bytes the assembler forms hold, in no form of text.
        const std::string bin = e.make(Syntax::Bin);
        EXPECT_FALSE(bin.empty()) << e.what;
        EXPECT_EQ(bin.find("\r\n"), std::string::npos) << e.what;
    }
}

TEST(SyntaxRules, TheTarvoFormOfEveryExportIsTheOneItAlwaysHad)
{
    EditorModel sprite = testing::loadedEditor(0);
    testing::setSize(sprite, 8, 3);
    EXPECT_EQ(listingText(sprite.sprite, sprite.pens, 0, true, Syntax::Tarvo, {}),
              listingText(sprite.sprite, sprite.pens, 0, true));
    const PaletteInks inks = {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 25, 11};
    EXPECT_EQ(paletteText(inks, true, Syntax::Tarvo, {}), paletteAsmLine(inks, true));
    EXPECT_EQ(paletteAsmLine(inks, false), "db 1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n");
    EXPECT_EQ(paletteText(inks, false, Syntax::Basic, "x"),
              "10 INK 0,1:INK 1,24:INK 2,20:INK 3,6:INK 4,26:INK 5,0:INK 6,2:INK 7,8:INK 8,10:"
              "INK 9,12:INK 10,14:INK 11,16:INK 12,18:INK 13,22:INK 14,25:INK 15,11\r\n");
}

} // namespace
} // namespace tarvo
