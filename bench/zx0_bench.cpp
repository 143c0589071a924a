// ZX0: compressing and decompressing a converted 16 KiB screen, with the sizes.

#include "../tests/core/zx0/cpc_samples.h"
#include "core/zx0/zx0.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

const std::vector<std::uint8_t>& screen(int which)
{
    static const std::vector<std::uint8_t> photo = samples::photoScreen();
    static const std::vector<std::uint8_t> art = samples::artScreen();
    return which == 0 ? photo : art;
}

void label(benchmark::State& state, int which, std::size_t packed)
{
    state.SetLabel(which == 0 ? "photo" : "art");
    state.counters["bytes"] = double(screen(which).size());
    state.counters["zx0_bytes"] = double(packed);
}

// Argument: 0 the converted photo, 1 the pixel art.
void BM_Zx0Compress(benchmark::State& state)
{
    const int which = int(state.range(0));
    std::size_t packed = 0;
    for (auto _ : state) {
        const zx0::Compressed c = zx0::compress(screen(which));
        packed = c.stream.size();
        benchmark::DoNotOptimize(c.stream.data());
    }
    label(state, which, packed);
}
BENCHMARK(BM_Zx0Compress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Zx0Decompress(benchmark::State& state)
{
    const int which = int(state.range(0));
    const zx0::Compressed c = zx0::compress(screen(which));
    for (auto _ : state) {
        const auto d = zx0::decompress(c.stream);
        benchmark::DoNotOptimize(d.value->data.data());
    }
    label(state, which, c.stream.size());
}
BENCHMARK(BM_Zx0Decompress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
