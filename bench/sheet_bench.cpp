// Sprite sets: a 320 x 200 sheet of 16 x 16 cells cut into a bank's 100 sprites, and that
// bank written with its flipped copies and its table of addresses.

#include "core/bank/bank_file.h"
#include "core/bank/bank_listing.h"
#include "core/bank/pen_entry.h"
#include "core/import/sheet_grid.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

const std::vector<int> kInks = {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 25, 11};
const PictureImport kImport{0, {}, InkChoice::of(kInks)};

// Every pixel already one of the inks, as a sheet drawn for the CPC is.
Picture drawnSheet()
{
    Picture sheet{320, 200, {}};
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.pixels.push_back(
                0xFF000000u | kFirmwareColours[std::size_t(kInks[std::size_t((x / 2 + y) % 16)])]);
    return sheet;
}

void BM_CutSheet(benchmark::State& state)
{
    const Picture sheet = drawnSheet();
    const SheetGrid grid{16, 16, 0, 0, true};
    std::size_t sprites = 0;
    for (auto _ : state) {
        const auto cut = cutSheet(sheet, grid, {0, 100, false}, kImport, 100);
        sprites = cut.value->sprites.size();
        benchmark::DoNotOptimize(cut);
    }
    state.counters["sprites"] = double(sprites);
}
BENCHMARK(BM_CutSheet)->Unit(benchmark::kMillisecond);

void BM_BankWithFlipsAndTable(benchmark::State& state)
{
    const auto cut = cutSheet(drawnSheet(), {16, 16, 0, 0, true}, {0, 100, false}, kImport, 100);
    BankFile bank;
    for (const SheetSprite& s : cut.value->sprites)
        bank.entries.push_back(bankEntryOfPens("s", s.pens.width, s.pens.height, s.pens.pens));
    bank.count = bank.declared = int(bank.entries.size());
    std::copy(kInks.begin(), kInks.end(), bank.inks.begin());
    BankListingOptions options;
    options.syntax = Syntax::Pasmo;
    options.withFlips = {Flip::Horizontal, Flip::Vertical};
    options.table = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto text = bankListing(bank, options);
        bytes = text.value->size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_BankWithFlipsAndTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
