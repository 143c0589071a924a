// Error diffusion shared out between threads gives the pens of one thread, pixel for
// pixel: the rows must wait for the error from above and add it in the same order.

#include "core/import/conversion_quality.h"
#include "core/import/picture_conversion.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace tarvo {
namespace {

Picture withHoles(Picture p)
{
    for (std::size_t i = 0; i < p.pixels.size(); i += 5)
        p.pixels[i] &= 0x00FFFFFF;
    return p;
}

TEST(DiffusionThreads, AnyNumberOfThreadsGivesTheSamePens)
{
    struct Scene
    {
        const char* name;
        Picture picture;
    };
    // Wide rows keep several threads busy at once; rows narrower than the distance
    // kept between them, a single row and a single column wait at every pixel.
    const Scene scenes[] = {
        {"photo", quality::photoLike(160, 48)},
        {"narrow", quality::photoLike(3, 40)},
        {"one row", quality::photoLike(90, 1)},
        {"one column", quality::photoLike(1, 30)},
        {"holes", withHoles(quality::photoLike(70, 33))},
    };
    std::vector<int> allInks(27);
    std::iota(allInks.begin(), allInks.end(), 0);
    const std::vector<int> fourInks{0, 6, 13, 26};
    struct Setting
    {
        ConversionSettings settings;
        const std::vector<int>& inks;
    };
    const Setting settings[] = {
        {{.dither = Dither::FloydSteinberg}, fourInks},
        {{.dither = Dither::Atkinson}, allInks}, // spreads two pixels on and two rows down
        {{.dither = Dither::SierraLite, .strength = 60}, fourInks},
        {{.distance = ColourDistance::Rgb, .dither = Dither::FloydSteinberg, .maskAlpha = true},
         allInks},
        {{.table = ColourTable::Plus, .distance = ColourDistance::OkLab,
          .dither = Dither::Atkinson, .maskAlpha = true},
         fourInks},
    };
    for (const Scene& scene : scenes)
        for (const Setting& s : settings) {
            const std::vector<int> alone = convertToPens(scene.picture, s.inks, s.settings, 1);
            for (int threads : {2, 3, 8, 64}) {
                SCOPED_TRACE(std::string(scene.name) + ", " +
                             std::string(ditherName(s.settings.dither)) + ", " +
                             std::to_string(threads) + " threads");
                EXPECT_EQ(convertToPens(scene.picture, s.inks, s.settings, threads), alone);
            }
        }
}

} // namespace
} // namespace tarvo
