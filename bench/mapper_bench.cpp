// The mapper's whole-map commands: "Generar Esquema" over a scheme of 180 screens (the
// scheme file, 180 screens read in turn, each screen picture composed and written), and
// "Generar Fichero Mapas para ASM" over a map of 256 screens, blocks and sub-blocks, in
// the program and through tarvo-convert collect-map as a whole process.

#include "block_sources.h"
#include "convert_process.h"
#include "core/blocks/map_names.h"
#include "core/mapper/map_collection.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/scheme_generation.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/screen_picture.h"
#include "offscreen_main.h"
#include "scratch_folder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tarvo;

namespace {

// A map folder holding screens, blocks and sub-blocks 0 to 255: every screen 9 x 5,
// every sub-block an 8 x 16 sprite.
struct WholeMap
{
    bench::ScratchFolder folder;
    MapFolderPaths paths{MapFolders{folder.path().string() + "/gif/", folder.path().string() + "/"},
                         {}};

    WholeMap()
    {
        std::filesystem::create_directory(folder.path() / "gif");
        bench::writeBlockSources(folder.path());
        for (int n = 0; n < kMapNumberCount; ++n) {
            MapScreen screen;
            for (int k = 0; k < kPictureCells; ++k)
                screen.cells[std::size_t(k)] = std::int16_t((n * 31 + k * 7) % 256);
            std::ofstream(folder.path() / screenDataName(n), std::ios::binary)
                << screenFileText(n, screen, {9, 5});
        }
    }
};

// Every place of the 20 x 9 scheme holds a screen, 0 to 179.
MapScheme fullScheme()
{
    MapScheme scheme;
    for (int i = 0; i < kSchemeCells; ++i)
        scheme.cells[std::size_t(i)] = std::to_string(i);
    return scheme;
}

// The block pictures as the window keeps them once loaded: 28 x 28 each.
const std::array<QImage, kMapNumberCount>& blockPictures()
{
    static const std::array<QImage, kMapNumberCount> pictures = [] {
        std::array<QImage, kMapNumberCount> all;
        for (int n = 0; n < kMapNumberCount; ++n) {
            QImage image(kBlockPicturePixels, kBlockPicturePixels, QImage::Format_RGB32);
            for (int y = 0; y < kBlockPicturePixels; ++y)
                for (int x = 0; x < kBlockPicturePixels; ++x)
                    image.setPixel(x, y, qRgb((n * 9 + x * 5) & 255, (y * 9) & 255, n & 255));
            all[std::size_t(n)] = image;
        }
        return all;
    }();
    return pictures;
}

// The screen picture as the window makes it: 45 block pictures unscaled, BMP bytes.
std::optional<std::string> paintScreen(int, const MapScreen& cells)
{
    QImage image(kScreenPictureWidth, kScreenPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        for (int k = 0; k < kPictureCells; ++k) {
            const int block = cells.cells[std::size_t(k)];
            if (block < 0 || block >= kMapNumberCount)
                continue;
            const PixelRect tile = screenPictureTile(k);
            p.drawImage(QPoint(tile.x, tile.y), blockPictures()[std::size_t(block)]);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return std::nullopt;
    return bytes.toStdString();
}

void BM_GenerarEsquema180Screens(benchmark::State& state)
{
    const WholeMap map;
    const MapScheme scheme = fullScheme();
    for (auto _ : state) {
        // From a screen the scheme does not name, so that every screen is read.
        const SchemeGeneration run =
            generarEsquema(map.paths, scheme, 255, MapScreen{}, paintScreen);
        if (!run.result.ok() || run.picturesWritten != kSchemeCells) {
            state.SkipWithError("the generation failed");
            return;
        }
    }
}
BENCHMARK(BM_GenerarEsquema180Screens)->Unit(benchmark::kMillisecond);

// The same with the pictures ready made: the reads and the 181 writes alone.
void BM_GenerarEsquema180ScreensCoreOnly(benchmark::State& state)
{
    const WholeMap map;
    const MapScheme scheme = fullScheme();
    const std::string picture = *paintScreen(0, MapScreen{});
    const ComposeScreenPicture ready = [&picture](int, const MapScreen&) {
        return std::optional<std::string>(picture);
    };
    for (auto _ : state) {
        const SchemeGeneration run = generarEsquema(map.paths, scheme, 255, MapScreen{}, ready);
        if (!run.result.ok()) {
            state.SkipWithError("the generation failed");
            return;
        }
    }
}
BENCHMARK(BM_GenerarEsquema180ScreensCoreOnly)->Unit(benchmark::kMillisecond);

// "Generar Fichero Mapas para ASM": reading 768 sources and writing the three files.
void BM_MapCollection(benchmark::State& state)
{
    const WholeMap map;
    for (auto _ : state) {
        if (!writeMapCollection(map.paths).ok()) {
            state.SkipWithError("the collection failed");
            return;
        }
    }
}
BENCHMARK(BM_MapCollection)->Unit(benchmark::kMillisecond);

// The same without the writes, which a file system's flush can dominate.
void BM_MapCollectionText(benchmark::State& state)
{
    const WholeMap map;
    for (auto _ : state) {
        std::string screens = collectedScreensText(screenFilesIn(map.paths));
        std::string blocks = mapBlocksText(blockFilesIn(map.paths));
        std::string subs = mapSubBlocksText(subBlockFilesIn(map.paths));
        benchmark::DoNotOptimize(screens.data());
        benchmark::DoNotOptimize(blocks.data());
        benchmark::DoNotOptimize(subs.data());
    }
}
BENCHMARK(BM_MapCollectionText)->Unit(benchmark::kMillisecond);

void BM_ConvertCollectMapProcess(benchmark::State& state)
{
    const WholeMap map;
    tarvo::bench::runConvert(state, {"collect-map", map.folder.path().string()});
}
BENCHMARK(BM_ConvertCollectMapProcess)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tarvo::bench::runOffscreen(argc, argv);
}
