// Start-up and the sprite editor's hot paths, offscreen.

#include "offscreen_main.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/cell_grid.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        FormTarvoMdi frame;
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.spriteEditor());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

struct EditorFixture
{
    Workspace workspace;
    FormTarvo form{&workspace};
    EditorFixture()
    {
        form.load();
        form.show();
        QApplication::processEvents();
    }
};

void BM_GridFullRepaint(benchmark::State& state)
{
    EditorFixture f;
    CellGrid* grid = f.form.grid();
    QImage target(grid->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        grid->render(&target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_Drag70Cells(benchmark::State& state)
{
    EditorFixture f;
    CellGrid* grid = f.form.grid();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 40;
        sendMouse(grid, QEvent::MouseButtonPress, grid->cellRect(cellIndex(row, 0)).center(),
                  Qt::LeftButton, Qt::LeftButton);
        for (int c = 1; c < 70; ++c)
            sendMouse(grid, QEvent::MouseMove, grid->cellRect(cellIndex(row, c)).center(),
                      Qt::NoButton, Qt::LeftButton);
        sendMouse(grid, QEvent::MouseButtonRelease, grid->cellRect(cellIndex(row, 69)).center(),
                  Qt::LeftButton, Qt::NoButton);
        // Alternate colours so every stroke really changes cells.
        f.workspace.setLeftColour(f.workspace.model().left ^ 0x00FFFFFF);
    }
}
BENCHMARK(BM_Drag70Cells)->Unit(benchmark::kMicrosecond);

void BM_ModeSwitch(benchmark::State& state)
{
    EditorFixture f;
    int mode = 0;
    for (auto _ : state) {
        mode ^= 1;
        f.workspace.selectMode(mode);
    }
}
BENCHMARK(BM_ModeSwitch)->Unit(benchmark::kMicrosecond);

void BM_MirrorLeftRight(benchmark::State& state)
{
    EditorFixture f;
    for (int i = 0; i < kGridCells; i += 3)
        f.workspace.paintCell(i, 0x00FFFFFF);
    for (auto _ : state)
        f.workspace.mirrorLeftRight();
}
BENCHMARK(BM_MirrorLeftRight)->Unit(benchmark::kMicrosecond);

// A stroke of long diagonal moves: every move walks all the cells it crosses.
void BM_DragDiagonals(benchmark::State& state)
{
    EditorFixture f;
    CellGrid* grid = f.form.grid();
    const QPoint corners[] = {grid->cellRect(0).center(), grid->cellRect(2799).center(),
                              grid->cellRect(69).center(),
                              grid->cellRect(cellIndex(39, 0)).center()};
    for (auto _ : state) {
        sendMouse(grid, QEvent::MouseButtonPress, corners[0], Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : corners)
            sendMouse(grid, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        sendMouse(grid, QEvent::MouseButtonRelease, corners[3], Qt::LeftButton, Qt::NoButton);
        f.workspace.setLeftColour(f.workspace.model().left ^ 0x00FFFFFF);
    }
}
BENCHMARK(BM_DragDiagonals)->Unit(benchmark::kMicrosecond);

// The fill tool over the whole grid, one undo step each time.
void BM_FillWholeGrid(benchmark::State& state)
{
    EditorFixture f;
    Colour colour = 0x00FFFFFF;
    for (auto _ : state) {
        colour ^= 0x00FFFFFF;
        f.workspace.fill(cellIndex(20, 35), colour);
    }
}
BENCHMARK(BM_FillWholeGrid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return tarvo::bench::runOffscreen(argc, argv);
}
