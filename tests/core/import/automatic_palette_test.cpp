#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/sprite/pen_table.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// The plainest search: from no ink, add the one whose conversion measures best, again
// and again.
std::vector<int> greedyByMeasure(const Picture& p, int count, const ConversionSettings& s)
{
    std::vector<int> inks;
    while (int(inks.size()) < count) {
        int pick = -1;
        double pickError = 0;
        for (int n = 0; n < kFirmwareColourCount; ++n) {
            if (std::count(inks.begin(), inks.end(), n))
                continue;
            std::vector<int> trial = inks;
            trial.push_back(n);
            std::sort(trial.begin(), trial.end());
            const double e = quality::conversionDifference(p, trial, s);
            if (pick < 0 || e < pickError) {
                pick = n;
                pickError = e;
            }
        }
        inks.push_back(pick);
        std::sort(inks.begin(), inks.end());
    }
    return inks;
}

bool holds(const std::vector<int>& inks, int ink)
{
    return std::find(inks.begin(), inks.end(), ink) != inks.end();
}

} // namespace

// The 216 colours of a six-level cube, black and white among them: k-means alone kept
// neither, and dithered it lost to the starting pens.
TEST(AutomaticPalette, AColourCubeLosesToNeitherTheStartingPensNorAGreedySearch)
{
    const Picture cube = quality::colourCube(6, 2);
    for (int mode : {0, 1})
        for (Dither dither : {Dither::None, Dither::FloydSteinberg}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::string(ditherName(dither)));
            const int count = mode == 0 ? 16 : 4;
            const ConversionSettings settings{.dither = dither};
            const std::vector<int> inks = automaticInks(cube, count, settings);
            const std::vector<int> start(PenTable::kInitialInks.begin(),
                                         PenTable::kInitialInks.begin() + count);
            const double chosen = quality::conversionDifference(cube, inks, settings);
            EXPECT_LE(chosen, quality::conversionDifference(cube, start, settings));
            EXPECT_LE(chosen, quality::conversionDifference(
                                  cube, greedyByMeasure(cube, count, settings), settings));
            // Sixteen dithered inks reach both ends of the cube; four cannot spare two
            // of theirs and still measure as well as the starting pens.
            if (mode == 0 && dither != Dither::None) {
                EXPECT_TRUE(holds(inks, 0));
                EXPECT_TRUE(holds(inks, 26));
            }
        }
}

// A larger cube, past the size the greedy search converts for, still beats the starting
// pens and keeps black and white when dithered.
TEST(AutomaticPalette, ALargerDitheredCubeKeepsBlackAndWhite)
{
    const Picture cube = quality::colourCube(6, 4);
    for (Dither dither : {Dither::FloydSteinberg, Dither::Atkinson}) {
        SCOPED_TRACE(std::string(ditherName(dither)));
        const ConversionSettings settings{.dither = dither};
        const std::vector<int> inks = automaticInks(cube, 16, settings);
        const std::vector<int> start(PenTable::kInitialInks.begin(), PenTable::kInitialInks.end());
        EXPECT_LT(quality::conversionDifference(cube, inks, settings),
                  quality::conversionDifference(cube, start, settings));
        EXPECT_TRUE(holds(inks, 0));
        EXPECT_TRUE(holds(inks, 26));
    }
}

// The measure is the one the figures have always used.
TEST(ConversionQuality, TheMeasureIsThePlainOrBlurredDifference)
{
    const Picture warm = quality::warmGradient(24, 16);
    const std::vector<int> inks(PenTable::kInitialInks.begin(), PenTable::kInitialInks.end());
    for (Dither dither : {Dither::None, Dither::FloydSteinberg}) {
        const ConversionSettings settings{.dither = dither};
        const Picture result =
            quality::penPicture(24, 16, convertToPens(warm, inks, settings), inks, settings.table);
        EXPECT_EQ(quality::conversionDifference(warm, inks, settings),
                  dither == Dither::None ? quality::meanDifference(warm, result)
                                         : quality::blurredDifference(warm, result));
    }
}
