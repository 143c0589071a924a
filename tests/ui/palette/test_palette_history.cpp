// The palette editor's working pens as a document: each choice undoes and redoes in the real
// window, the pens and their history outlive the window, and the applies are the sprite's
// steps, undone where the sprite is.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/documents/documents.h"
#include "ui/documents/palette_document.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <map>

using namespace tarvo;
using tarvo::test::child;

namespace {

// The frame in a folder, with the palette's document and the gestures a person makes in its
// window. The base is built first, so frame is ready when doc is taken from it.
struct PaletteWindow : test::FrameInFolder
{
    PaletteDocument* doc = frame.documents()->palette();

    FormPaleta* open()
    {
        frame.findChild<QAction*>("Paleta(1)")->trigger();
        return frame.palette(false);
    }
    // Closes the window for good, unlike the menu action, which hides it. The deferred delete is
    // sent by hand, as no event loop runs here to carry it out. The document stays with the frame,
    // so doc remains usable afterwards.
    void close(FormPaleta* p)
    {
        click(p, "Command1"); // "Salir"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.palette(false));
    }
    static void click(FormPaleta* p, const QString& name)
    {
        QTest::mouseClick(child(p, name), Qt::LeftButton);
    }
    // Pen i takes firmware colour k, as a person picks it.
    static void choose(FormPaleta* p, int pen, int k)
    {
        // The pen comes first: a colour click goes to whichever pen is selected at that moment.
        click(p, QStringLiteral("LabelPalActual(%1)").arg(pen));
        click(p, QStringLiteral("Label1(%1)").arg(k));
    }
    // A key with the focus inside window, which becomes the active one.
    void key(QWidget* window, int k, Qt::KeyboardModifiers modifiers)
    {
        // Which history a shortcut moves depends on where the focus is. The frame is made active
        // first, then the subwindow, and only then the widget inside it, as a focus set in an
        // inactive window would not lead the key there.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.area()->setActiveSubWindow(childWindowOf(window));
        // The sprite editor takes its keys in the grid. In the palette window any control would
        // do, and the reset button is used without being pressed.
        QWidget* focus = window == editor ? editor->grid() : child(window, "Command3");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(k), modifiers);
    }
    void undo(QWidget* window) { key(window, Qt::Key_Z, Qt::ControlModifier); }
    void redo(QWidget* window) { key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void redoByY(QWidget* window) { key(window, Qt::Key_Y, Qt::ControlModifier); }
};

// The window shows the document's pens: their colours and hidden firmware numbers.
void checkShows(FormPaleta* p, const PaletteDocument::Pens& pens)
{
    // Each pen is checked twice, by its hidden number and by the colour of its swatch, since one
    // could be refreshed without the other. A failed check leaves only this helper: the test is
    // marked as failed, but its caller goes on.
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        const Pen& pen = pens[std::size_t(i)];
        QCOMPARE(child<QLabel>(p, QStringLiteral("LabelNumeroCPC(%1)").arg(i))->text().toStdString(),
                 pen.firmware);
        const QString style =
            child<QLabel>(p, QStringLiteral("LabelPalActual(%1)").arg(i))->styleSheet();
        QVERIFY2(style.contains(toQColor(pen.colour).name()), qPrintable(style));
    }
}

using Edit = std::function<void(PaletteWindow&, FormPaleta*)>;

} // namespace

// There are two histories here. Choices, resets and loads are steps of the palette document, while
// applies are steps of the sprite in the workspace. The tests press the shortcuts in one window or
// the other and check both sides, so that a key moving the wrong history is noticed. The palette's
// history belongs to the document, which is why it can be followed across closing and reopening
// the window.
class TestPaletteHistory : public QObject
{
    Q_OBJECT

private slots:
    void eachChoiceUndoesAndRedoesToTheExactPens_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("step");
        // The first column picks the edit from the map in the test, and the second is the text its
        // step must carry in the undo stack.
        QTest::newRow("colour") << "colour"
                                << "color de la pluma 9";
        QTest::newRow("Reset") << "Reset"
                               << "restablecimiento de las tintas";
        QTest::newRow("Cargar") << "Cargar"
                                << "carga de la paleta";
    }
    void eachChoiceUndoesAndRedoesToTheExactPens()
    {
        QFETCH(QString, edit);
        QFETCH(QString, step);
        PaletteWindow t;
        test::MessageCatcher messages;
        FormPaleta* p = t.open();
        // A step already there, so that an undo going too far shows.
        PaletteWindow::choose(p, 2, 13);
        QUndoStack* stack = t.doc->undoStack();
        QUndoStack* sprite = t.ws->undoStack();
        // A copy, taken after pen 2 got its 13. One undo must lead back here and not to the pens
        // of the opening.
        const PaletteDocument::Pens before = t.doc->pens();
        const PenTable spritePens = t.ws->model().pens;

        // Each edit goes through the window's own controls. The first uses pen 9, not pen 2 again,
        // because choices in a row on one pen join into a single step and the count of two would
        // fail.
        const std::map<QString, Edit> edits = {
            {"colour", [](PaletteWindow&, FormPaleta* p) { PaletteWindow::choose(p, 9, 26); }},
            {"Reset", [](PaletteWindow&, FormPaleta* p) { PaletteWindow::click(p, "Command3"); }},
            {"Cargar",
             [](PaletteWindow& t, FormPaleta* p) {
                 // Pen i gets ink i, which differs from the pens before in nearly every place.
                 test::writeAll(t.path("q.pal"), "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n");
                 PaletteWindow::click(p, "Command5");
                 test::acceptInChooser(t.frame.chooser(), t.dir.path(), QStringLiteral("q.pal"));
             }},
        };
        edits.at(edit)(t, p);
        const PaletteDocument::Pens after = t.doc->pens();
        // Kept for the check after the undo. In the "colour" case pen 9 is selected by now, and
        // undoing its colour must not move the selection back to pen 2.
        const int selected = t.doc->work().selected;
        QVERIFY(after != before);
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->undoText(), step);
        checkShows(p, after);

        t.undo(p);
        QVERIFY(t.doc->pens() == before);
        checkShows(p, before);
        QCOMPARE(t.doc->work().selected, selected); // only the pens go back
        t.redo(p);
        QVERIFY(t.doc->pens() == after);
        checkShows(p, after);
        // A second undo, so that Ctrl+Y has a step to redo: Ctrl+Shift+Z has been tried just above
        // and both must do the same.
        t.undo(p);
        t.redoByY(p);
        QVERIFY(t.doc->pens() == after);
        // The sprite is never touched by the working pens' history.
        QCOMPARE(sprite->count(), 0);
        QVERIFY(t.ws->model().pens == spritePens);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void coloursTriedInARowOnOnePenAreOneStep()
    {
        PaletteWindow t;
        FormPaleta* p = t.open();
        QUndoStack* stack = t.doc->undoStack();
        // Trying 13, 14 and 15 on pen 4 leaves one step, whose undo goes from 15 straight to the
        // starting 26.
        for (int k : {13, 14, 15})
            PaletteWindow::choose(p, 4, k);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(t.doc->pens()[4].firmware, std::string("15"));
        // Another pen begins a new step, even with nothing else done in between.
        PaletteWindow::choose(p, 5, 3);
        QCOMPARE(stack->count(), 2);
        // The first undo gives pen 5 its 0 back, and the second takes pen 4 past all three tries
        // at once.
        t.undo(p);
        t.undo(p);
        QCOMPARE(t.doc->pens()[4].firmware, std::string("26"));
        QCOMPARE(t.doc->pens()[5].firmware, std::string("0"));
        // Tried and put back to where it began: no step is left.
        PaletteWindow::choose(p, 6, 13);
        PaletteWindow::choose(p, 6, 2);
        // Pen 6 starts at 2, so the joined step changes nothing and is dropped. The two steps
        // undone above are gone as well, since a new choice discards what could be redone. That
        // leaves a count of 0.
        QCOMPARE(stack->count(), 0);
        // A colour it already has is no choice.
        PaletteWindow::choose(p, 6, 2);
        QCOMPARE(stack->count(), 0);
    }

    void thePensAndTheirHistoryOutliveTheWindow()
    {
        PaletteWindow t;
        FormPaleta* p = t.open();
        // Nothing chosen: the next opening copies the sprite's pens again.
        t.close(p);
        // Made while the window is closed, so the 13 below shows that an untouched document takes
        // the sprite's pens afresh on opening.
        t.ws->changeSprite("x", [](EditorModel& m) { return m.pens.setInk(2, 13); });
        p = t.open();
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(2)")->text(), QStringLiteral("13"));

        PaletteWindow::choose(p, 3, 9);
        t.close(p);
        // Chosen pens are kept over what the sprite holds meanwhile.
        t.ws->changeSprite("y", [](EditorModel& m) { return m.pens.setInk(3, 26); });
        p = t.open();
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(3)")->text(), QStringLiteral("9"));
        QVERIFY(child<QLabel>(p, "LabelPalActual(3)")->styleSheet().contains("none"));
        // The step still works in the new window. It returns pen 3 to 6, the ink it had before the
        // choice, and not to the 26 the sprite has been given since.
        t.undo(p);
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(3)")->text(), QStringLiteral("6"));
        t.redo(p);
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(3)")->text(), QStringLiteral("9"));
        // Neither the undo nor the redo in the palette window has reached the sprite's own pen 3.
        QCOMPARE(t.ws->model().pens.firmware(3), std::string("26"));
    }

    // Mode 1 shows pens 0 to 3 only. If pen 9 stayed selected, the next colour click would change
    // a pen nobody can see.
    void aKeptSelectionTheWindowHidesGoesBackToPenZero()
    {
        PaletteWindow t;
        FormPaleta* p = t.open();
        PaletteWindow::choose(p, 9, 3);
        t.close(p);
        t.ws->selectMode(1);
        p = t.open();
        QVERIFY(!child(p, "LabelPalActual(9)")->isVisible());
        QCOMPARE(t.doc->work().selected, 0);
        PaletteWindow::click(p, "Label1(13)");
        QCOMPARE(t.doc->pens()[0].firmware, std::string("13"));
        // Only the selection is given up: the colour chosen for the hidden pen is kept.
        QCOMPARE(t.doc->pens()[9].firmware, std::string("3"));
    }

    void eachApplyIsTheSpritesStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("recolours");
        // The last column says whether the apply also changes the painted cells. Both rows run
        // through the same test, which compares against it.
        QTest::newRow("Aplicar") << "Command2"
                                 << "aplicación de la paleta" << true;
        QTest::newRow("Aplicar sin cambiar sprite") << "Command7"
                                                    << "aplicación de las tintas" << false;
    }
    void eachApplyIsTheSpritesStep()
    {
        QFETCH(QString, button);
        QFETCH(QString, step);
        QFETCH(bool, recolours);
        PaletteWindow t;
        // Cells 0 and 1 are painted in the colours of pens 1 and 2, so the exchange of inks below
        // has something to recolour.
        t.ws->beginStroke();
        t.ws->paintCell(0, t.ws->model().pens.colour(1));
        t.ws->beginStroke();
        t.ws->paintCell(1, t.ws->model().pens.colour(2));
        // Taken after the painting, so one undo of the apply must bring back exactly this, with
        // both painted cells in place.
        const SpriteSnapshot before = t.ws->model().snapshot();
        FormPaleta* p = t.open();
        PaletteWindow::choose(p, 1, 20); // pen 2's ink
        PaletteWindow::choose(p, 2, 24); // pen 1's ink
        const PaletteDocument::Pens working = t.doc->pens();
        PaletteWindow::click(p, button);
        const SpriteSnapshot after = t.ws->model().snapshot();
        QCOMPARE(after.pens.firmware(1), std::string("20"));
        // One comparison serves both buttons: cell 0 must have changed for "Aplicar" and must not
        // have for the other.
        QCOMPARE(after.cells[0] != before.cells[0], recolours);
        QCOMPARE(t.ws->undoStack()->undoText(), step);

        // Undone and redone in the sprite editor, exactly, the working pens left alone.
        t.undo(t.editor);
        QVERIFY(t.ws->model().snapshot() == before);
        t.redo(t.editor);
        QVERIFY(t.ws->model().snapshot() == after);
        t.undo(t.editor);
        t.redoByY(t.editor);
        QVERIFY(t.ws->model().snapshot() == after);
        // Three undos and redos in the sprite editor have gone by, and the working pens are still
        // those that were applied.
        QVERIFY(t.doc->pens() == working);
        // Ctrl+Z in the palette window takes back its own last choice, not the apply.
        t.undo(p);
        QVERIFY(t.ws->model().snapshot() == after);
        // The last choice gave pen 2 the ink 24, so its undo returns the 20 it had at opening. The
        // sprite keeps the applied 24, as the check above shows.
        QCOMPARE(t.doc->pens()[2].firmware, std::string("20"));
    }
};

QTEST_MAIN(TestPaletteHistory)
#include "test_palette_history.moc"
