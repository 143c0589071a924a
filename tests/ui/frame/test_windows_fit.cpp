// Where windows open in the frame: inside what a laptop screen leaves of the frame's area,
// and at their own places where the area is large enough.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/files/chooser_service.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/child_window.h"
#include "ui/sprite/form_tarvo.h"
#include "ui/sprite/form_zoom.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace tarvo;
using tarvo::test::child;

namespace {

// A maximised frame on a 1366 x 768 screen, under a title bar and a panel.
constexpr QSize kLaptopFrame{1366, 768 - 30 - 32};
// Large enough for the own places in the table, of which the lowest starts at y 576, and for the
// zoom to stand right of the editor.
constexpr QSize kLargeFrame{1920, 1200};

// A row of the table below. The tests size the frame first, then call open, then look the window
// up by name, so open has to leave its window showing when it returns.
struct Opener
{
    // Also the name of the test row and the text of a failed check.
    const char* window; // the content's object name
    std::function<void(test::FrameInFolder&)> open;
    // Where it stands when the area has room; none for a window the area places, or the
    // zoom, which opens beside the editor.
    QPoint ownPlace;
};

// The entry must be the object name of an action in the frame. Triggering the same entry again can
// hide the window, as "Paleta(1)" does further down.
void menu(test::FrameInFolder& f, const char* entry)
{
    f.frame.findChild<QAction*>(QLatin1String(entry))->trigger();
}
// Sends real mouse events to the middle of the button, so a disabled button opens nothing.
void press(QWidget* root, const char* button)
{
    QTest::mouseClick(child(root, QLatin1String(button)), Qt::LeftButton);
}

// Stands for "no own place". The real places in the table have no negative coordinate, so none can
// be taken for it.
const QPoint kNone{-1, -1};

// Every window, opened as a person opens it.
const Opener kOpeners[] = {
    {"FormTarvo", [](test::FrameInFolder&) {}, {0, 0}},
    {"FormPaleta", [](test::FrameInFolder& f) { menu(f, "Paleta(1)"); }, {0, 576}},
    {"FormMapeador", [](test::FrameInFolder& f) { menu(f, "Mapeador(2)"); }, {0, 0}},
    {"FormBloques",
     [](test::FrameInFolder& f) {
         // The button that opens FormBloques is inside FormMapeador, so that window has to be
         // opened first.
         menu(f, "Mapeador(2)");
         press(f.frame.findChild<QWidget*>("FormMapeador"), "Command6");
     },
     {620, 24}},
    {"FormImagen", [](test::FrameInFolder& f) { menu(f, "Imagen"); }, kNone},
    {"FormAbout", [](test::FrameInFolder& f) { menu(f, "Acerca_de_Tarvo"); }, {300, 100}},
    {"FormImportar", [](test::FrameInFolder& f) { press(f.editor, "Command18"); }, kNone},
    {"FormAsic", [](test::FrameInFolder& f) { press(f.editor, "C_ASIC"); }, kNone},
    {"FormBanco",
     [](test::FrameInFolder& f) {
         // The path is set before the button is pressed, and points into the fixture's own folder.
         f.editor->setBankPath(f.path("banco.spb"));
         press(f.editor, "Command11");
     },
     {654, 185}},
    {"FormArchivo", [](test::FrameInFolder& f) { press(f.editor, "Command3"); }, kNone},
    {"FormZoom",
     [](test::FrameInFolder& f) {
         // The button comes first, then a press and release on cell 0 of the grid. This row must
         // stay the last one, because the zoom test below takes the last element of the table.
         press(f.editor, "CommandZoom");
         test::pressCell(f.editor->grid(), 0);
         test::release(f.editor->grid(), 0);
     },
     kNone},
};

// Runs the pending events after the resize, so that the area has its new size before a window
// opens or a rectangle is read.
void sizeFrame(test::FrameInFolder& f, QSize size)
{
    f.frame.resize(size);
    QCoreApplication::processEvents();
}

// Gives null for a window that exists but is hidden, so a single null check in a test also proves
// that the window is showing.
QMdiSubWindow* opened(test::FrameInFolder& f, const char* window)
{
    QWidget* content = f.frame.findChild<QWidget*>(QLatin1String(window));
    QMdiSubWindow* sub = childWindowOf(content);
    return sub && sub->isVisible() ? sub : nullptr;
}

// The area's visible part, in the coordinates its windows stand in.
QRect visibleArea(const FormTarvoMdi& frame)
{
    // The viewport leaves out the scroll bars, and its rectangle starts at 0,0. The child windows
    // are placed in it, so their geometry() compares with this directly.
    return frame.area()->viewport()->rect();
}

// The places of the pens, their numbers and the name field, in the area.
QList<QRect> editorControls(const test::FrameInFolder& f)
{
    QList<QRect> rects;
    QWidget* view = f.frame.area()->viewport();
    // The search goes down through nested containers, so each position is mapped up to the
    // viewport instead of read from pos(). The opening parenthesis in the two prefixes keeps out
    // names that merely begin alike, such as "Label20(1)".
    for (const QWidget* w : f.editor->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name == QLatin1String("TextNombre") || name.startsWith(QLatin1String("Label2(")) ||
            name.startsWith(QLatin1String("LabelCPC(")))
            rects << QRect(w->mapTo(view, QPoint()), w->size());
    }
    return rects;
}

// One row a window, by its index in kOpeners.
void openerRows(bool withOwnPlaceOnly)
{
    // The row carries only an index, and the test looks the Opener up with it. With
    // withOwnPlaceOnly the five windows marked kNone are left out and six of the eleven remain.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kOpeners)); ++i)
        if (!withOwnPlaceOnly || kOpeners[i].ownPlace != kNone)
            QTest::newRow(kOpeners[i].window) << i;
}

} // namespace

// Each test, and each data row, builds its own frame, so no window place carries over from one to
// the next. The size is set before the window is shown because the place depends on the room the
// area has at that moment.
class TestWindowsFit : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowOpensInsideALaptopsArea_data() { openerRows(false); }

    void everyWindowOpensInsideALaptopsArea()
    {
        QFETCH(int, index);
        const Opener& o = kOpeners[index];
        test::FrameInFolder f;
        test::MessageCatcher messages;
        sizeFrame(f, kLaptopFrame);
        // The area is what the screen leaves: smaller than the frame's own restored size
        // says, not larger.
        QVERIFY(visibleArea(f.frame).height() < 720);
        o.open(f);
        QMdiSubWindow* sub = opened(f, o.window);
        QVERIFY2(sub, o.window);
        const QRect area = visibleArea(f.frame);
        // geometry() takes in the child window's title bar and borders, so these have to fit as
        // well as the content.
        QVERIFY2(area.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                .arg(QLatin1String(o.window))
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(area.width())
                                .arg(area.height())));
        // Every button of it can be pressed where it stands.
        for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>())
            if (b->isVisible())
                QVERIFY2(area.contains(QRect(b->mapTo(f.frame.area()->viewport(), QPoint()),
                                             b->size())),
                         qPrintable(b->objectName()));
        // The catcher exists before the opener runs, so a message shown while the window opens
        // fails the row.
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void oneAfterAnotherEachOpensInsideTheArea()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages;
        sizeFrame(f, kLaptopFrame);
        // Windows with no place of their own go where the area finds room among the
        // others, and each must still land inside it.
        QStringList outside;
        // The windows pile up in a single frame here. Names that fall outside are gathered and
        // compared at the end, so one bad place does not stop the later windows from being opened
        // and checked.
        for (const Opener& o : kOpeners) {
            o.open(f);
            QMdiSubWindow* sub = opened(f, o.window);
            QVERIFY2(sub, o.window);
            if (!visibleArea(f.frame).contains(sub->geometry()))
                outside << QLatin1String(o.window);
        }
        QCOMPARE(outside, QStringList());
    }

    void aLargeAreaKeepsTheWindowsOwnPlaces_data() { openerRows(true); }

    void aLargeAreaKeepsTheWindowsOwnPlaces()
    {
        QFETCH(int, index);
        const Opener& o = kOpeners[index];
        test::FrameInFolder f;
        test::MessageCatcher messages;
        sizeFrame(f, kLargeFrame);
        o.open(f);
        QMdiSubWindow* sub = opened(f, o.window);
        QVERIFY2(sub, o.window);
        // An exact match: with room to spare, fitting must not move the window by even a pixel.
        QCOMPARE(sub->pos(), o.ownPlace);
    }

    void aWindowLargerThanTheAreaShowsItsTopLeft()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages;
        sizeFrame(f, {400, 150});
        menu(f, "Paleta(1)");
        QMdiSubWindow* sub = opened(f, "FormPaleta");
        QVERIFY(sub);
        QVERIFY(sub->width() > visibleArea(f.frame).width());
        QVERIFY(sub->height() > visibleArea(f.frame).height());
        QCOMPARE(sub->pos(), QPoint(0, 0));
        // The furthest place that still fits is the area less the window: 300 - 100 = 200 across
        // and 200 - 50 = 150 down, so 500,500 is pulled back to 200,150.
        QCOMPARE(fittedPosition({500, 500}, {100, 50}, {300, 200}), QPoint(200, 150));
        // Each axis is fitted alone: -20 rises to 0, while 30 is within 0 to 150 and stays.
        QCOMPARE(fittedPosition({-20, 30}, {100, 50}, {300, 200}), QPoint(0, 30));
        // Here the area less the window is negative, 300 - 600 = -300. Zero has to win over that
        // limit, or the title bar would be out of reach above the area.
        QCOMPARE(fittedPosition({10, 10}, {600, 500}, {300, 200}), QPoint(0, 0));
    }

    void hiddenAndShownAgainTheWindowComesBackIntoView()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages;
        sizeFrame(f, kLargeFrame);
        menu(f, "Paleta(1)");
        QMdiSubWindow* sub = opened(f, "FormPaleta");
        QCOMPARE(sub->pos(), QPoint(0, 576));
        // The second trigger hides the window without deleting it, so sub can still be used below.
        menu(f, "Paleta(1)");
        QVERIFY(!sub->isVisible());
        // The frame drops from 1200 to 706 high while the window is hidden, so fitting has to
        // happen on each showing and not just on the first.
        sizeFrame(f, kLaptopFrame);
        menu(f, "Paleta(1)");
        QVERIFY(sub->isVisible());
        QVERIFY(visibleArea(f.frame).contains(sub->geometry()));
    }

    void theZoomOpensBesideTheGridAndLeavesThePensAndNameFree_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("rightOfTheEditor");
        QTest::newRow("laptop") << kLaptopFrame << true;
        QTest::newRow("large") << kLargeFrame << true;
        // No room right of the editor: below the grid.
        QTest::newRow("restored size") << QSize(FormTarvoMdi::kRestoredWidth,
                                                FormTarvoMdi::kRestoredHeight)
                                       << false;
    }

    void theZoomOpensBesideTheGridAndLeavesThePensAndNameFree()
    {
        QFETCH(QSize, frameSize);
        QFETCH(bool, rightOfTheEditor);
        test::FrameInFolder f;
        sizeFrame(f, frameSize);
        // Relies on FormZoom being the last row of kOpeners.
        kOpeners[std::size(kOpeners) - 1].open(f);
        QMdiSubWindow* zoom = opened(f, "FormZoom");
        QVERIFY(zoom);
        QVERIFY(visibleArea(f.frame).contains(zoom->geometry()));
        const QList<QRect> controls = editorControls(f);
        // One name field and two sets of 17 labels. Without this count, a renamed control would
        // drop out of the list and the loop below would pass without checking it.
        QCOMPARE(controls.size(), 1 + 17 + 17);
        for (const QRect& r : controls)
            QVERIFY2(!zoom->geometry().intersects(r),
                     qPrintable(QStringLiteral("covers %1,%2").arg(r.x()).arg(r.y())));
        const QRect editor = f.frame.spriteEditorWindow()->geometry();
        QWidget* grid = child(f.editor, "FrameGrid");
        const QRect gridInArea(grid->mapTo(f.frame.area()->viewport(), QPoint()), grid->size());
        if (rightOfTheEditor) {
            // QRect::right() is the last column inside, left + width - 1, so the next one is the
            // first free column: an editor at 0 and 600 wide has right() 599, and the zoom stands
            // at 600.
            QCOMPARE(zoom->x(), editor.right() + 1);
            QCOMPARE(zoom->y(), gridInArea.top());
        } else {
            QCOMPARE(zoom->x(), gridInArea.left());
            // bottom() is likewise the last row inside the grid, hence the + 1.
            QCOMPARE(zoom->y(), gridInArea.bottom() + 1);
        }
    }

    void withTheEditorAwayTheZoomTakesItsOwnPlace()
    {
        test::FrameInFolder f;
        sizeFrame(f, kLargeFrame);
        // A minimised editor gives the zoom nothing to stand beside, so its fixed place applies
        // even though the area is large.
        f.frame.spriteEditorWindow()->showMinimized();
        f.frame.zoom(true);
        QMdiSubWindow* zoom = childWindowOf(f.frame.zoom(false));
        showChildWindow(f.frame.zoom(false));
        QCOMPARE(zoom->pos(), QPoint(FormZoom::kLeft, 0));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestWindowsFit)
#include "test_windows_fit.moc"
