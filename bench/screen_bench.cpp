// The screen's own steps in process: its memory and file written and read back. The
// photograph made into a screen file as a whole process is with the other photographs.

#include "core/import/picture_import.h"
#include "core/screen/scr_file.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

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
