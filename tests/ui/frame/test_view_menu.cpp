// The "Ver" menu of the frame: the grid scale from its choices, from Ctrl++ and Ctrl+-,
// and from Ctrl and the wheel over the grid; the editor and the zoom follow it, their
// windows grow and shrink with it inside the area, and the next run starts with it.

#include "support/frame_in_folder.h"
#include "support/test_settings.h"
#include "support/ui_test_support.h"
#include "ui/frame/view_menu.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/child_window.h"
#include "ui/sprite/form_zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

using namespace tarvo;
using tarvo::test::child;

namespace {

int editorPitch(const test::FrameInFolder& f)
{
    return f.editor->grid()->layout().pitchX;
}

QAction* choice(const test::FrameInFolder& f, int scale)
{
    return f.frame.findChild<QAction*>(QStringLiteral("Escala%1").arg(scale));
}

void wheel(QWidget* over, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
}

} // namespace

class TestViewMenu : public QObject
{
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    void init() { test::TestSettings::clear(); }

    void theMenuStandsAfterEditionWithTheFourScales()
    {
        test::FrameInFolder f;
        const QList<QAction*> bar = f.frame.menuBar()->actions();
        const qsizetype edit = bar.indexOf(f.frame.findChild<QMenu*>("Edicion")->menuAction());
        QVERIFY(edit >= 0 && edit + 1 < bar.size());
        QCOMPARE(bar.at(edit + 1)->text(), QStringLiteral("Ver"));
        QCOMPARE(bar.at(edit + 1)->objectName(), QStringLiteral("Ver"));
        for (int s = kGridScaleMin; s <= kGridScaleMax; ++s) {
            QVERIFY(choice(f, s));
            QCOMPARE(choice(f, s)->text(), QStringLiteral("×%1").arg(s));
            QVERIFY(choice(f, s)->isCheckable());
            QCOMPARE(choice(f, s)->isChecked(), s == 1);
        }
        QCOMPARE(editorPitch(f), 8);
    }

    void eachWayChangesTheScaleWithinItsBounds()
    {
        test::FrameInFolder f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        CellGrid* grid = f.editor->grid();
        grid->setFocus();
        choice(f, 3)->trigger();
        QCOMPARE(editorPitch(f), 24);
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 32);
        QVERIFY(choice(f, 4)->isChecked());
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier); // no ×5
        QCOMPARE(editorPitch(f), 32);
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 24);
        QVERIFY(choice(f, 3)->isChecked());

        wheel(grid, -120, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 16);
        wheel(grid, 120, Qt::NoModifier); // the wheel alone scales nothing
        QCOMPARE(editorPitch(f), 16);
        // A fine wheel scales once its turns make a notch.
        wheel(grid, 60, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 16);
        wheel(grid, 60, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 24);
        for (int k = 0; k < 4; ++k)
            QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editorPitch(f), 8);
        QVERIFY(choice(f, 1)->isChecked());
    }

    void theWindowsGrowInsideTheAreaAndShrinkBack()
    {
        test::FrameInFolder f;
        f.frame.resize(1920, 1200);
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        QMdiSubWindow* editor = f.frame.spriteEditorWindow();
        f.editor->findChild<QAbstractButton*>("CommandZoom")->click();
        test::pressCell(f.editor->grid(), cellIndex(0, 0));
        test::release(f.editor->grid(), cellIndex(0, 0));
        FormZoom* zoom = f.frame.zoom(false);
        QVERIFY(zoom);
        QMdiSubWindow* zoomWindow = childWindowOf(zoom);
        const QSize editorAtOne = editor->size();
        const QSize zoomAtOne = zoomWindow->size();
        const QRect room(QPoint(), f.frame.area()->viewport()->size());

        choice(f, 2)->trigger();
        QCOMPARE(zoom->grid()->layout().pitchX, 32);
        QVERIFY(editor->width() > editorAtOne.width());
        QVERIFY(editor->height() > editorAtOne.height());
        // The whole editor shows: its content is not cut by its own window.
        QVERIFY(editor->widget()->size() == f.editor->size());
        QVERIFY(editor->contentsRect().width() >= f.editor->width());
        QVERIFY(room.contains(editor->geometry()));
        QVERIFY(zoomWindow->width() > zoomAtOne.width());
        QVERIFY(zoomWindow->width() >= zoom->width());
        // The zoom's second cell of its second row, where a ×2 zoom draws it.
        QTest::mousePress(zoom->grid(), Qt::LeftButton, Qt::NoModifier, QPoint(32 + 16, 16 + 8));
        QTest::mouseRelease(zoom->grid(), Qt::LeftButton, Qt::NoModifier, QPoint(32 + 16, 16 + 8));
        const int painted = cellIndex(zoom->rowOffset() + 1, zoom->columnOffset() + 1);
        QCOMPARE(f.ws->model().sprite.cell(painted), EditorModel::kInitialLeft);
        QCOMPARE(f.ws->model().sprite.cell(painted + 1), Sprite::kInitialCell);
        // Ctrl and the wheel over the zoom scale it too.
        wheel(zoom->grid(), 120, Qt::ControlModifier);
        QCOMPARE(zoom->grid()->layout().pitchX, 48);
        QCOMPARE(editorPitch(f), 24);

        // Too large for the area: it stands at the top left, and the area scrolls to the rest.
        choice(f, 4)->trigger();
        QCOMPARE(editor->pos(), QPoint(0, 0));
        QVERIFY(f.editor->width() > room.width());
        QTRY_VERIFY(f.frame.area()->horizontalScrollBar()->isVisible());

        choice(f, 1)->trigger();
        QCOMPARE(editor->size(), editorAtOne);
        QCOMPARE(zoomWindow->size(), zoomAtOne);
    }

    void theScaleIsRememberedOutsideTheConfiguration()
    {
        QByteArray configBefore;
        {
            test::FrameInFolder f;
            configBefore = test::readAll(f.path(QStringLiteral("tarvo.cfg")));
            choice(f, 3)->trigger();
            QCOMPARE(test::readAll(f.path(QStringLiteral("tarvo.cfg"))), configBefore);
        }
        QCOMPARE(QSettings().value(QLatin1String(ViewMenu::kSettingsKey)).toInt(), 3);
        {
            test::FrameInFolder f;
            QCOMPARE(editorPitch(f), 24);
            QVERIFY(choice(f, 3)->isChecked());
        }
        // A value no scale has, written by hand, starts at the nearest one.
        QSettings().setValue(QLatin1String(ViewMenu::kSettingsKey), 9);
        test::FrameInFolder f;
        QCOMPARE(editorPitch(f), 32);
    }
};

QTEST_MAIN(TestViewMenu)

#include "test_view_menu.moc"
