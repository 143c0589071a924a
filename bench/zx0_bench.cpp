// ZX0: compressing and decompressing a converted 16 KiB screen, with the sizes; and the
// flat and periodic data a blank or patterned screen is made of.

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

// 16 KiB where thousands of offsets match at once: a blank screen, short periods, flat
// rows, a few values at random; and random bytes, where almost nothing matches.
std::vector<std::uint8_t> pattern(int which)
{
    std::vector<std::uint8_t> data(16384, 0);
    std::uint32_t seed = 1;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        switch (which) {
        case 1: data[i] = std::uint8_t(1 + i % 2); break;
        case 2: data[i] = std::uint8_t(1 + i % 3); break;
        case 3: data[i] = (i / 40) % 2 ? 0x55 : 0; break;
        case 4: data[i] = std::uint8_t("\0\0\0\x0f\xf0"[next() % 5]); break;
        case 5: data[i] = std::uint8_t(next()); break;
        // A blank screen with a few dots.
        case 6: data[i] = next() % 1024 == 0 ? std::uint8_t(0x88) : 0; break;
        default: break;
        }
    }
    return data;
}

const char* const kPatterns[] = {"zeros", "period 2", "period 3", "rows of 40", "five values",
                                 "random", "dots"};

void BM_Zx0CompressPattern(benchmark::State& state)
{
    const std::vector<std::uint8_t> data = pattern(int(state.range(0)));
    std::size_t packed = 0;
    for (auto _ : state) {
        const zx0::Compressed c = zx0::compress(data);
        packed = c.stream.size();
        benchmark::DoNotOptimize(c.stream.data());
    }
    state.SetLabel(kPatterns[state.range(0)]);
    state.counters["zx0_bytes"] = double(packed);
}
BENCHMARK(BM_Zx0CompressPattern)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
