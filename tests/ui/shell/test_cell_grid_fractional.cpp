// A cell grid on a screen of scale factor 1.5, where a logical pixel is no whole number
// of device pixels: every device pixel shows the colour of the cell a press on it hits,
// at every grid scale.

#include "ui/shell/cell_grid.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

using namespace tarvo;

class TestCellGridFractional : public QObject
{
    Q_OBJECT

private slots:
    void eachDevicePixelShowsTheCellItHits_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("borders");
        for (int scale = kGridScaleMin; scale <= kGridScaleMax; ++scale)
            for (bool borders : {false, true})
                QTest::addRow("x%d%s", scale, borders ? " borders" : "") << scale << borders;
    }

    void eachDevicePixelShowsTheCellItHits()
    {
        QFETCH(int, scale);
        QFETCH(bool, borders);
        CellGrid grid;
        // Mode 0 proportions, a checkerboard: a pixel of the wrong cell shows the other colour.
        grid.setLayout({7, 5, 8 * scale, 4 * scale, 8 * scale + 1, 4 * scale + 1});
        grid.setBorders(borders);
        const QRgb colours[2] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
        grid.setColourSource([&](int i) { return colours[(i % 7 + i / 7) % 2]; });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const qreal ratio = grid.windowHandle()->devicePixelRatio();
        QCOMPARE(ratio, 1.5);
        const QImage shown = grid.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPointF at(x / ratio, y / ratio);
                const int cell = grid.cellAt(at);
                const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
                if (borders) {
                    // A border is one logical pixel at each side of a cell.
                    const int lx = int(at.x()) % grid.layout().pitchX;
                    const int ly = int(at.y()) % grid.layout().pitchY;
                    if (lx == 0 || ly == 0 || int(at.x()) == grid.width() - 1 ||
                        int(at.y()) == grid.height() - 1) {
                        if (pixel != 0)
                            QFAIL(qPrintable(QStringLiteral("no border at %1, %2").arg(x).arg(y)));
                        continue;
                    }
                }
                if (cell < 0 || pixel != (colours[(cell % 7 + cell / 7) % 2] & 0xFFFFFF))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 is not cell %3's")
                                         .arg(x)
                                         .arg(y)
                                         .arg(cell)));
            }
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestCellGridFractional test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_cell_grid_fractional.moc"
