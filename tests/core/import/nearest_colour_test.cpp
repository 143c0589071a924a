#include "core/import/nearest_colour.h"
#include "core/sprite/pen_table.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tarvo {
namespace {

// The search as it reads plainly: every candidate in index order, taken only when
// strictly nearer.
int plainSearch(Colour c, const std::vector<Colour>& candidates)
{
    double best = 999999999;
    int found = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double d = colourDistance(c, candidates[i]);
        if (d < best) {
            best = d;
            found = int(i);
        }
    }
    return found;
}

TEST(NearestColour, FirmwareColoursByCiede2000)
{
    struct Case
    {
        const char* what;
        Colour colour;
        int firmware;
    };
    // The packed-integer difference gave 24 for green and 23 for white (26 was never
    // offered); looked at, green is 18 and white is 26.
    const Case cases[] = {
        {"pure green", 0x0000FF00, 18}, {"white", 0x00FFFFFF, 26},
        {"black", 0x00000000, 0},       {"pure red", 0x000000FF, 6},
        {"pure blue", 0x00FF0000, 2},   {"mid grey", 0x00808080, 13},
        {"orange", 0x000080FF, 15},     {"near white", 0x00F4F4F4, 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestFirmwareColour(c.colour), c.firmware) << c.what;
    // Every firmware colour is its own nearest.
    for (int n = 0; n < kFirmwareColourCount; ++n)
        EXPECT_EQ(nearestFirmwareColour(kFirmwareColours[std::size_t(n)]), n);
}

TEST(NearestColour, TheLowestIndexWinsATie)
{
    // Candidates 1 and 3 are the same colour, so equally near anything.
    const std::vector<Colour> candidates = {0x00000000, 0x0000F400, 0x00FFFFFF, 0x0000F400};
    EXPECT_EQ(nearestIndex(0x0000FF00, candidates), 1);
    EXPECT_EQ(nearestIndex(0x0000F400, candidates), 1);
    // All alike: the first is taken.
    const std::vector<Colour> same(5, 0x00848484);
    EXPECT_EQ(nearestIndex(0x00FF00FF, same), 0);
    NearestColour remembered(same);
    EXPECT_EQ(remembered.find(0x00FF00FF), 0);
    EXPECT_EQ(remembered.find(0x00FF00FF), 0);
}

TEST(NearestColour, NoCandidatesFindNothing)
{
    EXPECT_EQ(nearestIndex(0x00123456, std::vector<Colour>{}), -1);
    NearestColour none(std::vector<Colour>{});
    EXPECT_EQ(none.find(0x00123456), -1);
}

TEST(NearestColour, AgreesWithThePlainSearchEverywhere)
{
    // The search skips candidates that cannot be nearer and remembers answers: both
    // must give what the plain search gives, ties included, for the initial pens, the
    // 27 firmware colours, and random lists with repeated colours.
    std::vector<std::vector<Colour>> lists;
    const PenTable pens;
    std::vector<Colour> penColours;
    for (int i = 0; i < PenTable::kCount; ++i)
        penColours.push_back(pens.colour(i));
    lists.push_back(penColours);
    lists.emplace_back(kFirmwareColours.begin(), kFirmwareColours.end());
    std::mt19937 random(7);
    for (int n = 0; n < 10; ++n) {
        std::vector<Colour> list;
        const int size = 2 + n % 16;
        for (int i = 0; i < size; ++i)
            list.push_back(random() & 0x00FFFFFF);
        list[std::size_t(size - 1)] = list[std::size_t(size / 2)];
        lists.push_back(list);
    }
    for (std::size_t l = 0; l < lists.size(); ++l) {
        NearestColour nearest(lists[l]);
        std::vector<std::pair<Colour, int>> asked;
        for (int i = 0; i < 4096; ++i) {
            // Every 12-bit colour, and as many 24-bit ones.
            const Colour twelve = Colour((i & 15) * 17) | Colour(((i >> 4) & 15) * 17) << 8 |
                                  Colour(((i >> 8) & 15) * 17) << 16;
            const Colour any = random() & 0x00FFFFFF;
            for (Colour c : {twelve, any}) {
                const int expected = plainSearch(c, lists[l]);
                ASSERT_EQ(nearest.find(c), expected) << "list " << l << " colour " << std::hex << c;
                ASSERT_EQ(nearest.nearest(c), expected)
                    << "list " << l << " colour " << std::hex << c;
                asked.emplace_back(c, expected);
            }
        }
        // Again, now remembered: the memo has grown several times over on the way.
        for (const auto& [c, expected] : asked)
            ASSERT_EQ(nearest.find(c), expected) << "list " << l << " colour " << std::hex << c;
    }
}

} // namespace
} // namespace tarvo
