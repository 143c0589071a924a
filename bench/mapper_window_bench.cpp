// The mapper window's hot paths, offscreen: laying out all 119 cell views with a block
// picture in each and painting them, refreshing the map view's 70 thumbnails from their
// screen pictures and painting them, and "Generar Esquema" over 180 screens with every
// picture composed from the block pictures and written.

#include "core/blocks/map_names.h"
#include "core/files/tarvo_config.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "offscreen_main.h"
#include "scratch_folder.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/shell/cell_grid.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tarvo;

namespace {

void writePicture(const std::filesystem::path& path, QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 9 + seed) % 256, (y * 5 + seed) % 256, seed % 256));
    image.save(QString::fromStdString(path.string()), "BMP");
}

// A mapper over a folder of 256 block pictures, 180 screens each with its file and its
// picture, and a scheme naming every screen.
struct MapperFixture
{
    bench::ScratchFolder scratch;
    std::filesystem::path folder = scratch.path();
    MapWorkspace maps{[this] { return folder.string(); }};
    FormMapeador* form = nullptr;

    MapperFixture()
    {
        setMessageHandler([](const QString&, bool) { return false; });
        const auto gif = folder / "gif";
        const auto assembler = folder / "asm";
        std::filesystem::create_directory(gif);
        std::filesystem::create_directory(assembler);
        WorkingFolders folders;
        folders[WorkingFolder::MapaGif] = gif.string() + "/";
        folders[WorkingFolder::MapaAsm] = assembler.string() + "/";
        std::ofstream(folder / std::string(kConfigFileName), std::ios::binary)
            << configText(folders);
        for (int n = 0; n < kMapNumberCount; ++n)
            writePicture(gif / blockPictureName(n), {28, 28}, n);
        std::string scheme;
        for (int s = 0; s < kSchemeCells; ++s) {
            MapScreen screen;
            for (int k = 0; k < kCellViews; ++k)
                screen.cells[std::size_t(k)] = std::int16_t((s * 31 + k * 7) % 256);
            std::ofstream(assembler / screenDataName(s), std::ios::binary)
                << screenFileText(s, screen, {17, 7});
            writePicture(gif / screenPictureName(s), {252, 140}, s);
            scheme += (s ? "," : "") + std::to_string(s);
        }
        std::ofstream(assembler / std::string(kSchemeFileName), std::ios::binary)
            << scheme << "\r\n";
        form = new FormMapeador(&maps);
        form->load();
        form->show();
        QApplication::processEvents();
    }
    ~MapperFixture()
    {
        delete form;
        setMessageHandler({});
    }
    QLineEdit* field(const char* name) const
    {
        return form->findChild<QLineEdit*>(QLatin1String(name));
    }
};

// A new size lays out the views afresh; each run ends at 17 × 7, all 119 views shown
// with the picture of the block each holds, and paints them.
void BM_LayOut119Views(benchmark::State& state)
{
    MapperFixture f;
    f.form->loadScreen(); // 141 values: every view holds a block
    CellGrid* cells = f.form->cellGrid();
    QImage target(QSize(17 * 30, 7 * 30), QImage::Format_RGB32);
    for (auto _ : state) {
        f.field("TextAltoPantalla")->setText(QStringLiteral("5"));
        f.field("TextAnchoPantalla")->setText(QStringLiteral("9"));
        f.field("TextAltoPantalla")->setText(QStringLiteral("7"));
        f.field("TextAnchoPantalla")->setText(QStringLiteral("17"));
        cells->render(&target);
        benchmark::ClobberMemory();
    }
    if (!f.form->cellViewShown(118))
        state.SkipWithError("the layout does not show 119 views");
}
BENCHMARK(BM_LayOut119Views)->Unit(benchmark::kMillisecond);

// Moving the map view reads the 70 screen pictures it shows, stretches each over its
// thumbnail, and paints them.
void BM_MapViewRefresh70Thumbnails(benchmark::State& state)
{
    MapperFixture f;
    f.form->toggleMapView();
    QScrollBar* across = f.form->findChild<QScrollBar*>(QStringLiteral("HScroll2"));
    CellGrid* thumbnails = f.form->thumbnailGrid();
    QImage target(thumbnails->size(), QImage::Format_RGB32);
    int offset = 0;
    for (auto _ : state) {
        offset = 1 - offset;
        across->setValue(offset);
        thumbnails->render(&target);
        benchmark::ClobberMemory();
    }
    for (int t = 0; t < 70; ++t)
        if (!f.form->thumbnailShown(t))
            state.SkipWithError("a thumbnail is hidden");
}
BENCHMARK(BM_MapViewRefresh70Thumbnails)->Unit(benchmark::kMillisecond);

// "Generar Esquema" as the window runs it: the scheme file, then each of the 180 screens
// read and its picture composed from the block pictures, encoded and written.
void BM_GenerarEsquema180ScreensInTheWindow(benchmark::State& state)
{
    MapperFixture f;
    for (auto _ : state)
        if (!f.form->generateScheme())
            state.SkipWithError("Generar Esquema failed");
}
BENCHMARK(BM_GenerarEsquema180ScreensInTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runOffscreen(argc, argv);
}
