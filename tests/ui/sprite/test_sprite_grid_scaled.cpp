// The sprite grid on a screen of scale factor 2, at every grid scale: a press is
// hit-tested where it really is, half pixels included, as the window system delivers it.

#include "support/ui_test_support.h"
#include "ui/shell/cell_grid.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

// QTest's own way into the window system, with a position that keeps its fractions.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

using namespace tarvo;

class TestSpriteGridScaled : public QObject
{
    Q_OBJECT

private slots:
    void lastDevicePixelOfACellPaintsThatCell_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("scale");
        for (int mode : {0, 1})
            for (int scale = kGridScaleMin; scale <= kGridScaleMax; ++scale)
                QTest::addRow("mode %d x%d", mode, scale) << mode << scale;
    }

    void lastDevicePixelOfACellPaintsThatCell()
    {
        QFETCH(int, mode);
        QFETCH(int, scale);
        {
            Workspace workspace;
            FormTarvo form(&workspace);
            form.load();
            if (mode == 1)
                workspace.selectMode(1);
            form.setGridScale(scale);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QWindow* window = form.windowHandle();
            QCOMPARE(window->devicePixelRatio(), 2.0);
            CellGrid* grid = form.grid();
            static int time = 0;
            // The last device pixel of cell (1, 2): half a pixel before the next cell's
            // column and row; rounded, it would stand in cell (2, 3).
            const int cell = cellIndex(1, 2);
            const QRect r = grid->cellRect(cell);
            const QPointF inGrid(r.left() + grid->layout().pitchX - 0.5,
                                 r.top() + grid->layout().pitchY - 0.5);
            QCOMPARE(grid->cellAt(inGrid), cell);
            const QPointF local = grid->mapTo(&form, inGrid);
            const QPointF global = form.mapToGlobal(local);
            time += 1000;
            qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, time);
            qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, time + 10);
            QCoreApplication::processEvents();
            QCOMPARE(workspace.model().sprite.cell(cell), EditorModel::kInitialLeft);
            QCOMPARE(workspace.model().sprite.cell(cellIndex(2, 3)), Sprite::kInitialCell);
            QCOMPARE(workspace.model().sprite.cell(cellIndex(1, 3)), Sprite::kInitialCell);
            QCOMPARE(workspace.model().sprite.cell(cellIndex(2, 2)), Sprite::kInitialCell);
        }
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSpriteGridScaled test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_sprite_grid_scaled.moc"
