// The picture import's searches and transfers over a 70 x 40 picture: one of few colours,
// as a drawn sprite has, and one whose 2800 pixels are all different, as a photo has.

#include "core/import/asic_export.h"
#include "core/import/colour_map.h"
#include "core/import/colour_search.h"
#include "core/import/nearest_colour.h"
#include "core/import/sprite_transfer.h"
#include "picture/picture_reader.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <random>

using namespace tarvo;

namespace {

// kind 0: 12 colours in stripes; kind 1: every pixel its own colour.
Picture workingPicture(int kind)
{
    Picture p{70, 40, {}};
    // A fixed seed, so that the picture of kind 1 is the same in every run and figures can be
    // compared.
    std::mt19937 random(3);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 70; ++x) {
            // Stripes are 6 pixels wide and move on by one colour every 10 rows. The + 1 keeps the
            // index within 1 to 12, leaving out entry 0: at x = 69, y = 39 it is (11 + 3) % 12 + 1
            // = 3. The random colours keep their low 24 bits only.
            const Colour c = kind == 0 ? kFirmwareColours[std::size_t((x / 6 + y / 10) % 12 + 1)]
                                       : Colour(random() & 0x00FFFFFF);
            // Sets the top byte, the alpha, so every pixel is opaque. Pixels are appended row by
            // row, which the order of the two loops must keep.
            p.pixels.push_back(0xFF000000u | c);
        }
    }
    return p;
}

const char* kindName(std::int64_t kind)
{
    return kind == 0 ? "few colours" : "2800 colours";
}

// The size of the whole working picture. It must change together with the 70 and 40 in
// workingPicture.
const TransferSize kWhole = *TransferSize::of(70, 40);

// Argument: the kind of picture. The picture and the pens are made once, while the pixel source is
// made anew in each iteration and counts in the figure.
void BM_TransferNearestAllPens(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    const PenTable pens;
    for (auto _ : state)
        benchmark::DoNotOptimize(transferNearestAllPens(pixelSource(p), pens, kWhole));
    state.SetLabel(kindName(state.range(0)));
}
BENCHMARK(BM_TransferNearestAllPens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arguments: the kind of picture, then the mode handed to the transfer, both shown in the label.
void BM_TransferNearestKeepingReserved(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    const PenTable pens;
    const int mode = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            transferNearestKeepingReserved(pixelSource(p), pens, mode, kWhole));
    state.SetLabel(std::string(kindName(state.range(0))) + ", mode " + std::to_string(mode));
}
BENCHMARK(BM_TransferNearestKeepingReserved)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_TransferByColourMap(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    ColourMap map;
    // The map is filled before the loop, so the figure is that of the transfer alone; the searches
    // have their own benchmark below.
    map.searchSquare(pixelSource(p));
    const PenTable pens;
    for (auto _ : state)
        benchmark::DoNotOptimize(transferByColourMap(pixelSource(p), map, pens, kWhole));
    state.SetLabel(kindName(state.range(0)));
}
BENCHMARK(BM_TransferByColourMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SearchColours(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    for (auto _ : state) {
        // New pens and a new map in each iteration, so that the result is applied to the starting
        // tables and not to those the last iteration changed. Making them is part of the figure.
        PenTable pens;
        ColourMap map;
        // One search serves both tables: its result goes first into the pens, then into the map.
        const ColourSearchResult r = searchColours(pixelSource(p));
        applyColourSearch(r, pens);
        applyColourSearch(r, map);
        benchmark::DoNotOptimize(pens);
    }
    state.SetLabel(kindName(state.range(0)));
}
BENCHMARK(BM_SearchColours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arguments: the kind of picture, then 1 for the 16 x 16 square search or 0 for the row search.
// Each iteration fills a new map.
void BM_PaletteSearches(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    const bool square = state.range(1) != 0;
    for (auto _ : state) {
        ColourMap map;
        if (square)
            map.searchSquare(pixelSource(p));
        else
            map.searchRow(pixelSource(p));
        benchmark::DoNotOptimize(map);
    }
    state.SetLabel(std::string(kindName(state.range(0))) + (square ? ", 16 x 16" : ", row"));
}
BENCHMARK(BM_PaletteSearches)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ExportToAsic(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    ColourMap map;
    map.searchSquare(pixelSource(p));
    // Kept through all iterations, so from the second one on the export goes over an editor that
    // already holds the same colours.
    AsicEditorModel editor(0x00C0C0C0);
    for (auto _ : state) {
        applyAsicExport(exportToAsic(pixelSource(p), map), editor);
        benchmark::DoNotOptimize(editor);
    }
    state.SetLabel(kindName(state.range(0)));
}
BENCHMARK(BM_ExportToAsic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Ciede2000(benchmark::State& state)
{
    // Both colours are turned into Lab before the loop, so the figure is for the difference
    // formula without the conversion.
    const Lab a = labFromColour(0x00123456);
    const Lab b = labFromColour(0x00F4F484);
    for (auto _ : state)
        benchmark::DoNotOptimize(ciede2000(a, b));
}
BENCHMARK(BM_Ciede2000);

void BM_ReadPicture(benchmark::State& state)
{
    const Picture p = workingPicture(int(state.range(0)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is made in memory and only once, so neither the encoding nor any file access is in
    // the figure. The buffer has to be open for writing before the save.
    imageFromPicture(p).save(&buffer, "PNG");
    const std::string file = bytes.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(readPictureBytes(file));
    state.SetLabel(std::string("70 x 40 PNG, ") + kindName(state.range(0)));
}
BENCHMARK(BM_ReadPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
