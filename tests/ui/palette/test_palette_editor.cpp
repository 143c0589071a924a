// The palette editor: picking inks, applying them with and without recolouring, files.

#include "files/tab_chain.h"
#include "support/ui_test_support.h"
#include "ui/documents/documents.h"
#include "ui/documents/palette_document.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

// A shown frame with shortcuts to what the tests look at. The order of the members matters: ws is
// taken from frame, so frame must be built first.
struct Palette
{
    FormTarvoMdi frame;
    Workspace* ws = frame.workspace();
    Palette() { frame.show(); }
    // The menu action is a switch: triggered again while the window shows, it hides it. The tests
    // therefore call this once and keep the pointer. The argument false asks only for a window
    // that is there, and the answer is null once it has been closed.
    FormPaleta* open()
    {
        frame.findChild<QAction*>("Paleta(1)")->trigger();
        return frame.palette(false);
    }
    void click(FormPaleta* p, const QString& name)
    {
        QTest::mouseClick(child(p, name), Qt::LeftButton);
    }
    const PenTable& pens() const { return ws->model().pens; }
    PaletteDocument* doc() const { return frame.documents()->palette(); }
};

} // namespace

// Two sets of pens run through these tests. The window edits working pens kept in the palette
// document, while the sprite is drawn with those in the workspace, and only the apply buttons
// carry the first over to the second. Command2 also recolours the sprite's cells, and Command7
// leaves them. Most checks therefore read both sides, to see that a choice has not reached the
// sprite too early or that an undo has not touched the wrong set.
class TestPaletteEditor : public QObject
{
    Q_OBJECT

private slots:
    void openingCopiesThePensAndPlacesTheWindow()
    {
        Palette t;
        // Large enough for its own place: a smaller area shows it higher up.
        t.frame.resize(1280, 1024);
        // Changed before the window opens, so the 13 read below can only have come from the
        // sprite's pens at opening.
        t.ws->changeSprite("x", [](EditorModel& m) { return m.pens.setInk(2, 13); });
        FormPaleta* p = t.open();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Paleta de colores CPC"));
        // The position is that of the MDI subwindow around the form, not of the form inside it.
        QCOMPARE(childWindowOf(p)->pos(), QPoint(0, 576));
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(2)")->text(), QStringLiteral("13"));
        // The number labels are never seen, but they carry each pen's firmware number as text, and
        // the tests read the pens through them.
        QVERIFY(!child(p, "LabelNumeroCPC(2)")->isVisible());
        QVERIFY(child(p, "LabelPalActual(15)")->isVisible());
        QVERIFY(child(p, "Label1(26)"));
    }

    void menuHidesAndShowsWithoutLosingWork()
    {
        Palette t;
        FormPaleta* p = t.open();
        t.click(p, "LabelPalActual(3)");
        t.click(p, "Label1(13)");
        // Hiding keeps the window and its unapplied choice: after showing it again, pen 3 still
        // reads 13 while the sprite keeps 6.
        t.frame.findChild<QAction*>("Paleta(1)")->trigger();
        QVERIFY(!p->isVisible());
        t.frame.findChild<QAction*>("Paleta(1)")->trigger();
        QVERIFY(p->isVisible());
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(3)")->text(), QStringLiteral("13"));
        QCOMPARE(t.pens().firmware(3), std::string("6")); // not applied yet
        t.click(p, "Command1");
        // The window is removed by a deferred delete, which waits for an event loop that does not
        // run here. Sending those events by hand makes the removal happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t.frame.palette(false));
    }

    void tabVisitsTheColoursThePensThenTheButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pens");
        // The whole chain is 27 colours, the visible pens and 6 buttons: 49 stops in mode 0 and 37
        // in mode 1.
        QTest::newRow("mode 0") << 0 << 16;
        QTest::newRow("mode 1: the hidden pens are skipped") << 1 << 4;
    }
    void tabVisitsTheColoursThePensThenTheButtons()
    {
        QFETCH(int, mode);
        QFETCH(int, pens);
        Palette t;
        QVERIFY(QTest::qWaitForWindowActive(&t.frame));
        // Set before opening, so that the window is already built for this mode when its tab order
        // is read.
        t.ws->selectMode(mode);
        FormPaleta* p = t.open();
        QStringList expected;
        for (int k = 0; k < 27; ++k)
            expected << QStringLiteral("Label1(%1)").arg(k);
        for (int i = 0; i < pens; ++i)
            expected << QStringLiteral("LabelPalActual(%1)").arg(i);
        // The buttons' numbers do not follow the tab order, so the expected one is written out.
        expected << "Command2"
                 << "Command7"
                 << "Command3"
                 << "Command4"
                 << "Command5"
                 << "Command1";
        QCOMPARE(test::tabChain(child(p, "Label1(0)")), expected);
    }

    void aSwatchReachedWithTabShowsTheFocus_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("before");
        // The second column names the stop just before the swatch, so that one Tab leads to it.
        // Label1(26) is the last colour and comes right before the first pen. That pen is the
        // selected one and has no border, so its focus mark has to be checked by itself.
        QTest::newRow("colour") << "Label1(5)"
                                << "Label1(4)";
        QTest::newRow("selected pen") << "LabelPalActual(0)"
                                      << "Label1(26)";
        QTest::newRow("pen") << "LabelPalActual(3)"
                             << "LabelPalActual(2)";
    }
    void aSwatchReachedWithTabShowsTheFocus()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, before);
        Palette t;
        // Widgets get the keyboard focus only in an active window, so without this wait the Tab
        // below could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&t.frame));
        FormPaleta* p = t.open();
        QWidget* w = child(p, swatch);
        // Taken before the focus moves, as the picture that the two later ones are held against.
        const QImage plain = w->grab().toImage();
        child(p, before)->setFocus();
        // The focus has to arrive by a real Tab key, as the name of the test says, and not by a
        // direct setFocus on the swatch.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
        const QImage focused = w->grab().toImage();
        // Its edge changes, its colour stays.
        QVERIFY(focused.pixel(0, 0) != plain.pixel(0, 0));
        const QPoint middle(w->width() / 2, w->height() / 2);
        QCOMPARE(focused.pixel(middle), plain.pixel(middle));
        // A second Tab leaves the swatch, which must then look exactly as at the start, with no
        // trace of the mark.
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(w->grab().toImage(), plain);
    }

    void selectionIsTheSwatchWithoutBorder()
    {
        Palette t;
        FormPaleta* p = t.open();
        // The selected pen is recognised by "none" in its style sheet, and pen 0 is selected at
        // opening.
        QVERIFY(child<QLabel>(p, "LabelPalActual(0)")->styleSheet().contains("none"));
        t.click(p, "LabelPalActual(5)");
        QVERIFY(!child<QLabel>(p, "LabelPalActual(0)")->styleSheet().contains("none"));
        QVERIFY(child<QLabel>(p, "LabelPalActual(5)")->styleSheet().contains("none"));
        QCOMPARE(t.doc()->work().selected, 5);
    }

    // Pens 1 and 2 swap inks, the case where the order of recolouring matters. Replacing colours
    // pen by pen over all cells would turn cell 0 from ink 24 to 20 and then, on reaching pen 2,
    // back to 24. Each cell must be changed once, from its old colour.
    void applyExchangesCellsAndUndoes()
    {
        Palette t;
        t.ws->paintCell(0, t.pens().colour(1)); // pen 1
        t.ws->paintCell(1, t.pens().colour(2)); // pen 2
        t.ws->paintCell(2, 0x00123456);         // no pen
        FormPaleta* p = t.open();
        t.click(p, "LabelPalActual(1)");
        t.click(p, "Label1(20)"); // pen 2's ink
        t.click(p, "LabelPalActual(2)");
        t.click(p, "Label1(24)"); // pen 1's ink
        t.click(p, "Command2");
        // Held by reference, so the check after the undo reads the sprite as it is then.
        const Sprite& s = t.ws->model().sprite;
        // Colours are stored with red in the lowest byte: 0x00F4F400 is bright cyan, ink 20, and
        // 0x0000F4F4 bright yellow, ink 24.
        QCOMPARE(s.cell(0), Colour(0x00F4F400));
        QCOMPARE(s.cell(1), Colour(0x0000F4F4));
        // This colour belongs to no pen, so recolouring has nothing to match it with and must
        // leave it.
        QCOMPARE(s.cell(2), Colour(0x00123456));
        QCOMPARE(t.pens().firmware(1), std::string("20"));
        QCOMPARE(t.pens().firmware(2), std::string("24"));
        // One undo takes back the cells and the inks together, as the apply is a single step.
        t.ws->undoStack()->undo();
        QCOMPARE(s.cell(0), Colour(0x0000F4F4));
        QCOMPARE(t.pens().firmware(1), std::string("24"));
    }

    // Pen 1 is chosen and applied, pen 5 is chosen only. Undo and redo in the sprite editor must
    // move the applied part and leave both working pens where they were.
    void undoInTheEditorLeavesTheUnappliedWorkAlone()
    {
        Palette t;
        FormTarvo* editor = t.frame.spriteEditor();
        const Colour pen1 = t.pens().colour(1);
        t.ws->paintCell(0, pen1);
        FormPaleta* p = t.open();
        t.click(p, "LabelPalActual(1)");
        t.click(p, "Label1(3)");
        t.click(p, "Command2"); // pen 1 = 3 applied, cell 0 recoloured
        t.click(p, "LabelPalActual(5)");
        t.click(p, "Label1(13)"); // pen 5 = 13, not applied

        QVERIFY(QTest::qWaitForWindowActive(&t.frame));
        // The focus goes to the grid before each key, so that the shortcut reaches the sprite's
        // history and not the palette's own.
        const auto undoKeys = [&](Qt::KeyboardModifiers modifiers) {
            editor->grid()->setFocus();
            QTest::keyClick(editor->grid(), Qt::Key_Z, modifiers);
        };
        undoKeys(Qt::ControlModifier);
        QCOMPARE(t.pens().firmware(1), std::string("24"));
        QCOMPARE(t.ws->model().sprite.cell(0), pen1);
        const PaletteWork& work = t.doc()->work();
        QCOMPARE(work.pens[5].firmware, std::string("13"));
        // The sprite's pen 1 is back at 24, yet the working pen still says 3: the undo belongs to
        // the sprite alone.
        QCOMPARE(work.pens[1].firmware, std::string("3"));
        QCOMPARE(work.selected, 5);
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(5)")->text(), QStringLiteral("13"));
        QVERIFY(child<QLabel>(p, "LabelPalActual(5)")->styleSheet().contains("none"));

        // The redo brings back pen 1 and the recoloured cell, but not pen 5, which was never part
        // of the step.
        undoKeys(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(t.pens().firmware(1), std::string("3"));
        QCOMPARE(t.ws->model().sprite.cell(0), kFirmwareColours[3]);
        QCOMPARE(t.pens().firmware(5), std::string("0")); // still not applied
        QCOMPARE(work.pens[5].firmware, std::string("13"));
        QCOMPARE(work.selected, 5);
    }

    void undoOfAnApplyPutsBackOnlyThePensItChanged()
    {
        Palette t;
        FormPaleta* p = t.open();
        t.click(p, "LabelPalActual(2)");
        t.click(p, "Label1(3)");
        t.click(p, "Command7"); // pen 2 = 3
        // Then pen 9 changes outside the history, as opening a bank sets its inks.
        PenTable opened = t.pens();
        opened.setInk(9, 26);
        // setPens leaves no step in the history, so the undo below takes back the apply and not
        // this change.
        t.ws->setPens(opened);
        t.ws->undoStack()->undo();
        QCOMPARE(t.pens().firmware(2), std::string("20"));
        // An undo that restored the whole table from before the apply would put pen 9 back to its
        // starting 12. It has to keep the 26 set since.
        QCOMPARE(t.pens().firmware(9), std::string("26"));
        t.ws->undoStack()->redo();
        QCOMPARE(t.pens().firmware(2), std::string("3"));
        QCOMPARE(t.pens().firmware(9), std::string("26"));
    }

    void applyWithoutRecolouringLeavesTheCells()
    {
        Palette t;
        t.ws->paintCell(0, t.pens().colour(1));
        FormPaleta* p = t.open();
        t.click(p, "LabelPalActual(1)");
        t.click(p, "Label1(3)");
        t.click(p, "Command7");
        // Pen 1 now has the dark red of ink 3, while the cell keeps the bright yellow it was
        // painted with and so no longer matches the pen.
        QCOMPARE(t.pens().colour(1), Colour(0x00000084));
        QCOMPARE(t.ws->model().sprite.cell(0), Colour(0x0000F4F4));
    }

    void resetRestoresTheInitialInks()
    {
        Palette t;
        FormPaleta* p = t.open();
        // Every pen is moved to ink 0, so a pen the reset missed would still read 0. Only pen 5
        // cannot show this, as 0 is its initial ink.
        for (int i = 0; i < 16; ++i) {
            t.click(p, QStringLiteral("LabelPalActual(%1)").arg(i));
            t.click(p, "Label1(0)");
        }
        // The reset changes the working pens only. The apply after it carries them to the sprite,
        // where they are checked.
        t.click(p, "Command3");
        t.click(p, "Command2");
        for (int i = 0; i < 16; ++i)
            QCOMPARE(t.pens().firmware(i), std::to_string(PenTable::kInitialInks[std::size_t(i)]));
        // Written as a plain number, so that one ink is checked without relying on the same table
        // as the loop.
        QCOMPARE(t.pens().firmware(14), std::string("25"));
    }

    void modeOneShowsFourPensButCoversSixteen()
    {
        Palette t;
        QTest::mouseClick(child(t.frame.spriteEditor(), "Option1(1)"), Qt::LeftButton);
        FormPaleta* p = t.open();
        QVERIFY(child(p, "LabelPalActual(3)")->isVisible());
        QVERIFY(!child(p, "LabelPalActual(4)")->isVisible());
        // Pen 10 has no visible swatch to click in mode 1, so it is changed through the document.
        // A Pen holds its colour and its ink number separately, and both are given for the same
        // ink.
        PaletteDocument::Pens pens = t.doc()->pens();
        pens[10] = Pen{kFirmwareColours[3], "3"};
        t.doc()->setPens(pens);
        t.click(p, "Command7");
        QCOMPARE(t.pens().firmware(10), std::string("3"));
    }

    void saveAndLoad()
    {
        QTemporaryDir dir;
        Palette t;
        test::MessageCatcher messages;
        FormPaleta* p = t.open();
        const QString path = dir.filePath("p.pal");
        p->GuardaPaleta(path);
        // The file is one line of sixteen ink numbers, in pen order, split by commas and ended
        // with CR and LF.
        QCOMPARE(readAll(path), QByteArray("1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"));

        QFile bad(dir.filePath("bad.pal"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Wrong in two ways: only four values, and 27 is past the last ink, 26.
        bad.write("3,3,3,27\r\n");
        bad.close();
        p->cargapaleta(bad.fileName());
        p->cargapaleta(dir.filePath("missing.pal"));
        QCOMPARE(messages.texts, (QStringList{"Fichero incorrecto", "Fichero incorrecto"}));
        // The bad file starts with 3, so pen 0 still at 1 shows that no part of it was taken
        // before it was refused.
        QCOMPARE(t.doc()->pens()[0].firmware, std::string("1")); // nothing loaded

        QFile good(dir.filePath("good.pal"));
        QVERIFY(good.open(QIODevice::WriteOnly));
        // One number a line here, where the saved file has commas: loading accepts this form as
        // well.
        good.write("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r"
                   "\n15\r\n");
        good.close();
        // Counted before the load, to show below that it adds nothing to the sprite's history.
        const int steps = t.ws->undoStack()->count();
        p->cargapaleta(good.fileName());
        QCOMPARE(t.doc()->pens()[15].firmware, std::string("15"));
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(0)")->text(), QStringLiteral("0"));
        // The working pens are the palette editor's own: loading them is no step of the
        // sprite's.
        QCOMPARE(t.ws->undoStack()->count(), steps);
        QCOMPARE(t.pens().firmware(15), std::string("11"));

        // A save that cannot be written says so.
        p->GuardaPaleta(dir.filePath("no/such/folder/p.pal"));
        // Two messages came from the refused loads, and the third is that of the failed save.
        QCOMPARE(messages.texts.size(), 3);
    }
};

QTEST_MAIN(TestPaletteEditor)
#include "test_palette_editor.moc"
