// The painted cell grid showing a picture and a tooltip per cell, as the map cells and
// block strips do.

#include "ui/shell/cell_grid.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace tarvo;

namespace {

// A 3 x 2 grid of 12-pixel cells with borders; cell colour grey.
struct Grid
{
    CellGrid grid;
    QImage red{5, 5, QImage::Format_RGB32};
    QImage big{40, 40, QImage::Format_RGB32};
    Grid()
    {
        grid.setLayout({3, 2, 11, 11, 12, 12});
        grid.setColourSource([](int) { return qRgb(128, 128, 128); });
        red.fill(qRgb(255, 0, 0));
        big.fill(qRgb(0, 0, 255));
        grid.setPictureSource([this](int i) -> const QImage* {
            if (i == 4)
                return &red;
            if (i == 0)
                return &big;
            return nullptr;
        });
    }
    QImage shot() { return grid.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class TestCellGrid : public QObject
{
    Q_OBJECT

private slots:
    void aCellShowsItsPictureInsideItsBorderCutAtTheCell()
    {
        Grid g;
        const QImage shot = g.shot();
        const QRect cell4 = g.grid.cellRect(4);
        // The picture starts inside the border, at the cell's top left.
        QCOMPARE(shot.pixel(cell4.topLeft() + QPoint(1, 1)), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(cell4.topLeft() + QPoint(5, 5)), qRgb(255, 0, 0));
        // Beyond the picture the cell keeps its colour, and the border stays.
        QCOMPARE(shot.pixel(cell4.topLeft() + QPoint(6, 6)), qRgb(128, 128, 128));
        QCOMPARE(shot.pixel(cell4.topLeft()), qRgb(0, 0, 0));
        // A cell without a picture shows its colour alone.
        QCOMPARE(shot.pixel(g.grid.cellRect(3).topLeft() + QPoint(2, 2)), qRgb(128, 128, 128));
        // A picture bigger than its cell is cut there: the neighbour keeps its colour.
        const QRect cell1 = g.grid.cellRect(1);
        QCOMPARE(shot.pixel(g.grid.cellRect(0).topLeft() + QPoint(10, 10)), qRgb(0, 0, 255));
        QCOMPARE(shot.pixel(cell1.topLeft() + QPoint(4, 4)), qRgb(128, 128, 128));
        QCOMPARE(shot.pixel(g.grid.cellRect(3).topLeft() + QPoint(4, 4)), qRgb(128, 128, 128));
    }

    void withoutBordersThePictureFillsTheCellFromItsCorner()
    {
        Grid g;
        g.grid.setBorders(false);
        QCOMPARE(g.shot().pixel(g.grid.cellRect(4).topLeft()), qRgb(255, 0, 0));
    }

    void aHiddenCellShowsNoPicture()
    {
        Grid g;
        g.grid.setVisibleRect(1, 2); // cell 4 is in column 1
        const QImage shot = g.shot();
        QVERIFY(shot.pixel(g.grid.cellRect(4).topLeft() + QPoint(3, 3)) != qRgb(255, 0, 0));
    }

    void eachCellHasItsOwnToolTip()
    {
        Grid g;
        g.grid.setToolTipSource(
            [](int i) { return i == 2 ? QString() : QStringLiteral("X%1").arg(i); });
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const auto tipAt = [&g](int cell) {
            const QPoint at = g.grid.cellRect(cell).center();
            QHelpEvent help(QEvent::ToolTip, at, g.grid.mapToGlobal(at));
            QCoreApplication::sendEvent(&g.grid, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(4), QStringLiteral("X4"));
        QCOMPARE(tipAt(1), QStringLiteral("X1"));
        // A cell without a text takes the tip away (Qt hides it after a short delay).
        tipAt(2);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestCellGrid)
#include "test_cell_grid.moc"
