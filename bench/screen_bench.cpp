// A 160 x 200 photograph-like picture made into a mode 0 screen file with automatic inks
// and Floyd-Steinberg: tarvo-convert import as a whole process, and the screen's own
// steps in process.

#include "convert_process.h"
#include "core/import/conversion_quality.h"
#include "core/import/picture_import.h"
#include "core/screen/scr_file.h"
#include "picture/picture_reader.h"
#include "scratch_folder.h"

#include <QImage>
#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

const Picture& photo()
{
    static const Picture p = quality::photoLike(160, 200);
    return p;
}

void importPhoto(benchmark::State& state, std::vector<std::string> options)
{
    const bench::ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    const std::string png = folder + "/photo.png";
    if (!imageFromPicture(photo()).save(QString::fromStdString(png), "PNG")) {
        state.SkipWithError("cannot write the photograph");
        return;
    }
    std::vector<std::string> args{"import", png,        "--palette",
                                  "auto",   "--dither", "floyd-steinberg"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("-o");
    args.push_back(folder + "/TITLE.SCR");
    bench::runConvert(state, args);
}

// The picture as the whole 160 x 200 screen, pixel for pixel.
void BM_Process_Photo160x200_ToMode0Screen(benchmark::State& state)
{
    importPhoto(state, {"--width", "160", "--height", "200"});
}
BENCHMARK(BM_Process_Photo160x200_ToMode0Screen)->Apply(bench::repeatedWithSpread);

// Fitted with its shape kept: 80 x 200 in the middle of the screen.
void BM_Process_Photo160x200_FittedOnMode0Screen(benchmark::State& state)
{
    importPhoto(state, {});
}
BENCHMARK(BM_Process_Photo160x200_FittedOnMode0Screen)->Apply(bench::repeatedWithSpread);

// The screen's memory and file, written and read, for each mode.
void BM_ScreenFileRoundTrip(benchmark::State& state)
{
    const int mode = int(state.range(0));
    ScreenPens screen(mode);
    for (std::size_t i = 0; i < screen.pens.size(); ++i)
        screen.pens[i] = std::uint8_t((i * 7 + i / 13) % std::size_t(importPenCount(mode)));
    for (auto _ : state) {
        const std::string bytes = scrFileBytes(screen, amsdos::FileName{"TITLE", "SCR"});
        benchmark::DoNotOptimize(readScrFile(bytes, mode));
    }
}
BENCHMARK(BM_ScreenFileRoundTrip)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
