// The encoders and readers of the sprite formats, and tarvo-convert as a whole process.

#include "convert_process.h"
#include "core/encoding/hex_file.h"
#include "core/encoding/listing.h"
#include "core/encoding/sprite_file.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace tarvo;

namespace {

// The editor after start-up with a full 70 x 40 sprite using every pen and the mask.
EditorModel fullSprite(int mode)
{
    EditorModel m;
    // The size is set while mode 0 is selected and any other mode is chosen after it. The cells
    // come last, so they are set in the final mode and size.
    m.sprite.selectMode(0);
    m.sprite.size().setHeightScroll(SpriteSize::kMaxHeight);
    m.sprite.size().setWidthScroll(SpriteSize::kMaxWidth);
    if (mode != 0)
        m.sprite.selectMode(mode);
    // Steps of 7 along the cells, plus one more for each row of the grid, spread the table's
    // entries over the sprite: cells 0, 1 and 2 take entries 0, 7 and 14, wrapped at kCount.
    for (int i = 0; i < kGridCells; ++i)
        m.sprite.setCell(i, m.pens.colour((i * 7 + i / kGridColumns) % PenTable::kCount));
    return m;
}

// Arguments: the mode, then 1 for masks or 0 for none. Mode 0 and mode 1 have separate generators,
// and the sprite is built once outside the loop, so only the text is timed.
void BM_ListingFullSprite(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const bool mask = state.range(1) != 0;
    const EditorModel m = fullSprite(mode);
    for (auto _ : state) {
        std::string text =
            mode == 0 ? GeneraHex_a_pantalla(m, mask) : GeneraHex_a_pantalla_modo1(m, mask);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(std::string("mode ") + std::to_string(mode) + (mask ? ", masks" : ""));
}
BENCHMARK(BM_ListingFullSprite)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_HexFileFullSprite(benchmark::State& state)
{
    const EditorModel m = fullSprite(0);
    for (auto _ : state) {
        std::string text = GeneraHex(m);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_HexFileFullSprite)->Unit(benchmark::kMicrosecond);

void BM_GuardaSpriteFullSprite(benchmark::State& state)
{
    const EditorModel m = fullSprite(0);
    for (auto _ : state) {
        auto bytes = GuardaSprite(m);
        benchmark::DoNotOptimize(bytes.value->data());
    }
}
BENCHMARK(BM_GuardaSpriteFullSprite)->Unit(benchmark::kMicrosecond);

// Reading a full sprite file: from text (parse and put into the editor), and from disk.
void BM_ReadSpriteFileText(benchmark::State& state)
{
    // The text comes from GuardaSprite, so the reader is measured on what the program itself
    // writes.
    const std::string text = *GuardaSprite(fullSprite(0)).value;
    // One editor serves all iterations. It already holds the same full sprite, so the first
    // iteration does not start from a smaller one.
    EditorModel m = fullSprite(0);
    for (auto _ : state) {
        const auto parsed = parseSpriteFile(text);
        applySpriteFile(*parsed.value, m);
        benchmark::DoNotOptimize(m.sprite.cells().data());
    }
    // Gives the result as bytes per second too: the length of the text times the number of
    // iterations.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadSpriteFileText)->Unit(benchmark::kMicrosecond);

struct TempFile
{
    // Must stay declared before path: members are initialised in this order, and path is built
    // from the folder's own.
    bench::ScratchFolder folder;
    std::string path = (folder.path() / "full.spt").string();
    // The stream is a temporary, closed at the end of the statement, so the bytes have been handed
    // to the system before a benchmark opens the file.
    explicit TempFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

// Unlike the reading from text, this includes opening and reading the file in every iteration.
void BM_CargaSpriteFromDisk(benchmark::State& state)
{
    const TempFile file(*GuardaSprite(fullSprite(0)).value);
    EditorModel m = fullSprite(0);
    for (auto _ : state) {
        const auto loaded = CargaSprite(file.path, m);
        benchmark::DoNotOptimize(loaded.ok());
    }
}
BENCHMARK(BM_CargaSpriteFromDisk)->Unit(benchmark::kMicrosecond);

void BM_ConvertListingProcess(benchmark::State& state)
{
    const TempFile file(*GuardaSprite(fullSprite(0)).value);
    // The listing goes into the same scratch folder as its source, and each run writes it again.
    const std::string out = (file.folder.path() / "listing.txt").string();
    tarvo::bench::runConvert(state, {"listing", file.path, "--mask", "-o", out});
}
BENCHMARK(BM_ConvertListingProcess)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
