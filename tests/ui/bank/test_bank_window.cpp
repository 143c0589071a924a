// The bank window as a user drives it: opening, browsing, copying sprites in and out,
// adding, clearing, saving, and damaged files that change nothing.

#include "core/bank/bank_file.h"
#include "core/bank/sprite_bank.h"
#include "files/tab_chain.h"
#include "bank/bank_window_fixture.h"
#include "support/ui_test_support.h"
#include "ui/shell/entry_picture.h"
#include "ui/bank/form_banco.h"
#include "ui/shell/child_window.h"
#include "ui/shell/system_colours.h"
#include "ui/documents/workspace.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::MessageCatcher;
using namespace tarvo::test;

// Each test builds its own Bank, so no document, history or file passes from one test to the next
// and they can run in any order. Values are mostly checked through what the window shows, then
// against the records in the bank itself.
class TestBankWindow : public QObject
{
    Q_OBJECT

private slots:
    // Checks the window as built, before any bank is read. The count label is still empty then,
    // not "0", while the loaded label already shows 0.
    void theWindowHasItsControls()
    {
        Bank t;
        QCOMPARE(t.form->windowTitle(), QStringLiteral("BancosSprites"));
        // Taller than it was, the sheet's and the animation's rows below all the rest.
        QCOMPARE(t.form->size(), QSize(347, 568));
        QCOMPARE(t.text("Label2"), QStringLiteral("Banco De Sprites"));
        QVERIFY(child<QLabel>(t.form, "Label2")->font().bold());
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));
        QCOMPARE(t.text("LabelNumeroSprites"), QString());
        QCOMPARE(t.text("LabelCargado"), QStringLiteral("0"));
        QCOMPARE(t.form->loaded(), 0);
        const struct
        {
            const char* name;
            const char* caption;
        } buttons[] = {{"Command2", "up"},
                       {"Command1", "down"},
                       {"Command7", "Borrar"},
                       {"Command5(0)", "Traer"},
                       {"Command4", "Add"},
                       {"CommandPng", "PNG"},
                       {"Command6", "Guardar Banco"},
                       {"Command3", "Cerrar"}};
        for (const auto& b : buttons) {
            auto* button = child<QPushButton>(t.form, b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->accessibleName(), QString::fromUtf8(b.caption));
            QVERIFY(!button->toolTip().isEmpty());
        }
        for (int k = 0; k < 3; ++k) {
            EntryPicture* p = child<EntryPicture>(t.form, QStringLiteral("Picture1(%1)").arg(k));
            QVERIFY(p);
            QCOMPARE(p->size(), QSize(286, 86));
            QVERIFY(!p->accessibleName().isEmpty());
            // Each frame shows around its picture: 8 left, 11 right, 3 above and below.
            auto* frame = child<QLabel>(t.form, QStringLiteral("LabelAviso(%1)").arg(k));
            // The frame is a sibling of the picture, compared in the same coordinates. A picture
            // of 286 x 86 needs a frame of 286 + 8 + 11 = 305 by 86 + 3 + 3 = 92.
            QCOMPARE(frame->geometry(), p->geometry().adjusted(-8, -3, 11, 3));
        }
        // Picture 0 starts in ActiveBorder, the colour found around the drawn cells of an entry
        // just read; picture 1 starts in ButtonFace, the colour an empty entry shows after
        // Command4 or Command7.
        QCOMPARE(t.pixel(0, 0, 0), rgb(systemColour(SystemColour::ActiveBorder)));
        QCOMPARE(t.pixel(1, 0, 0), rgb(systemColour(SystemColour::ButtonFace)));
        QVERIFY(!t.form->selection());
        QCOMPARE(FormBanco::kLeft, 654);
        QCOMPARE(FormBanco::kTop, 185);
    }

    // Compares whole grabs of picture 1 and its frame in three states: before the focus arrives,
    // with it, and after it has moved on to picture 2.
    void aFocusedPictureShowsItsColoursUntouched()
    {
        Bank t;
        // Keyboard focus only takes effect in an active window, so without this wait hasFocus
        // below could fail for reasons that have nothing to do with the pictures.
        QVERIFY(QTest::qWaitForWindowActive(&t.area));
        QVERIFY(t.load(bankOf(3)));
        EntryPicture* picture = t.form->picture(1);
        auto* frame = child<QLabel>(t.form, "LabelAviso(1)");
        // Both grabs are taken before any picture is given the focus; they are what the later
        // grabs are measured against.
        const QImage plain = picture->grab().toImage();
        const QImage plainFrame = frame->grab().toImage();

        // Reached with the Tab key, as a keyboard user reaches it (styles draw focus only
        // then): the picture shows its drawing pixel for pixel, and the frame's margin
        // beside it shows the focus.
        t.form->picture(0)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(picture->hasFocus());
        QCOMPARE(picture->grab().toImage(), plain);
        const QImage focusedFrame = frame->grab().toImage();
        // The points lie in the strips the picture leaves free: for a frame of 305 x 92 they are
        // (0, 46) at the left, (304, 46) at the right and (152, 0) at the top.
        for (const QPoint margin :
             {QPoint(0, frame->height() / 2), QPoint(frame->width() - 1, frame->height() / 2),
              QPoint(frame->width() / 2, 0)})
            QVERIFY(focusedFrame.pixel(margin) != plainFrame.pixel(margin));

        // Moving on must wipe the focus mark completely, hence a comparison of the whole frame and
        // not of the three points.
        QTest::keyClick(picture, Qt::Key_Tab);
        QVERIFY(t.form->picture(2)->hasFocus());
        QCOMPARE(frame->grab().toImage(), plainFrame);
        QCOMPARE(picture->grab().toImage(), plain);
    }

    // Two halves: the button only emits a request for a file, and the writing is then driven
    // directly through GuardarPng, once in each of modes 0 and 1, with the PNG decoded again to
    // check its pixels.
    void thePngButtonAsksForAFileAndTheSheetReadsBackInThePensColours()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        QSignalSpy asked(t.form.data(), &FormBanco::fileRequested);
        t.click("CommandPng");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QStringLiteral("GuardaPngBanco"));

        // The pictures follow the pens, and so does the sheet: pen 2 turned ink 3.
        PenTable pens = t.model().pens;
        // Changes a copy of the pens and hands it to the workspace. Entry 2 is drawn in pen 2, so
        // its colour in the sheet tells whether the current pens were used or the ones from the
        // file.
        pens.setInk(2, 3);
        t.ws.setPens(pens);
        MessageCatcher messages;
        // Gives a see-through pixel the value -1, which no packed colour can have; opaque black
        // packs to 0 and would otherwise look the same as a transparent pixel with no colour in
        // it.
        const auto pixelAt = [](const QImage& image, int x, int y) {
            const QRgb p = image.pixel(x, y);
            return qAlpha(p) == 0 ? qint64(-1)
                                  : qint64(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
        };
        for (const int mode : {0, 1}) {
            t.ws.selectMode(mode);
            const QString path = t.path(QStringLiteral("banco%1.png").arg(mode));
            QVERIFY(FormBanco::GuardarPng(t.table, t.ws, t.form, path));
            // read takes a name inside the test's folder, so the full path is cut down to its last
            // part first.
            const QImage sheet = QImage::fromData(t.read(QFileInfo(path).fileName()), "PNG");
            // Three entries of 2 x 1 cells under strips of 7 rows: slots 5 wide, 2 apart.
            const int w = mode == 0 ? 2 : 1;
            // Three slots at a step of 5 + 2 = 7, less the gap after the last one, give 3 * 7 - 2
            // = 19 columns; the 7 rows of the strip and one row of cells give 8 rows.
            QCOMPARE(sheet.size(), QSize(3 * 7 - 2, 8));
            // Entry 2 in the second slot: pen 2, then the mask pen.
            for (int half = 0; half < w; ++half) {
                // The second slot starts at x = 7, and y = 7 is the first row below the strip. In
                // mode 0 a cell is 2 wide: pen 2 fills x = 7 and 8, the mask 9 and 10, and 11 is
                // spare. In mode 1 a cell is 1 wide: 7, 8 and 9 in turn.
                QCOMPARE(pixelAt(sheet, 7 + half, 7), rgb(firmwareColour(3).value()));
                QCOMPARE(pixelAt(sheet, 7 + w + half, 7), qint64(-1));
            }
            QCOMPARE(pixelAt(sheet, 7 + 2 * w, 7), qint64(-1)); // the rest of the slot
        }
        QVERIFY(messages.texts.isEmpty());
    }

    // Tries two causes of failure: a bank with nothing to draw, and a path that cannot be written.
    // Both must return false and give one message; the count of messages runs on over both.
    void aPngThatCannotBeSavedIsToldAndTheOldFileStays()
    {
        Bank t;
        t.write("old", QStringLiteral("banco.png"));
        MessageCatcher messages;
        // Nothing loaded: the bank has no entries to draw.
        QVERIFY(!FormBanco::GuardarPng(t.table, t.ws, t.form, t.path("banco.png")));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].startsWith(
                     QStringLiteral("No se puede guardar la imagen PNG %1; el archivo anterior "
                                    "sigue como estaba.")
                         .arg(t.path("banco.png"))),
                 qPrintable(messages.texts[0]));
        // The refusal has to come before the file is touched, or the three bytes written at the
        // start would be gone.
        QCOMPARE(t.read(QStringLiteral("banco.png")), QByteArray("old"));

        QVERIFY(t.load(bankOf(3)));
        // The bank now has entries, so the only obstacle left is the path, which is the folder
        // itself and cannot be replaced by a file.
        QVERIFY(!FormBanco::GuardarPng(t.table, t.ws, t.form, t.dir.path()));
        QCOMPARE(messages.texts.size(), 2);
    }

    // The chain is followed from picture 0 and compared as a whole, so a control that is added,
    // removed or moved in the tab order has to be changed in this list too.
    void tabVisitsThePicturesThenTheButtons()
    {
        Bank t;
        QVERIFY(QTest::qWaitForWindowActive(&t.area));
        QVERIFY(t.load(bankOf(5)));
        QCOMPARE(
            test::tabChain(t.form->picture(0)),
            (QStringList{"Picture1(0)", "Picture1(1)", "Picture1(2)", "Command2", "Command1",
                         "Command7", "Command5(0)", "Command4", "CommandPng", "Command6",
                         "Command3", "TextCeldaAncho", "TextCeldaAlto", "CheckHojaAncha",
                         "CommandHoja", "TextDesde", "TextHasta", "TextFps", "CommandAnimar"}));
    }

    // The spoken name joins a description and the number on show, so it has to be renewed whenever
    // the label's text changes: after reading, scrolling and adding.
    void labelsGiveTheirNumbersToScreenReaders()
    {
        Bank t;
        // Asks for the interface anew on each call, so it gives the present name. A label without
        // an interface yields an empty string, which fails the comparison and does not crash the
        // test.
        const auto spoken = [&t](const char* name) {
            QAccessibleInterface* label =
                QAccessible::queryAccessibleInterface(child(t.form, name));
            return label ? label->text(QAccessible::Name) : QString();
        };
        QCOMPARE(spoken("Label1"), QStringLiteral("Primera entrada mostrada: 1"));
        QCOMPARE(spoken("LabelCargado"), QStringLiteral("Banco cargado: 0"));
        QVERIFY(t.load(bankOf(5)));
        QCOMPARE(spoken("LabelNumeroSprites"), QStringLiteral("Número de entradas: 5"));
        QCOMPARE(spoken("LabelCargado"), QStringLiteral("Banco cargado: 1"));
        t.click("Command1");
        QCOMPARE(spoken("Label1"), QStringLiteral("Primera entrada mostrada: 2"));
        t.click("Command4");
        QCOMPARE(spoken("LabelNumeroSprites"), QStringLiteral("Número de entradas: 6"));
        // Adding scrolls to the new entry: entry 6 stands in the third picture, so the first one
        // shows 6 - 2 = 4.
        QCOMPARE(spoken("Label1"), QStringLiteral("Primera entrada mostrada: 4"));
    }

    // A path with no file is no error: a bank of three empty entries is made and written at once,
    // with the editor's present pens as its inks.
    void aMissingFileIsCreatedAsANewBank()
    {
        Bank t;
        // Pen 0 gets ink 13 so that the ink line written can be told from the default one: it must
        // begin with 13.
        t.ws.changeSprite("ink", [](EditorModel& m) { return m.pens.setInk(0, 13); });
        const PenTable pens = t.model().pens;
        // Counted after the ink change above, which is a step of its own, so that the comparison
        // at the end sees only what opening the bank adds.
        const int steps = t.ws.undoStack()->count();
        QVERIFY(t.form->CargaBanco(t.path("nuevo.spb")));
        QCOMPARE(t.read("nuevo.spb"),
                 QByteArray("3\r\n13,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"
                            "None\r\n0,0\r\nNone\r\n0,0\r\nNone\r\n0,0\r\n"));
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("3"));
        QCOMPARE(t.text("LabelCargado"), QStringLiteral("1"));
        QCOMPARE(t.form->loaded(), 1);
        QVERIFY(t.form->isVisible());
        QVERIFY(childWindowOf(t.form)->isVisible());
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(t.table.record(j).Nombre, std::string("None"));
        QVERIFY(t.model().pens == pens);
        QCOMPARE(t.ws.undoStack()->count(), steps); // the inks were the pens' own
    }

    void readingSetsTheInksAndDrawsTheFirstEntries()
    {
        Bank t;
        // Pen 3 is set to something other than the 6 in the file, so the checks below prove that
        // reading replaced it.
        t.ws.changeSprite("ink", [](EditorModel& m) { return m.pens.setInk(3, 13); });
        const CellArray cells = t.model().sprite.cells();
        const int steps = t.ws.undoStack()->count();
        QFile fixture(QStringLiteral(TARVO_FIXTURES_DIR "/bank/nave.spb"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QVERIFY(t.load(fixture.readAll()));

        const PenTable& pens = t.model().pens;
        QCOMPARE(pens.firmware(3), std::string("6"));
        QCOMPARE(pens.colour(3), kFirmwareColours[6]);
        // Only the pens come from the bank; the cells of the sprite being edited must stay as they
        // were.
        QVERIFY(t.model().sprite.cells() == cells);
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("1"));
        // Row 0 is 0,3,3,15 and row 1 is 1,1,0,0, each cell 4 x 2 pixels.
        QCOMPARE(t.pixel(0, 0, 0), rgb(pens.colour(0)));
        // x = 7 is still cell 7 / 4 = 1 and y = 1 still row 0, so pen 3. x = 12 starts cell 3, pen
        // 15. y = 2 starts row 1, where x = 4 is cell 1, pen 1.
        QCOMPARE(t.pixel(0, 7, 1), rgb(pens.colour(3)));
        QCOMPARE(t.pixel(0, 12, 0), rgb(pens.colour(15)));
        QCOMPARE(t.pixel(0, 4, 2), rgb(pens.colour(1)));
        // Four cells end at x = 16 and two rows at y = 4, so both points are the first ones
        // outside the entry and show the background.
        QCOMPARE(t.pixel(0, 16, 0), rgb(systemColour(SystemColour::ActiveBorder)));
        QCOMPARE(t.pixel(0, 0, 4), rgb(systemColour(SystemColour::ActiveBorder)));

        // Opening a bank opens a document: no step of the editor's history.
        QCOMPARE(t.ws.undoStack()->count(), steps);
    }

    // The inks of an opened bank must not be something the editor can undo; otherwise one undo too
    // many would change the colours of the whole bank, and the next save would write them.
    void undoAfterOpeningABankLeavesItsInksAndTheFileKeepsThem()
    {
        Bank t;
        // Pen 1 = 3 in the file, where the editor has 24.
        QByteArray bytes = bankOf(2);
        // Only the ink line contains this text, so the entries stay as bankOf made them.
        bytes.replace("1,24,20,", "1,3,20,");
        QVERIFY(t.load(bytes));
        QCOMPARE(t.model().pens.firmware(1), std::string("3"));
        QCOMPARE(t.pixel(0, 0, 0), rgb(kFirmwareColours[3])); // entry 1 is pen 1

        // One cell painted, then one Ctrl+Z too many.
        t.ws.beginStroke();
        t.ws.paintCell(0, 0x00FFFFFF);
        t.ws.undoStack()->undo();
        // The stroke was the only step, as opening the bank made none. If the inks had been a
        // step, this undo would take pen 1 back to 24.
        t.ws.undoStack()->undo();
        QCOMPARE(t.model().pens.firmware(1), std::string("3"));
        QCOMPARE(t.pixel(0, 0, 0), rgb(kFirmwareColours[3]));
        QVERIFY(t.form->guardarBanco());
        // The file comes back byte for byte, with ink 3 for pen 1 still in it.
        QCOMPARE(t.read(), bytes);

        // Whatever changes the pens, the pictures show what the next save writes.
        t.ws.changeSprite("ink", [](EditorModel& m) { return m.pens.setInk(1, 6); });
        QCOMPARE(t.pixel(0, 0, 0), rgb(kFirmwareColours[6]));
        t.ws.undoStack()->undo();
        QCOMPARE(t.pixel(0, 0, 0), rgb(kFirmwareColours[3]));
        QCOMPARE(t.pixel(1, 0, 0), rgb(t.model().pens.colour(2)));
    }

    // Three entries are shown at a time, so the first one shown runs from 1 to count - 2: with 3
    // entries it cannot leave 1, with 5 it stops at 3.
    void upAndDownStopAtTheEnds()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        t.click("Command1");
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));
        t.click("Command2");
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));

        Bank five;
        QVERIFY(five.load(bankOf(5)));
        five.click("Command1");
        five.click("Command1");
        QCOMPARE(five.text("Label1"), QStringLiteral("3"));
        QCOMPARE(five.pixel(2, 0, 0), rgb(five.model().pens.colour(5))); // the last entry
        five.click("Command1");
        QCOMPARE(five.text("Label1"), QStringLiteral("3"));

        // The pictures follow the pens: a pen change draws them again at once.
        five.ws.changeSprite("ink", [](EditorModel& m) { return m.pens.setInk(3, 13); });
        // The first entry shown is 3, drawn in pen 3, so picture 0 is the one that must change.
        // After scrolling up, the same entry is in picture 1.
        QCOMPARE(five.pixel(0, 0, 0), rgb(kFirmwareColours[13]));
        five.click("Command2");
        QCOMPARE(five.text("Label1"), QStringLiteral("2"));
        QCOMPARE(five.pixel(1, 0, 0), rgb(kFirmwareColours[13]));
        // Cells are 4 pixels wide, so x = 4 is the second cell of entry 3, which holds pen 16 and
        // is drawn in the mask colour.
        QCOMPARE(five.pixel(1, 4, 0), rgb(kMaskColour));
    }

    // Each picture names its entry under the drawing; the names follow scrolling,
    // adding, copying in and clearing, and a click on a name picks the picture.
    void everyPictureShowsItsEntrysName()
    {
        Bank t;
        t.area.resize(1000, 700);
        // Reads the three labels at the moment of the call, so the same helper serves after every
        // action.
        auto names = [&t] {
            QStringList shown;
            for (int k = 0; k < 3; ++k)
                shown << t.text(QStringLiteral("LabelNombre(%1)").arg(k));
            return shown;
        };
        QCOMPARE(names(), (QStringList{"1", "2", "3"})); // nothing read yet
        QVERIFY(t.load(bankOf(4)));
        QCOMPARE(names(), (QStringList{"1: e1", "2: e2", "3: e3"}));
        t.click("Command1");
        QCOMPARE(names(), (QStringList{"2: e2", "3: e3", "4: e4"}));
        t.click("Command4");
        // The fifth entry is new and the view has moved to 3, 4 and 5 to show it. It is called
        // "None", while a cleared entry is called "vacio".
        QCOMPARE(names(), (QStringList{"3: e3", "4: e4", "5: None"}));
        t.drawSprite();
        // A click on the name lands on the picture under it.
        const QPoint onName = t.form->picture(1)->geometry().topLeft() + QPoint(5, 84);
        // The name starts 82 pixels down a picture 86 high, so y = 84 lies where the two overlap.
        // The label covers the point, yet childAt must find the picture, or clicks on names would
        // select nothing.
        QVERIFY(child(t.form, "LabelNombre(1)")->geometry().contains(onName));
        QCOMPARE(t.form->childAt(onName), t.form->picture(1));
        QTest::mouseClick(t.form->picture(1), Qt::LeftButton, {}, QPoint(5, 84));
        QCOMPARE(t.form->selection(), std::optional<int>(1));
        t.click("Command5(0)");
        QCOMPARE(names(), (QStringList{"3: e3", "4: nave", "5: None"}));
        t.click("Command7");
        QCOMPARE(names(), (QStringList{"3: e3", "4: vacio", "5: None"}));

        // Under the drawing, inside its frame's column, clear of the buttons.
        for (int k = 0; k < 3; ++k) {
            auto* name = child<QLabel>(t.form, QStringLiteral("LabelNombre(%1)").arg(k));
            const QRect picture = t.form->picture(k)->geometry();
            QVERIFY(name->isVisible());
            QCOMPARE(name->x(), picture.left());
            // Below the 41 rows an entry can draw.
            QCOMPARE(name->y(), picture.top() + 41 * 2);
            QVERIFY(name->geometry().right() <= picture.right());
            for (QPushButton* b : t.form->findChildren<QPushButton*>())
                QVERIFY2(!name->geometry().intersects(b->geometry()), qPrintable(b->objectName()));
            QVERIFY(name->geometry().bottom() < t.form->height());
        }
    }

    // With one entry in the bank, pictures 1 and 2 have nothing to show; their frames must still
    // be visible after picture 0 is selected.
    void emptyEntriesKeepTheirFramesOnceOneIsSelected()
    {
        Bank t;
        QVERIFY(t.load(bankOf(1)));
        const QRgb window = systemColour(SystemColour::WindowBackground).rgb();
        t.clickPicture(0);
        for (int k = 1; k < 3; ++k) {
            auto* frame = child<QLabel>(t.form, QStringLiteral("LabelAviso(%1)").arg(k));
            // An unselected frame is filled with the very colour its edges are compared with
            // below, so only a line drawn around it can pass.
            QCOMPARE(t.frameColour(k), systemColour(SystemColour::WindowBackground));
            const QImage shown = frame->grab().toImage();
            // The frame's edge stands out from the window on every side.
            for (const QPoint edge :
                 {QPoint(0, shown.height() / 2), QPoint(shown.width() - 1, shown.height() / 2),
                  QPoint(shown.width() / 2, 0), QPoint(shown.width() / 2, shown.height() - 1)})
                QVERIFY(shown.pixel(edge) != window);
        }
    }

    // With four entries the view starts at 2, which puts the new, empty entry in the last picture,
    // on ButtonFace.
    void addShowsTheNewEntryAndSavingWritesIt()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        t.click("Command4");
        QCOMPARE(t.text("Label1"), QStringLiteral("2"));
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("4"));
        QCOMPARE(t.pixel(0, 0, 0), rgb(t.model().pens.colour(2)));
        QCOMPARE(t.pixel(2, 0, 0), rgb(systemColour(SystemColour::ButtonFace)));
        t.click("Command6");
        // mid(1) drops the old count "3" and leaves the rest of the text, so the expected file is
        // the old one with a new count and one more empty entry at its end.
        QCOMPARE(t.read(), "4" + bankOf(3).mid(1) + "None\r\n0,0\r\n");
    }

    // The bank holds 100 entries at most. The view must stay at 1 too: scrolling to an entry that
    // was not added would be wrong.
    void addDoesNothingOnAFullBank()
    {
        Bank t;
        QVERIFY(t.load(bankOf(100)));
        t.click("Command4");
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("100"));
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));
        QCOMPARE(t.table.count(), 100);
    }

    void traerCopiesTheSpriteIntoTheSelectedPositionsEntry()
    {
        Bank t;
        QVERIFY(t.load(bankOf(7)));
        // With 7 entries the view can go down as far as 7 - 2 = 5, which four presses reach from
        // 1.
        for (int i = 0; i < 4; ++i)
            t.click("Command1");
        QCOMPARE(t.text("Label1"), QStringLiteral("5"));
        t.drawSprite();

        // Nothing selected yet: nothing happens.
        const SpriteBank before = t.table;
        t.click("Command5(0)");
        t.click("Command7");
        for (int i = 0; i < SpriteBank::kRecords; ++i)
            QVERIFY(t.table.record(i) == before.record(i));

        // The selection is a picture, not an entry: picture 1 with the view at 5 stands for entry
        // 5 + 1 = 6.
        t.clickPicture(1);
        QCOMPARE(t.form->selection(), std::optional<int>(1));
        QCOMPARE(t.frameColour(1), systemColour(SystemColour::MenuText));
        QCOMPARE(t.frameColour(0), systemColour(SystemColour::WindowBackground));
        QCOMPARE(t.frameColour(2), systemColour(SystemColour::WindowBackground));

        t.click("Command5(0)");
        const SpriteBanco& e = t.table.record(6);
        QCOMPARE(e.Nombre, std::string("nave"));
        QCOMPARE(int(e.Ancho), 4);
        QCOMPARE(int(e.Alto), 2);
        // The records hold pen numbers, not colours: the mask becomes 16, and the colour that
        // belongs to no pen becomes 0.
        QCOMPARE(e.Filas[0], std::string("3,16,0,15"));
        QCOMPARE(e.Filas[1], std::string("1,0,0,0"));
        QCOMPARE(t.table.count(), 7);
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("7"));
        // The picture shows the editor's cells at once, on its new background.
        QCOMPARE(t.pixel(1, 8, 0), rgb(Colour(0x00123456)));
        // Drawn from the editor's colours and not from the stored row: the cell at x = 8 above
        // keeps its odd colour although the record holds pen 0 for it. x = 4 is the masked cell.
        QCOMPARE(t.pixel(1, 4, 1), rgb(kMaskColour));
        // x = 16 is just past the four cells. An entry brought in stands on InactiveBorder, where
        // one read from a file stands on ActiveBorder.
        QCOMPARE(t.pixel(1, 16, 0), rgb(systemColour(SystemColour::InactiveBorder)));

        // Scrolling keeps the position selected, now standing for another entry.
        t.click("Command2");
        QCOMPARE(t.form->selection(), std::optional<int>(1));
        t.click("Command5(0)");
        // One press up moved the view from 5 to 4, so picture 1 now means entry 5, and that is the
        // one overwritten.
        QCOMPARE(t.table.record(5).Nombre, std::string("nave"));
    }

    // Clearing does not close the gap: the record keeps its place and the count stays 3, so the
    // numbers of the other entries do not shift.
    void borrarEmptiesTheSelectedEntryInItsPlace()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        t.clickPicture(2);
        t.click("Command7");
        QCOMPARE(t.table.record(3).Nombre, std::string("vacio"));
        QVERIFY(t.table.record(3).empty());
        QCOMPARE(t.table.record(2).Nombre, std::string("e2"));
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("3"));
        QCOMPARE(t.pixel(2, 0, 0), rgb(systemColour(SystemColour::ButtonFace)));
        QCOMPARE(t.pixel(1, 0, 0), rgb(t.model().pens.colour(2)));
        t.click("Command6");
        QVERIFY(t.read().endsWith("vacio\r\n0,0\r\n"));
    }

    // Sends a sprite from the editor to the bank and back, which shows what survives: size, pens
    // and mask do; a colour of no pen does not.
    void aDoubleClickBringsTheEntryIntoTheEditorAsOneStep()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        t.drawSprite();
        t.clickPicture(1);
        t.click("Command5(0)"); // entry 2 now holds the editor's sprite
        const CellArray drawn = t.model().sprite.cells();

        // Another sprite in the editor, then entry 2 back.
        t.ws.changeSprite("other", [](EditorModel& m) {
            // The editor's sprite is made wider than the entry and filled with pen 7, so that
            // cells the entry does not cover can be recognised afterwards.
            m.sprite.size().setWidthText("8");
            m.sprite.cells().fill(m.pens.colour(7));
            m.sprite.setName("otro"); // the entry keeps "nave"
            return true;
        });
        const SpriteSnapshot other = t.model().snapshot();
        QTest::mouseDClick(t.form->picture(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(t.model().sprite.size().widthText(), std::string("4"));
        QCOMPARE(t.model().sprite.size().heightText(), std::string("2"));
        const PenTable& pens = t.model().pens;
        QCOMPARE(t.model().sprite.cell(cellIndex(0, 0)), drawn[cellIndex(0, 0)]);
        QCOMPARE(t.model().sprite.cell(cellIndex(0, 1)), kMaskColour);
        // It went into the bank as pen 0 because no pen had that colour, so it returns in the
        // colour of pen 0.
        QCOMPARE(t.model().sprite.cell(cellIndex(0, 2)), pens.colour(0)); // no pen had it
        QCOMPARE(t.model().sprite.cell(cellIndex(1, 0)), pens.colour(1));
        // The entry is 4 cells wide, so column 4 is the first one it does not write; the old pen 7
        // must still be there.
        QCOMPARE(t.model().sprite.cell(cellIndex(0, 4)), pens.colour(7)); // outside the entry
        QCOMPARE(t.model().sprite.name(), std::string("otro"));           // the editor's own, kept

        t.ws.undoStack()->undo();
        // One undo has to restore everything the double click changed. If size and cells were
        // separate steps, the snapshot would not match yet.
        QVERIFY(t.model().snapshot() == other);

        // An empty entry sets the size to 0 by 0 and paints nothing.
        t.clickPicture(2);
        t.click("Command7");
        QTest::mouseDClick(t.form->picture(2), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(t.model().sprite.size().widthText(), std::string("0"));
        QCOMPARE(t.model().sprite.size().heightText(), std::string("0"));
        // The undo above brought back the cells of the other sprite, so these are what an entry
        // with nothing to paint must leave alone.
        QVERIFY(t.model().sprite.cells() == other.cells);
    }

    void closingAndOpeningKeepsTheBankAndItsHistory()
    {
        Bank t;
        QVERIFY(t.load(bankOf(5)));
        t.click("Command1");
        t.clickPicture(0);
        t.click("Command7");
        QCOMPARE(t.table.record(2).Nombre, std::string("vacio"));

        t.click("Command3");
        // The window is deleted through a deferred event, which is not delivered while the test
        // runs outside the event loop. Sending it here destroys the window now and sets form to
        // null, so a new window can take its place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t.form);

        // A new window starts at entry 1 with nothing selected, over the bank as it was left.
        t.form = t.newWindow();
        // The new window finds the bank already read in the document; no file is opened again.
        QCOMPARE(t.form->loaded(), 1);
        QCOMPARE(t.table.record(2).Nombre, std::string("vacio"));
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("5"));
        QCOMPARE(t.text("LabelNombre(1)"), QStringLiteral("2: vacio"));
        QVERIFY(!t.form->selection());

        // Its history came along: Ctrl+Z in the new window gives entry 2 back.
        childWindowOf(t.form)->show();
        // Ctrl+Z is a shortcut, so it needs an active window with the focus inside the bank window
        // to arrive there.
        QApplication::setActiveWindow(&t.area);
        QVERIFY(QTest::qWaitForWindowActive(&t.area));
        t.form->picture(0)->setFocus();
        QTest::keyClick(t.form->picture(0), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t.table.record(2).Nombre, std::string("e2"));
        QCOMPARE(t.text("LabelNombre(1)"), QStringLiteral("2: e2"));
    }

    // A file that cannot be read must be refused as a whole: pens, records, count, histories and
    // labels are compared with copies taken just before the attempt.
    void aDamagedFileChangesNothingAndTheNextOpenTriesAgain()
    {
        const QByteArray inks = kInks + "\r\n";
        // In turn: a size that is no number, an ink of 99, a pen that is no number after a good
        // first entry, 101 entries where 100 fit, a height of 42 where 41 is the most, and a row
        // under a width of 0. The third shows that entries already parsed must not reach the bank.
        const QByteArray damaged[] = {
            "1\r\n" + inks + "nave\r\nx,2\r\n",
            "2\r\n1,24,20,6,99,0,2,8,10,12,14,16,18,22,25,11\r\na\r\n0,0\r\nb\r\n0,0\r\n",
            "3\r\n" + inks + "a\r\n2,1\r\n1,1\r\nb\r\n2,1\r\n1,x\r\n", // a bad pen, then the end
            "101\r\n" + inks,
            "1\r\n" + inks + "alto\r\n1,42\r\n",
            "1\r\n" + inks + "a\r\n0,2\r\n5\r\n",
        };
        for (const QByteArray& bytes : damaged) {
            Bank t;
            QVERIFY(t.load(bankOf(2)));
            // A new window starts hidden and is shown once a bank has been read. Closing and
            // replacing the first one makes it possible to check below that a failed read does not
            // show it.
            t.click("Command3");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            t.form = t.newWindow();
            // Moves pen 0 away from the 1 that the good files hold, so a reader that set the inks
            // before finding the damage would be noticed.
            t.ws.changeSprite("ink", [](EditorModel& m) { return m.pens.setInk(0, 13); });
            const SpriteBank table = t.table;
            const PenTable pens = t.model().pens;
            const int steps = t.ws.undoStack()->count();

            MessageCatcher messages;
            QVERIFY(!t.load(bytes));
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Archivo Incorrecto")});
            QVERIFY(t.model().pens == pens);
            QCOMPARE(t.ws.undoStack()->count(), steps);
            for (int i = 0; i < SpriteBank::kRecords; ++i)
                QVERIFY(t.table.record(i) == table.record(i));
            QCOMPARE(t.table.count(), 2);
            // The bank read before stays, as the new window showed it.
            QCOMPARE(t.text("LabelCargado"), QStringLiteral("1"));
            QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("2"));
            QVERIFY(!childWindowOf(t.form)->isVisible());
            // load itself put these bytes there; the point is that the refusal neither mends nor
            // replaces the file.
            QCOMPARE(t.read(), bytes);

            // Mended, the same window reads it.
            QVERIFY(t.load(bankOf(1)));
            QCOMPARE(t.form->loaded(), 1);
            // Pen 0 goes from 13 to the 1 of the file's ink line, so the later good read took its
            // inks as well.
            QCOMPARE(t.model().pens.firmware(0), std::string("1"));
        }
    }

    // Unlike a damaged file, one that merely ends too early is opened with the entries that are
    // complete. The user is told how many were announced and how many were found, since saving
    // will write only those.
    void aBankCutShortOpensWithItsWholeEntriesAndSaysSo()
    {
        QFile fixture(QStringLiteral(TARVO_FIXTURES_DIR "/bank/cut-short.spb"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray bytes = fixture.readAll(); // 3 entries announced, the third cut
        Bank t;
        {
            // The catcher lives just for this load, so the message is known to come from the
            // opening and not from the save further down.
            MessageCatcher messages;
            QVERIFY(t.load(bytes));
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts[0].contains(t.path()));
            QVERIFY2(messages.texts[0].contains(QStringLiteral("de las 3 entradas")) &&
                         messages.texts[0].contains(QStringLiteral("solo tiene 2 completas")),
                     qPrintable(messages.texts[0]));
        }
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("2"));
        QCOMPARE(t.form->loaded(), 1);
        QVERIFY(childWindowOf(t.form)->isVisible());
        QCOMPARE(t.model().pens.firmware(1), std::string("24"));
        QCOMPARE(t.table.record(2).Nombre, std::string("bala"));
        QCOMPARE(t.pixel(1, 0, 0), rgb(t.model().pens.colour(5)));
        QCOMPARE(t.pixel(1, 4, 0), rgb(t.model().pens.colour(6)));
        QVERIFY(t.table.record(3).Nombre.empty()); // the entry cut in two is not taken
        QCOMPARE(t.read(), bytes);                 // opening wrote nothing

        // Saved, the bank is what the window shows: two whole entries.
        QVERIFY(t.form->guardarBanco());
        // The count written is that of the entries kept, 2, and not the 3 the old header
        // announced.
        QVERIFY(t.read().startsWith("2\r\n"));
        QVERIFY(!t.read().contains("cortada"));

        // A whole bank opens without a word.
        Bank whole;
        MessageCatcher messages;
        QVERIFY(whole.load(bankOf(3)));
        QCOMPARE(messages.texts, QStringList());
    }

    // Four saves in a row on one bank: a failing write, a name that cannot be stored, no path, and
    // finally one that works. The first file must still hold its two entries after each of them.
    void aFailedSaveSaysSoAndKeepsTheOldFile()
    {
        Bank t;
        QVERIFY(t.load(bankOf(2)));
        // Entry 1 is cleared first so that the bank differs from its file; if they were equal, the
        // check for the old contents could not tell whether the save had written anything.
        t.clickPicture(0);
        t.click("Command7");
        {
            MessageCatcher messages;
            // The function is asked at each stage of the write and answers an error for the rename
            // alone, so the new contents get as far as possible and fail at the last moment. It
            // stops acting at the end of the block.
            detail::ScopedWriteFault fault(
                [](detail::WriteStage s) { return s == detail::WriteStage::Rename ? EACCES : 0; });
            QVERIFY(!t.form->guardarBanco());
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts[0].startsWith(
                QStringLiteral("No se puede guardar el Banco de Sprites")));
            QCOMPARE(t.read(), bankOf(2));
        }
        {
            // Changes the record directly, not through the window. A name that begins with a quote
            // has no form in the file, so the save must refuse it and say which entry it is.
            t.table.record(1).Nombre = "\"x";
            MessageCatcher messages;
            QVERIFY(!t.form->guardarBanco());
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts[0].contains(QStringLiteral("entrada 1")));
            QCOMPARE(t.read(), bankOf(2));
        }
        {
            // A comma can be stored, in quotes, as the last save shows. So the name is no longer
            // the obstacle and the next failure comes from the empty path alone.
            t.table.record(1).Nombre = "x, y";
            MessageCatcher messages;
            t.form->setPathSource([] { return QString(); });
            QVERIFY(!t.form->guardarBanco());
            QCOMPARE(messages.texts,
                     QStringList{QStringLiteral("Hay que indicar primero el Banco de Sprites")});
        }
        // The path is asked for at the moment of saving.
        t.form->setPathSource([&t] { return t.path(QStringLiteral("otro.spb")); });
        QVERIFY(t.form->guardarBanco());
        // Entry 1 was cleared at the start, hence the size 0,0 under its quoted name.
        QVERIFY(t.read(QStringLiteral("otro.spb")).contains("\"x, y\"\r\n0,0\r\n"));
        // Saving under the other path must leave the file the bank was read from as it was.
        QCOMPARE(t.read(), bankOf(2));
    }
};

QTEST_MAIN(TestBankWindow)
#include "test_bank_window.moc"
