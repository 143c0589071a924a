// Labels: which ones every syntax takes, the ones made from names, and uniqueness without
// regard to case.

#include "core/export/label.h"
#include "core/export/label_set.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Label, OnlyLabelsEveryAssemblerAndCTakeAreValid)
{
    const struct
    {
        std::string label;
        bool valid;
    } cases[] = {
        {"nave", true},
        {"Nave_2", true},
        {"sprite_01_nave", true},
        {"x", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"1nave", false},
        {"_nave", false},
        {"mi nave", false},
        {"nave-2", false},
        {"naño", false},
        {"nave:", false},
        {"HL", false},   // a register
        {"nz", false},   // a condition
        {"Ld", false},   // an instruction
        {"defb", false}, // a directive
        {"int", false},  // C
        {"const", false},
        {"hla", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidLabel(c.label), c.valid) << c.label;
        if (!c.valid) {
            EXPECT_FALSE(labelProblem(c.label)->empty()) << c.label;
        }
    }
}

TEST(Label, ANameBecomesAValidLabel)
{
    const struct
    {
        const char* text;
        const char* label;
    } cases[] = {
        {"nave", "nave"},
        {"mi nave", "mi_nave"},
        {"  mi -- nave!  ", "mi_nave"},
        {"ñandú", "sprite_and"}, // "and" is an instruction
        {"01nave", "sprite_01nave"},
        {"hl", "sprite_hl"},
        {"", "sprite"},
        {"***", "sprite"},
        {"__x__", "x"},
    };
    for (const auto& c : cases) {
        const std::string label = labelFromText(c.text, "sprite");
        EXPECT_EQ(label, c.label) << c.text;
        EXPECT_TRUE(isValidLabel(label)) << c.text;
    }
    const std::string longName(100, 'n');
    EXPECT_EQ(labelFromText(longName, "sprite"), std::string(kMaxLabelLength, 'n'));
}

// pasmo refuses each of these where a label stands, whatever follows it.
TEST(Label, TheWordsPasmoKeepsAreNoLabels)
{
    for (const char* word : {"defl", "public", "local", "rept", "irp", "exitm",  "proc", "endp",
                             "mod",  "shl",    "shr",   "not",  "eq",  "ne",     "lt",   "le",
                             "gt",   "ge",     "high",  "low",  "nul", "defined"}) {
        EXPECT_TRUE(labelProblem(word)) << word;
        EXPECT_EQ(labelFromText(word, "sprite"), std::string("sprite_") + word);
    }
}

TEST(Label, TheStemOfAFileName)
{
    EXPECT_EQ(fileStem("dir/nave.spt"), "nave");
    EXPECT_EQ(fileStem("nave.tar.asm"), "nave.tar");
    EXPECT_EQ(fileStem("-"), "-");
}

TEST(LabelSet, LabelsThatDifferOnlyInCaseAreMadeUnique)
{
    LabelSet set;
    EXPECT_EQ(set.unique("Nave"), "Nave");
    EXPECT_EQ(set.unique("NAVE"), "NAVE_2");
    EXPECT_EQ(set.unique("nave"), "nave_3");
    EXPECT_EQ(set.unique("nave_2"), "nave_2_2"); // taken by NAVE_2
    EXPECT_EQ(set.unique("bala"), "bala");
    // C's size names of "bala" are BALA_W and BALA_H.
    EXPECT_EQ(set.unique("BALA_W"), "BALA_W_2");
    EXPECT_EQ(set.unique("otra"), "otra");
}

} // namespace
} // namespace tarvo
