// The sprite editor at every grid scale: a press lands on the cell drawn under it, a
// stroke paints the cells it crosses, the listing says what was painted, the preview
// grows with the grid and nothing of the window overlaps the grid.

#include "support/sprite_editor_window.h"
#include "support/ui_test_support.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QTest>
#include <set>

using namespace tarvo;
using tarvo::test::child;

namespace {

// The middle of a cell, worked out from the scale alone, not from the grid: a grid that
// drew or hit-tested at another pitch paints some other cell.
QPoint middleOf(int row, int column, int mode, int scale)
{
    const int pitchX = 8 * scale;
    const int pitchY = (mode == 0 ? 4 : 8) * scale;
    return {column * pitchX + pitchX / 2, row * pitchY + pitchY / 2};
}

} // namespace

class TestGridScale : public QObject
{
    Q_OBJECT

private slots:
    void cornersAndADiagonalPaintTheirCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("scale");
        for (int mode : {0, 1})
            for (int scale = kGridScaleMin; scale <= kGridScaleMax; ++scale)
                QTest::addRow("mode %d x%d", mode, scale) << mode << scale;
    }

    void cornersAndADiagonalPaintTheirCells()
    {
        QFETCH(int, mode);
        QFETCH(int, scale);
        test::SpriteEditorWindow w;
        w.workspace.applyPreset(24, 24);
        if (mode == 1)
            w.workspace.selectMode(1);
        w.form.setGridScale(scale);
        QCOMPARE(w.form.gridScale(), scale);
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        CellGrid* grid = w.form.grid();
        const int width = w.model().spriteWidth();
        const int height = w.model().spriteHeight();

        std::set<int> painted;
        const auto press = [&](int row, int column) {
            const QPoint at = middleOf(row, column, mode, scale);
            QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, at);
            painted.insert(cellIndex(row, column));
        };
        press(0, 0);
        press(0, width - 1);
        press(height - 1, 0);
        press(height - 1, width - 1);
        // One stroke down the diagonal from (2, 2), through every cell's middle.
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, middleOf(2, 2, mode, scale));
        painted.insert(cellIndex(2, 2));
        for (int k = 3; k <= 8; ++k) {
            test::moveTo(grid, middleOf(k, k, mode, scale), Qt::LeftButton);
            painted.insert(cellIndex(k, k));
        }
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, middleOf(8, 8, mode, scale));

        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                const int i = cellIndex(r, c);
                const Colour expected =
                    painted.count(i) ? EditorModel::kInitialLeft : Sprite::kInitialCell;
                if (w.model().sprite.cell(i) != expected)
                    QFAIL(qPrintable(QStringLiteral("cell %1, %2").arg(r).arg(c)));
            }

        // What is drawn: the painted colour at each painted cell's middle, the old one
        // beside the diagonal.
        const QImage shown = grid->grab().toImage();
        QCOMPARE(shown.size(), grid->size() * shown.devicePixelRatio());
        const auto shownAt = [&](int row, int column) {
            const QPoint at = middleOf(row, column, mode, scale) * shown.devicePixelRatio();
            return shown.pixel(at) & 0xFFFFFF;
        };
        const QRgb paintedColour = toQColor(EditorModel::kInitialLeft).rgb() & 0xFFFFFF;
        for (int i : painted)
            QCOMPARE(shownAt(i / kGridColumns, i % kGridColumns), paintedColour);
        QVERIFY(shownAt(2, 3) != paintedColour);

        // The listing of the same cells set directly, without the grid.
        test::SpriteEditorWindow reference;
        reference.workspace.applyPreset(24, 24);
        if (mode == 1)
            reference.workspace.selectMode(1);
        for (int i : painted)
            reference.workspace.paintCell(i, EditorModel::kInitialLeft);
        w.form.rebuildListing();
        reference.form.rebuildListing();
        QCOMPARE(w.form.listing(), reference.form.listing());

        // The preview shows the whole sprite at the scale, its last pixel included.
        w.click("Command10");
        PictureBox* preview = w.form.preview();
        const int pixelWidth = (mode == 0 ? 4 : 2) * scale;
        const int pixelHeight = 2 * scale;
        const QPoint last(width * pixelWidth - 1, height * pixelHeight - 1);
        QVERIFY(QRect(QPoint(), preview->drawingSize()).contains(last));
        const QColor ink = toQColor(EditorModel::kInitialLeft);
        QCOMPARE(preview->pixel(last.x(), last.y()),
                 qint64(ink.red() | ink.green() << 8 | ink.blue() << 16));
        // Not the cell beside it: one pixel left of the corner cell is another colour.
        QVERIFY(preview->pixel(last.x() - pixelWidth, last.y()) !=
                qint64(ink.red() | ink.green() << 8 | ink.blue() << 16));
    }

    void theWindowHoldsTheScaledGridBesideEverythingElse()
    {
        test::SpriteEditorWindow w;
        const QSize atOne = w.form.size();
        auto* gridFrame = child<QGroupBox>(&w.form, "FrameGrid");
        w.click("Command_ver_codigo_Asm"); // the listing shown, below the grid
        QVERIFY(child(&w.form, "Text_codigoASM")->isVisible());
        for (int mode : {0, 1}) {
            w.workspace.selectMode(mode);
            for (int scale = kGridScaleMin; scale <= kGridScaleMax; ++scale) {
                w.form.setGridScale(scale);
                const QRect gridPlace(w.form.grid()->mapTo(&w.form, QPoint()),
                                      w.form.grid()->size());
                QVERIFY(gridFrame->geometry().contains(gridPlace));
                for (QWidget* c : w.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (c == gridFrame || c->isHidden())
                        continue;
                    QVERIFY2(QRect(QPoint(), w.form.size()).contains(c->geometry()),
                             qPrintable(c->objectName()));
                    QVERIFY2(!c->geometry().intersects(gridFrame->geometry()),
                             qPrintable(c->objectName()));
                }
                // The preview box holds the preview.
                auto* previewFrame = child<QGroupBox>(&w.form, "FrVista");
                QVERIFY(
                    QRect(QPoint(), previewFrame->size()).contains(w.form.preview()->geometry()));
            }
        }
        w.form.setGridScale(1);
        QCOMPARE(w.form.size(), atOne);
    }
};

QTEST_MAIN(TestGridScale)
#include "test_grid_scale.moc"
