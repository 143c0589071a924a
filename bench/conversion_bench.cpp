// Picture conversion: quality figures as counters (mean and worst CIEDE2000 of the
// nearest colour over the 4096 12-bit colours, Floyd-Steinberg against none on a warm
// gradient, a dithered grey ramp), the core's speed, and tarvo-convert import of a
// 160 x 200 PNG as a whole process.

#include "convert_process.h"
#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/import/pen_rows_text.h"
#include "core/import/picture_conversion.h"
#include "picture/picture_reader.h"
#include "scratch_folder.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <numeric>

using namespace tarvo;

namespace {

std::vector<int> allInks()
{
    std::vector<int> inks(27);
    std::iota(inks.begin(), inks.end(), 0);
    return inks;
}

// Arguments: the colour table, the distance.
void BM_TwelveBitNearest(benchmark::State& state)
{
    const auto table = ColourTable(state.range(0));
    const auto distance = ColourDistance(state.range(1));
    const FirmwareColours& colours = firmwareColours(table);
    double sum = 0, worst = 0;
    for (auto _ : state) {
        ColourMatcher matcher(colours, distance);
        sum = worst = 0;
        for (int i = 0; i < 4096; ++i) {
            const Colour c = Colour((i >> 8) * 17) | Colour(((i >> 4) & 15) * 17) << 8 |
                             Colour((i & 15) * 17) << 16;
            const double e = colourDistance(c, colours[std::size_t(matcher.nearest(c))]);
            sum += e;
            worst = std::max(worst, e);
        }
    }
    state.counters["meanDE"] = sum / 4096;
    state.counters["maxDE"] = worst;
    state.SetLabel(std::string(colourTableName(table)) + " " +
                   std::string(colourDistanceName(distance)));
}
BENCHMARK(BM_TwelveBitNearest)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// Argument: the dithering. Warm gradient 160 x 200 with 16 automatic inks.
void BM_WarmGradient(benchmark::State& state)
{
    const auto dither = Dither(state.range(0));
    const Picture warm = quality::warmGradient(160, 200);
    const auto inks = automaticInks(warm, 16, {});
    std::vector<int> pens;
    for (auto _ : state) {
        pens = convertToPens(warm, inks, {.dither = dither});
        benchmark::DoNotOptimize(pens.data());
    }
    const auto plain = convertToPens(warm, inks, {});
    const double plainError =
        quality::blurredDifference(warm, quality::penPicture(160, 200, plain, inks, {}));
    const double error =
        quality::blurredDifference(warm, quality::penPicture(160, 200, pens, inks, {}));
    state.counters["blurredDE"] = error;
    state.counters["vsNone"] = error / plainError;
    state.SetLabel(std::string(ditherName(dither)));
}
BENCHMARK(BM_WarmGradient)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_GreyRamp(benchmark::State& state)
{
    const auto dither = Dither(state.range(0));
    const Picture ramp = quality::greyRamp(160, 200);
    const auto inks = allInks();
    std::vector<int> pens;
    for (auto _ : state) {
        pens = convertToPens(ramp, inks, {.dither = dither});
        benchmark::DoNotOptimize(pens.data());
    }
    state.counters["blurredDE"] =
        quality::blurredDifference(ramp, quality::penPicture(160, 200, pens, inks, {}));
    state.SetLabel(std::string(ditherName(dither)));
}
BENCHMARK(BM_GreyRamp)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_AutomaticInks(benchmark::State& state)
{
    const Picture warm = quality::warmGradient(160, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(automaticInks(warm, 16, {}));
}
BENCHMARK(BM_AutomaticInks)->Unit(benchmark::kMillisecond);

// A 160 x 200 picture saved as a PNG, then the whole process: to a masked mode 0 listing
// by CIEDE2000 and Floyd-Steinberg, with automatic inks.
void importProcess(benchmark::State& state, const Picture& picture)
{
    const bench::ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    const std::string png = folder + "/picture.png";
    imageFromPicture(picture).save(QString::fromStdString(png), "PNG");
    bench::runConvert(state, {"import", png, "--width", "160", "--height", "200", "--mask-alpha",
                              "--dither", "floyd-steinberg", "--palette", "auto", "-o",
                              folder + "/picture.asm"});
}

// The warm gradient.
void BM_ImportProcess(benchmark::State& state)
{
    importProcess(state, quality::warmGradient(160, 200));
}
BENCHMARK(BM_ImportProcess)->Apply(bench::repeatedWithSpread);

// The same for a picture already drawn in 16 CPC colours, as a converter of plain RGB
// matching gets it: the like for like figure.
void BM_ImportProcessCpcColours(benchmark::State& state)
{
    constexpr int kInks[16] = {0, 1, 2, 3, 6, 9, 11, 13, 15, 16, 18, 20, 22, 24, 25, 26};
    Picture screen{160, 200, {}};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x)
            screen.pixels.push_back(0xFF000000u |
                                    kFirmwareColours[std::size_t(kInks[(x / 7 + y / 9) % 16])]);
    importProcess(state, screen);
}
BENCHMARK(BM_ImportProcessCpcColours)->Apply(bench::repeatedWithSpread);

} // namespace

BENCHMARK_MAIN();
