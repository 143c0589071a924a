// A 160 x 200 photograph to a mode 0 screen with automatic inks and Floyd-Steinberg, as
// a whole tarvo-convert process, into a listing and into a screen file, beside the same
// with the starting pens and without dithering; then the steps of it in process.

#include "convert_process.h"
#include "core/import/automatic_palette.h"
#include "core/import/conversion_quality.h"
#include "core/import/picture_conversion.h"
#include "core/sprite/pen_table.h"
#include "picture/picture_reader.h"
#include "scratch_folder.h"

#include <QImage>
#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 200;

const Picture& photo()
{
    static const Picture p = quality::photoLike(kWidth, kHeight);
    return p;
}

void importPhoto(benchmark::State& state, std::vector<std::string> options,
                 const std::string& out = "out.asm")
{
    const bench::ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    const std::string png = folder + "/photo.png";
    if (!imageFromPicture(photo()).save(QString::fromStdString(png), "PNG")) {
        state.SkipWithError("cannot write the photograph");
        return;
    }
    std::vector<std::string> args{"import", png, "--mode", "0", "--width", "160", "--height",
                                  "200"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-o");
    args.push_back(folder + "/" + out);
    bench::runConvert(state, args);
}

void BM_Process_Photo160x200_AutoInksFloyd(benchmark::State& state)
{
    importPhoto(state, {"--palette", "auto", "--dither", "floyd-steinberg"});
}
BENCHMARK(BM_Process_Photo160x200_AutoInksFloyd)->Apply(bench::repeatedWithSpread);

void BM_Process_Photo160x200_AutoInksFloyd_ToScreenFile(benchmark::State& state)
{
    importPhoto(state, {"--palette", "auto", "--dither", "floyd-steinberg"}, "TITLE.SCR");
}
BENCHMARK(BM_Process_Photo160x200_AutoInksFloyd_ToScreenFile)->Apply(bench::repeatedWithSpread);

// What the process costs around the conversion.
void BM_Process_Photo160x200_StartingPens(benchmark::State& state)
{
    importPhoto(state, {});
}
BENCHMARK(BM_Process_Photo160x200_StartingPens)->Apply(bench::repeatedWithSpread);

void BM_AutomaticInks_Photo160x200_Floyd(benchmark::State& state)
{
    const ConversionSettings settings{.dither = Dither::FloydSteinberg};
    for (auto _ : state)
        benchmark::DoNotOptimize(automaticInks(photo(), 16, settings));
}
BENCHMARK(BM_AutomaticInks_Photo160x200_Floyd)->Unit(benchmark::kMillisecond);

void BM_Convert_Photo160x200_Floyd(benchmark::State& state)
{
    const ConversionSettings settings{.dither = Dither::FloydSteinberg};
    const auto& inks = PenTable::kInitialInks;
    for (auto _ : state)
        benchmark::DoNotOptimize(convertToPens(photo(), inks, settings));
}
BENCHMARK(BM_Convert_Photo160x200_Floyd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
