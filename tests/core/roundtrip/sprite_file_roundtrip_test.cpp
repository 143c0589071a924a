// What the sprite file writer writes, the reader puts back into a started editor unchanged.

#include "core/encoding/sprite_file.h"
#include "roundtrip_support.h"

#include <gtest/gtest.h>
#include <utility>

namespace tarvo {
namespace {

using namespace roundtrip;

struct Size
{
    int width;
    int height;
};

// The sizes every run must cover (width 2 is a mode 1 sprite of no whole byte), then
// random even widths and any height.
Size sizeOfCase(std::mt19937& rng, int n)
{
    // Case n takes fixed[n], so the first seven cases of each mode are these sizes and the random
    // ones start at n = 7.
    static const Size fixed[] = {{0, 0}, {0, 40}, {70, 0}, {70, 40}, {2, 1}, {2, 40}, {68, 1}};
    if (n < int(std::size(fixed)))
        return fixed[n];
    // Both ends of the range can be drawn, so doubling gives even widths from 0 up to the maximum.
    // Braces evaluate left to right, which fixes the order of the two draws for a given seed.
    return {2 * uniform(rng, 0, SpriteSize::kMaxWidth / 2),
            uniform(rng, 0, SpriteSize::kMaxHeight)};
}

std::string saved(const EditorModel& m)
{
    const auto bytes = GuardaSprite(m);
    // An ASSERT cannot be used in a function that returns a value, so a refused save is recorded
    // here and the caller goes on with an empty string.
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    return bytes.value.value_or(std::string());
}

// Reads the bytes back into an editor started in the same mode.
EditorModel readBack(const std::string& bytes, int mode)
{
    EditorModel back = loadedEditor(mode);
    const auto parsed = parseSpriteFile(bytes);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // After a failed parse there is no value to apply; the editor is returned as it started.
    if (parsed.ok())
        applySpriteFile(*parsed.value, back);
    return back;
}

void expectSameSprite(const EditorModel& back, const EditorModel& m, const std::string& where)
{
    const SpriteSize& want = m.sprite.size();
    const SpriteSize& got = back.sprite.size();
    EXPECT_EQ(back.sprite.name(), m.sprite.name()) << where;
    EXPECT_EQ(got.widthText(), want.widthText()) << where;
    EXPECT_EQ(got.heightText(), want.heightText()) << where;
    EXPECT_EQ(got.shownWidth(), want.shownWidth()) << where;
    EXPECT_EQ(got.shownHeight(), want.shownHeight()) << where;
    EXPECT_EQ(back.pens, m.pens) << where;
    // Only cells inside the sprite's size are compared. paintRandomly also fills the hidden ones,
    // and those may differ after reading.
    for (int r = 0; r < m.spriteHeight(); ++r)
        for (int c = 0; c < m.spriteWidth(); ++c)
            if (back.sprite.cell(cellIndex(r, c)) != m.sprite.cell(cellIndex(r, c))) {
                ADD_FAILURE() << where << ": cell row " << r << " column " << c;
                // One differing cell is enough: a shifted row could otherwise report up to 2800
                // cells for a 70 x 40 sprite.
                return;
            }
}

TEST(SpriteFileRoundTrip, RandomSpritesOfEverySizeComeBackUnchanged)
{
    std::mt19937 rng(kSeed);
    for (const int mode : {0, 1}) {
        for (int n = 0; n < 200; ++n) {
            EditorModel m = loadedEditor(mode);
            // The inks come before the painting because cells hold colours, not pen numbers;
            // changing inks later would leave cells in colours of no pen.
            randomInks(rng, m.pens);
            const Size size = sizeOfCase(rng, n);
            setSize(m, size.width, size.height);
            ASSERT_EQ(m.spriteWidth(), size.width);
            ASSERT_EQ(m.spriteHeight(), size.height);
            m.sprite.setName(randomName(rng));
            // Mode 1 is painted with all 16 drawing pens and the mask too, not just its first
            // four.
            paintRandomly(rng, m, PenTable::kDrawingPens - 1);

            const std::string bytes = saved(m);
            const std::string where = "mode " + std::to_string(mode) + " case " + std::to_string(n);
            const EditorModel back = readBack(bytes, mode);
            expectSameSprite(back, m, where);
            EXPECT_EQ(saved(back), bytes) << where;
            // The helpers record failures without ending the test, so it stops here after the
            // first bad case, before the next one can bury its messages.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(SpriteFileRoundTrip, EveryNameThatCanBeWrittenReadsBackAndTheOthersAreRefused)
{
    for (const std::string& name : edgeNames()) {
        EditorModel m = loadedEditor(0);
        setSize(m, 4, 2);
        m.sprite.setName(name);
        const EditorModel back = readBack(saved(m), 0);
        EXPECT_EQ(back.sprite.name(), name);
        expectSameSprite(back, m, "name \"" + name + "\"");
    }
    for (const std::string& name : unwritableNames()) {
        EditorModel m = loadedEditor(0);
        m.sprite.setName(name);
        // Called directly, not through saved(), which would count the expected refusal as a
        // failure.
        const auto bytes = GuardaSprite(m);
        EXPECT_FALSE(bytes.ok()) << name;
        EXPECT_NE(bytes.error.find("double quote (\")"), std::string::npos) << bytes.error;
    }
}

} // namespace
} // namespace tarvo
