// Sprites and screens cut from a large picture (640 x 480, 307,200 pixels, grained as a
// photograph): tarvo-convert import as a whole process, each step of it in process, and
// the automatic inks' quality on a colour cube (the measure as a counter, beside the
// starting pens').

#include "convert_process.h"
#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/import/picture_conversion.h"
#include "core/import/picture_resample.h"
#include "core/sprite/pen_table.h"
#include "picture/picture_reader.h"
#include "png/png_reader.h"
#include "scratch_folder.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

constexpr int kLargeWidth = 640;
constexpr int kLargeHeight = 480;

const Picture& largePicture()
{
    static const Picture p = quality::photoLike(kLargeWidth, kLargeHeight);
    return p;
}

const std::string& largePng()
{
    static const std::string bytes = [] {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        imageFromPicture(largePicture()).save(&buffer, "PNG");
        return data.toStdString();
    }();
    return bytes;
}

void sourceCounters(benchmark::State& state)
{
    state.counters["sourceWidth"] = kLargeWidth;
    state.counters["sourceHeight"] = kLargeHeight;
    state.counters["sourcePixels"] = double(kLargeWidth) * kLargeHeight;
}

// The whole process on the large PNG with the options given after it.
void importLarge(benchmark::State& state, std::vector<std::string> options)
{
    const bench::ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    const std::string png = folder + "/big.png";
    {
        std::FILE* f = std::fopen(png.c_str(), "wb");
        std::fwrite(largePng().data(), 1, largePng().size(), f);
        std::fclose(f);
    }
    std::vector<std::string> args{"import", png};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-o");
    args.push_back(folder + "/out.asm");
    bench::runConvert(state, args);
    sourceCounters(state);
}

void BM_Process_Sprite64x64_From640x480(benchmark::State& state)
{
    importLarge(state, {"--width", "64", "--height", "64"});
}
BENCHMARK(BM_Process_Sprite64x64_From640x480)->Apply(bench::repeatedWithSpread);

void BM_Process_Sprite64x64_From640x480_AutoInks(benchmark::State& state)
{
    importLarge(state, {"--width", "64", "--height", "64", "--palette", "auto"});
}
BENCHMARK(BM_Process_Sprite64x64_From640x480_AutoInks)->Apply(bench::repeatedWithSpread);

void BM_Process_Screen160x200_From640x480(benchmark::State& state)
{
    importLarge(state, {"--width", "160", "--height", "200"});
}
BENCHMARK(BM_Process_Screen160x200_From640x480)->Apply(bench::repeatedWithSpread);

void BM_Process_Screen160x200_From640x480_AutoInksFloyd(benchmark::State& state)
{
    importLarge(state, {"--width", "160", "--height", "200", "--palette", "auto", "--dither",
                        "floyd-steinberg"});
}
BENCHMARK(BM_Process_Screen160x200_From640x480_AutoInksFloyd)->Apply(bench::repeatedWithSpread);

// The steps in process; the PNG read as tarvo-convert reads it.
void BM_Decode_640x480Png(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readPngBytes(largePng()));
    state.counters["pngBytes"] = double(largePng().size());
    sourceCounters(state);
}
BENCHMARK(BM_Decode_640x480Png)->Unit(benchmark::kMillisecond);

// The same through libpng and zlib alone, as files the quick way leaves are read.
void BM_DecodeThroughLibpng_640x480Png(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readPngBytesThroughLibpng(largePng()));
    sourceCounters(state);
}
BENCHMARK(BM_DecodeThroughLibpng_640x480Png)->Unit(benchmark::kMillisecond);

// Arguments: the result's width and height; the area filter.
void BM_Resample_From640x480(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            resamplePicture(largePicture(), width, height, ResampleFilter::Area));
    sourceCounters(state);
}
BENCHMARK(BM_Resample_From640x480)->Args({64, 64})->Args({160, 200})->Unit(benchmark::kMillisecond);

// Arguments: the result's width and height, the dithering; the starting inks.
void BM_Convert_From640x480(benchmark::State& state)
{
    const Picture small = resamplePicture(largePicture(), int(state.range(0)), int(state.range(1)),
                                          ResampleFilter::Area);
    const ConversionSettings settings{.dither = Dither(state.range(2))};
    const auto& inks = PenTable::kInitialInks;
    for (auto _ : state)
        benchmark::DoNotOptimize(convertToPens(small, inks, settings));
    sourceCounters(state);
}
BENCHMARK(BM_Convert_From640x480)
    ->Args({64, 64, 0})
    ->Args({160, 200, 0})
    ->Args({160, 200, 1})
    ->Unit(benchmark::kMillisecond);

// Arguments: the result's width and height, the dithering.
void BM_AutomaticInks_From640x480(benchmark::State& state)
{
    const Picture small = resamplePicture(largePicture(), int(state.range(0)), int(state.range(1)),
                                          ResampleFilter::Area);
    const ConversionSettings settings{.dither = Dither(state.range(2))};
    for (auto _ : state)
        benchmark::DoNotOptimize(automaticInks(small, 16, settings));
    sourceCounters(state);
}
BENCHMARK(BM_AutomaticInks_From640x480)
    ->Args({64, 64, 0})
    ->Args({160, 200, 0})
    ->Args({160, 200, 1})
    ->Unit(benchmark::kMillisecond);

// The 216-colour cube. Arguments: the mode, the dithering. cubeDE is the automatic inks'
// measure (mean CIEDE2000, blurred when dithered), startDE the starting pens'.
void BM_ColourCubeAutomaticInks(benchmark::State& state)
{
    const Picture cube = quality::colourCube();
    const int count = state.range(0) == 0 ? 16 : 4;
    const ConversionSettings settings{.dither = Dither(state.range(1))};
    std::vector<int> inks;
    for (auto _ : state) {
        inks = automaticInks(cube, count, settings);
        benchmark::DoNotOptimize(inks.data());
    }
    const std::vector<int> start(PenTable::kInitialInks.begin(),
                                 PenTable::kInitialInks.begin() + count);
    state.counters["cubeDE"] = quality::conversionDifference(cube, inks, settings);
    state.counters["startDE"] = quality::conversionDifference(cube, start, settings);
    state.SetLabel("mode " + std::to_string(state.range(0)) + ", " +
                   std::string(ditherName(settings.dither)));
}
BENCHMARK(BM_ColourCubeAutomaticInks)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
