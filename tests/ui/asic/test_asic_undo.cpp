// The ASIC sprite's history and unsaved work, as a user meets them in the real window:
// each edit undone and redone, the history kept while the window is closed, and the
// question before unsaved work is lost.

#include "core/shell/app_folder.h"
#include "asic_window_parts.h"
#include "support/ui_test_support.h"
#include "ui/asic/asic_questions.h"
#include "ui/asic/form_asic.h"
#include "ui/documents/asic_document.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_importar.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::shown;

namespace {

constexpr Colour kBlank = 0x00C0C0C0;

// Everything the history may touch.
struct State
{
    std::vector<AsicPixel> pixels;
    std::vector<AsicPen> pens;
    std::vector<AsicLevel> levels;
    // Compares the three vectors element by element. File paths, the chosen pens and the unsaved
    // mark are not in State, so tests that care about those check them separately.
    bool operator==(const State&) const = default;
};

// Takes the snapshot from the document and not from the widgets, and as copies, so it stays as it
// was while the document changes. checkShows covers the other half, that the window agrees with
// the document.
State stateOf(const AsicDocument& d)
{
    State s;
    for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
        s.pixels.push_back(d.model().pixel(n));
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        s.pens.push_back(d.model().pen(i));
    for (int k = 0; k < 3; ++k)
        s.levels.push_back(d.level(k));
    return s;
}

struct Editor : test::AsicWindowParts<Editor>
{
    // The order of these members matters: each one uses those above it, and they are destroyed
    // from the bottom up, so the form goes before its document and the folder goes last.
    QTemporaryDir dir;
    AsicDocument doc{dir.path(), kBlank};
    FormAsic form{&doc};
    test::UndoKeys keys{&form};
    Editor()
    {
        // This form stands alone, without the frame, so keys is what ties the undo and redo keys
        // to the document's stack. The tests that open a FormTarvoMdi send the same keys with no
        // such helper.
        keys.actOn(doc.undoStack());
        form.show();
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(name); }
    void key(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(&form, k, m); }
};

// The window shows the document: swatches, level columns, fields, bars and pixels.
void checkShows(FormAsic& form)
{
    // A failed QCOMPARE in here marks the test as failed but returns only from this helper, so the
    // calling test goes on to its next line.
    const AsicDocument& d = *form.document();
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i) {
        QCOMPARE(shown(child(&form, QStringLiteral("Label1(%1)").arg(i))), d.model().pen(i).colour);
        QCOMPARE(child<QLabel>(&form, QStringLiteral("r(%1)").arg(i))->text().toStdString(),
                 d.model().pen(i).levels[0]);
    }
    const char* fields[3] = {"T_R", "T_G", "T_B"};
    const char* bars[3] = {"VScroll_R", "VScroll_G", "VScroll_B"};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(child<QLineEdit>(&form, fields[k])->text(), d.level(k).text);
        QCOMPARE(child<QScrollBar>(&form, bars[k])->value(), d.level(k).scroll);
    }
    CellGrid* grid = form.grid();
    // The grid is rendered afresh into an image, which is measured in device pixels while cellRect
    // is in logical ones. At a ratio of 2 a cell centre at (10, 10) is read at (20, 20).
    const QImage drawn = grid->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // A sample of cells that the edits touch, with the last pixel, 255, among them. An edit that
    // paints elsewhere needs its cells added here for the drawing to be checked.
    for (int n : {0, 1, 5, 17, 255}) {
        const QPoint at = grid->cellRect(n).center() * ratio;
        QCOMPARE(fromQColor(drawn.pixelColor(at)), d.model().pixel(n).colour);
    }
}

// Answers the next real message box with the button captioned answer, and keeps its text.
struct BoxAnswer
{
    QString text;
    bool answered = false;
    explicit BoxAnswer(const QString& answer)
    {
        // A modal box blocks the code that opens it, so the answer has to come from a timer
        // running in the box's own event loop. Make the BoxAnswer before the click that opens the
        // box, and keep it in scope until the box is answered, because the callback writes to its
        // members.
        auto* timer = new QTimer(qApp);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, answer] {
            // Until a message box is the active modal widget, the timer simply tries again 20 ms
            // later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == answer) {
                    answered = true;
                    b->click();
                }
            // Without a button of that caption the box is still closed, so the test fails on
            // answered instead of hanging in the modal loop.
            if (!answered)
                box->reject();
            // One BoxAnswer serves one box. The timer is deleted later because this code is
            // running inside its own signal.
            timer->deleteLater();
        });
        timer->start();
    }
};

// Holds the left button on a level bar at at, moving it to to before the release.
void holdOnBar(QScrollBar* bar, QPoint at, QPoint to, int waitMs)
{
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    // Halfway first, so that the drag runs through more than one value.
    for (const QPoint p : {(at + to) / 2, to}) {
        // When at and to are the same point, both steps equal at and no move is sent: the button
        // is simply held still, as the arrow test needs.
        if (p == at)
            continue;
        // A move has no button of its own, so that argument is NoButton; the held left button goes
        // in the set of buttons, which is how the bar knows that it is being dragged.
        QMouseEvent move(QEvent::MouseMove, p, bar->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(bar, &move);
    }
    // The wait runs the event loop, so the bar's repeat timer can fire while the button is still
    // down.
    QTest::qWait(waitMs);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
}

using Edit = std::function<void(Editor&)>;

void writeFile(const QString& path, const QByteArray& bytes)
{
    test::writeAll(path, bytes);
}

QByteArray spriteText(const char* firstRow)
{
    // firstRow gives the sixteen values of the first row, which land in pixels 0 to 15; the
    // fifteen rows added below it are all pen 0.
    QByteArray text = QByteArray("db ") + firstRow + "\r\n";
    for (int r = 1; r < 16; ++r)
        text += "db 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    return text;
}

} // namespace

// Lets addColumn and QFETCH carry an Edit inside a QVariant. The macro specialises a Qt template,
// so it has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Edit)

class TestAsicUndo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_app;

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.isValid());
        // Set before the first test builds a window, so that the application folder is a temporary
        // one that goes away with this object.
        setApplicationFolder(QFile::encodeName(m_app.path()).toStdString());
    }

    void eachEditUndoesAndRedoesAsOneStep_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("step");
        // The stroke crosses pixels 1 and 17, which the setup painted with pen 2, as well as
        // untouched ones, and comes back to 1 at the end. However many cells it changes, it must
        // be a single step.
        QTest::newRow("stroke") << Edit([](Editor& e) {
            QTest::mousePress(e.pen(1), Qt::LeftButton);
            test::drag(e.grid(), {0, 1, 2, 3, 4, 5, 17, 1});
        }) << "trazo";
        QTest::newRow("stroke with the right button") << Edit([](Editor& e) {
            QTest::mousePress(e.pen(2), Qt::RightButton);
            test::drag(e.grid(), {255, 254}, Qt::RightButton);
        }) << "trazo";
        // The setup leaves the levels at 9, 12, 3 and pen 1 at 15, 0, 0, so the double click
        // really changes the pen. The plain click that comes before it must add no step.
        QTest::newRow("pen colour")
            << Edit([](Editor& e) { e.doubleClickPen(1); }) << "color de la pluma 1";
        QTest::newRow("typed level")
            << Edit([](Editor& e) { e.field("T_G")->setText("7"); }) << "nivel de verde";
        // Text that is no number is kept as typed and can be undone like a valid level. State and
        // checkShows compare both the text and the bar's position.
        QTest::newRow("level that is not one")
            << Edit([](Editor& e) { e.field("T_B")->setText("x"); }) << "nivel de azul";
        QTest::newRow("held arrow") << Edit([](Editor& e) {
            QScrollBar* r = e.scroll("VScroll_R");
            const QPoint bottom(r->width() / 2, r->height() - 2);
            // Pressed and released at the same point, so nothing is dragged. Whatever the arrow
            // does to the level during these 900 ms has to end up as one step.
            holdOnBar(r, bottom, bottom, 900);
            QVERIFY2(r->value() < 9, "the arrow repeated");
        }) << "nivel de rojo";
        QTest::newRow("thumb dragged") << Edit([](Editor& e) {
            QScrollBar* g = e.scroll("VScroll_G");
            const QPoint thumb = test::scrollBarPartCentre(g, QStyle::SC_ScrollBarSlider);
            holdOnBar(g, thumb, thumb + QPoint(0, 30), 0);
            // Green starts at 12, so a value below 11 means at least two levels were crossed, and
            // the drag must still count as one step.
            QVERIFY2(g->value() < 11, "the thumb moved by more than one level");
        }) << "nivel de verde";
        QTest::newRow("sprite load") << Edit([](Editor& e) {
            // The row gives pixels 0, 1 and 5, which checkShows samples, the pens 1, 2 and 1.
            // Pixel 17, painted by the setup, goes back to pen 0.
            writeFile(e.path("in.spt"), spriteText("1,2,1,2,0,1,0,0,0,0,0,0,0,0,0,7"));
            e.field("T_direcc_sprite")->setText(e.path("in.spt"));
            // The setup has left unsaved work, so this load asks first. Discarding lets it go on
            // and adds no step beyond the load itself.
            BoxAnswer discard(QStringLiteral("Descartar"));
            e.click("Command3");
            QVERIFY(discard.answered);
            // The box gone, the window is the active one again, as on a desktop.
            e.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e.form));
        }) << "carga del sprite";
        QTest::newRow("palette load") << Edit([](Editor& e) {
            // Sixteen lines, one for each pen, with spaces in some and commas in another, so both
            // separators have to be read.
            QByteArray text = "1 2 3\r\n15,0,0\r\n";
            for (int i = 2; i < 16; ++i)
                text += "4 5 6\r\n";
            writeFile(e.path("in.pal"), text);
            e.field("T_direcc_paleta")->setText(e.path("in.pal"));
            BoxAnswer discard(QStringLiteral("Descartar"));
            e.click("Command5");
            QVERIFY(discard.answered);
            // The box gone, the window is the active one again, as on a desktop.
            e.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e.form));
        }) << "carga de la paleta";
    }
    void eachEditUndoesAndRedoesAsOneStep()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, step);
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        // Pens 1 and 2 coloured and some pixels painted, so that every edit changes something.
        e.setLevels(15, 0, 0);
        e.doubleClickPen(1);
        e.setLevels(0, 0, 15);
        e.doubleClickPen(2);
        QTest::mousePress(e.pen(2), Qt::LeftButton);
        test::drag(e.grid(), {1, 17});
        // Gives the level edits a known start that differs from what they set: green goes from 12
        // to 7, for example.
        e.setLevels(9, 12, 3);
        QUndoStack* stack = e.doc.undoStack();
        // The setup has pushed steps of its own, so the edit is measured against this count and
        // not against zero.
        const int steps = stack->count();
        const State before = stateOf(e.doc);

        edit(e);
        const State after = stateOf(e.doc);
        // An edit that changed nothing would let the undo and redo checks below pass without
        // proving anything.
        QVERIFY(after != before);
        QCOMPARE(stack->count(), steps + 1);
        QCOMPARE(stack->undoText(), step);
        checkShows(e.form);

        e.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stateOf(e.doc), before);
        checkShows(e.form);
        e.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stateOf(e.doc), after);
        checkShows(e.form);
        e.key(Qt::Key_Z, Qt::ControlModifier);
        e.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stateOf(e.doc), after);
        // Undone steps stay in a QUndoStack's count until something new is pushed. An unchanged
        // count therefore also shows that refreshing the fields and bars after an undo pushed no
        // step of its own, which would have thrown the redo away.
        QCOMPARE(stack->count(), steps + 1);
    }

    void choosingPensAndListingsAreNoSteps()
    {
        Editor e;
        QTest::mousePress(e.pen(3), Qt::LeftButton);
        QTest::mousePress(e.pen(4), Qt::RightButton);
        e.click("Command1");
        e.click("C_PaletaASM");
        QCOMPARE(e.doc.undoStack()->count(), 0);
        // Painting a pixel with what it already holds is no step either.
        QTest::mousePress(e.pen(0), Qt::LeftButton);
        test::drag(e.grid(), {0});
        QCOMPARE(e.doc.undoStack()->count(), 0);
    }

    void historyOutlivesTheWindowInTheFrame()
    {
        FormTarvoMdi frame;
        frame.show();
        FormAsic* form = frame.showAsic();
        QTest::mousePress(child(form, "Label1(0)"), Qt::LeftButton);
        // Only green and blue are moved. The 15 expected further down in pen 5's levels is the red
        // that a new document starts with.
        child<QScrollBar>(form, "VScroll_G")->setValue(4);
        child<QScrollBar>(form, "VScroll_B")->setValue(2);
        QTest::mouseClick(child(form, "Label1(5)"), Qt::LeftButton);
        QTest::mouseDClick(child(form, "Label1(5)"), Qt::LeftButton);
        QTest::mousePress(child(form, "Label1(5)"), Qt::LeftButton);
        test::drag(form->grid(), {40, 41, 42});
        child<QLineEdit>(form, "T_direcc_sprite")->setText(QStringLiteral("otro.spt"));
        AsicDocument* document = frame.asicDocument();
        const State drawn = stateOf(*document);

        // The QPointer turns null when the form is deleted. That can happen some turns of the
        // event loop after close, hence the QTRY_VERIFY.
        QPointer<FormAsic> closed = form;
        childWindowOf(form)->close();
        QTRY_VERIFY(!closed);
        QCOMPARE(stateOf(*document), drawn);

        form = frame.showAsic();
        // The frame keeps the document while its window is closed, and the new form is attached to
        // the same one. That is why the history, the file path and the unsaved mark are still
        // there.
        QCOMPARE(form->document(), document);
        checkShows(*form);
        QCOMPARE(child<QLineEdit>(form, "T_direcc_sprite")->text(), QStringLiteral("otro.spt"));
        QCOMPARE(form->windowTitle(), QStringLiteral("FormAsic*"));
        QCOMPARE(childWindowOf(form)->windowTitle(), QStringLiteral("FormAsic*"));
        // The newest step is the stroke, since typing a file path adds none. This undo clears
        // pixels 40 to 42 and leaves pen 5 its colour; the next one takes the colour away.
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        for (int n : {40, 41, 42})
            QCOMPARE(document->model().pixel(n).pen, std::string("0"));
        QCOMPARE(document->model().pen(5).levels, (AsicLevels{"15", "4", "2"}));
        checkShows(*form);
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document->model().pen(5).levels, AsicLevels{});
        // Back where it was saved (never): the mark goes.
        QCOMPARE(form->windowTitle(), QStringLiteral("FormAsic"));
        // The green and blue levels are still where the test moved them, yet the mark is gone:
        // levels alone do not count as unsaved work.
        QCOMPARE(childWindowOf(form)->windowTitle(), QStringLiteral("FormAsic"));
    }

    void theImportIsOneStepIntoTheDocument()
    {
        FormTarvoMdi frame;
        frame.show();
        test::MessageCatcher messages;
        FormImportar* import = frame.showImport();
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        QTest::mouseClick(child(import, "Command2"), Qt::LeftButton); // picture from the clipboard
        QTest::mouseClick(child(import, "Command4"), Qt::LeftButton); // into the ASIC editor
        AsicDocument* document = frame.asicDocument();
        QUndoStack* stack = document->undoStack();
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("importación del sprite"));
        QVERIFY(document->modified());
        const State imported = stateOf(*document);
        // The picture must land on some pen other than 0, or the undo below would have nothing to
        // show.
        QVERIFY(imported.pixels[0].pen != "0");
        stack->undo();
        for (const AsicPixel& p : stateOf(*document).pixels)
            QCOMPARE(p, (AsicPixel{"0", document->model().pen(0).colour}));
        stack->redo();
        QCOMPARE(stateOf(*document), imported);
        // The clipboard is shared with the rest of the desktop, so the test picture is not left on
        // it.
        QGuiApplication::clipboard()->clear();
    }

    // Each answer to a load over unsaved work, with the real box.
    void aLoadOverUnsavedWorkAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("palette");
        for (bool palette : {false, true}) {
            const char* part = palette ? "palette " : "sprite ";
            QTest::newRow(QByteArray(part).append("Guardar").constData()) << "Guardar" << palette;
            QTest::newRow(QByteArray(part).append("Descartar").constData())
                << "Descartar" << palette;
            QTest::newRow(QByteArray(part).append("Cancelar").constData()) << "Cancelar" << palette;
        }
    }
    void aLoadOverUnsavedWorkAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, palette);
        Editor e;
        const QString mine = e.path(palette ? "mine.pal" : "mine.spt");
        const QString other = e.path(palette ? "other.pal" : "other.spt");
        const char* pathField = palette ? "T_direcc_paleta" : "T_direcc_sprite";
        // The work was saved once, then changed.
        e.field(pathField)->setText(mine);
        e.setLevels(3, 4, 5);
        e.doubleClickPen(1);
        QTest::mousePress(e.pen(1), Qt::LeftButton);
        test::drag(e.grid(), {9});
        e.click(palette ? "Command4" : "Command2");
        // Only the part under test has been saved. With palette set, the pixel painted above
        // remains unsaved sprite work, and in the other case pen 1's colour remains unsaved
        // palette work.
        const QByteArray saved = test::readAll(mine);
        if (palette) {
            e.setLevels(15, 15, 0);
            e.doubleClickPen(1);
        } else {
            test::drag(e.grid(), {10});
        }
        QCOMPARE(e.form.windowTitle(), QStringLiteral("FormAsic*"));
        QByteArray otherText = spriteText("2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2");
        if (palette) {
            otherText.clear();
            for (int i = 0; i < 16; ++i)
                otherText += "1 1 1\r\n";
        }
        writeFile(other, otherText);
        const State work = stateOf(e.doc);
        const int steps = e.doc.undoStack()->count();

        e.field(pathField)->setText(other);
        BoxAnswer box(answer);
        e.click(palette ? "Command5" : "Command3");
        QVERIFY(box.answered);
        // The path field already names the other file, but the box must name the one the work
        // belongs to, so the document has to remember that file apart from the field's text.
        QVERIFY2(box.text.contains(mine), qPrintable(box.text));

        if (answer == "Cancelar") {
            QCOMPARE(stateOf(e.doc), work);
            QCOMPARE(test::readAll(mine), saved);
            QCOMPARE(e.doc.undoStack()->count(), steps);
            QCOMPARE(e.form.windowTitle(), QStringLiteral("FormAsic*"));
            return;
        }
        // Saved or dropped, the other file is loaded, as one step that undoes.
        QCOMPARE(e.doc.undoStack()->count(), steps + 1);
        if (palette)
            QCOMPARE(e.doc.model().pen(1).levels, (AsicLevels{"1", "1", "1"}));
        else
            QCOMPARE(e.doc.model().pixel(9).pen, std::string("2"));
        // Asks about the loaded part alone, because the other part still has its unsaved change
        // and the document as a whole is modified.
        QVERIFY(!(palette ? e.doc.paletteModified() : e.doc.spriteModified()));
        if (answer == "Guardar") {
            QVERIFY(test::readAll(mine) != saved);
            // A second, untouched editor reads the saved file back, which proves that it holds the
            // change made after the first save: pen 1 at 15, 15, 0, or pixel 10 in pen 1.
            Editor check;
            check.field(pathField)->setText(mine);
            check.click(palette ? "Command5" : "Command3");
            if (palette)
                QCOMPARE(check.doc.model().pen(1).levels, (AsicLevels{"15", "15", "0"}));
            else
                QCOMPARE(check.doc.model().pixel(10).pen, std::string("1"));
        } else {
            QCOMPARE(test::readAll(mine), saved);
        }
        // Even after Descartar the dropped work is one undo away.
        e.doc.undoStack()->undo();
        QCOMPARE(stateOf(e.doc), work);
    }

    void noQuestionWithoutUnsavedWork()
    {
        Editor e;
        writeFile(e.path("a.spt"), spriteText("3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
        e.field("T_direcc_sprite")->setText(e.path("a.spt"));
        e.click("Command3"); // a box left open here would block the test
        QCOMPARE(e.doc.model().pixel(0).pen, std::string("3"));
        // Loading is a step in the history, yet the result matches its file and so counts as
        // saved.
        QVERIFY(!e.doc.modified());
        // A second load over what was only loaded asks nothing either.
        e.click("Command3");
        QVERIFY(!e.doc.modified());
    }

    // The question at the end of the program, each answer, without ending this one.
    void theEndQuestionSavesBothFiles_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Guardar") << "Guardar";
        QTest::newRow("Descartar") << "Descartar";
        QTest::newRow("Cancelar") << "Cancelar";
    }
    void theEndQuestionSavesBothFiles()
    {
        QFETCH(QString, answer);
        Editor e;
        const QString sprite = e.path("fin.spt");
        const QString palette = e.path("fin.pal");
        e.field("T_direcc_sprite")->setText(sprite);
        e.field("T_direcc_paleta")->setText(palette);
        // Saving both parts first ties each to its file, so the box has two paths to name, and it
        // gives the bytes to compare with later.
        e.click("Command2");
        e.click("Command4");
        const QByteArray savedSprite = test::readAll(sprite);
        const QByteArray savedPalette = test::readAll(palette);
        e.setLevels(6, 15, 15);
        e.doubleClickPen(4);
        QTest::mousePress(e.pen(4), Qt::LeftButton);
        test::drag(e.grid(), {3});
        const State work = stateOf(e.doc);

        BoxAnswer box(answer);
        const bool goOn = offerSaveAsic(&e.form, e.doc, AsicWork::All);
        QVERIFY(box.answered);
        QVERIFY2(box.text.contains(sprite) && box.text.contains(palette), qPrintable(box.text));
        // The result tells the caller whether it may carry on with ending the program; of the
        // three answers only Cancelar stops it.
        QCOMPARE(goOn, answer != "Cancelar");
        QCOMPARE(stateOf(e.doc), work);
        // Descartar lets the program go on without touching the document, so the work still counts
        // as modified afterwards.
        QCOMPARE(e.doc.modified(), answer != "Guardar");
        if (answer == "Guardar") {
            QVERIFY(test::readAll(sprite).startsWith("db 0,0,0,4,"));
            // Pens 0 to 3 were never given a colour, and each writes its three empty levels as two
            // commas. The fifth line is pen 4.
            QVERIFY(test::readAll(palette).startsWith(",,\r\n,,\r\n,,\r\n,,\r\n6,15,15\r\n"));
        } else {
            QCOMPARE(test::readAll(sprite), savedSprite);
            QCOMPARE(test::readAll(palette), savedPalette);
        }
    }

    void guardarThatCannotWriteKeepsEverything()
    {
        Editor e;
        const QString sprite = e.path("s.spt");
        e.field("T_direcc_sprite")->setText(sprite);
        e.click("Command2");
        QTest::mousePress(e.pen(4), Qt::LeftButton);
        test::drag(e.grid(), {3});
        // The file it belongs to became a folder: the save fails.
        QVERIFY(QFile::remove(sprite));
        QVERIFY(QDir(e.dir.path()).mkdir("s.spt"));
        const State work = stateOf(e.doc);
        test::MessageCatcher messages;
        setSaveHandler([](const QString&) { return SaveAnswer::Save; });
        // The guard puts the real question back even if a QVERIFY below returns early. Otherwise
        // the next test would get this fixed answer and its BoxAnswer would meet no box.
        const auto restore = qScopeGuard([] { setSaveHandler({}); });
        // The answer was to save, but the save failed, so the caller must be told not to go on or
        // the work would be lost.
        QVERIFY(!offerSaveAsic(&e.form, e.doc, AsicWork::All));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(sprite), qPrintable(messages.texts[0]));
        QCOMPARE(stateOf(e.doc), work);
        QVERIFY(e.doc.modified());
    }

    // Last: once the program has ended, no modal box can run in this process.
    void closingTheFrameAsksAboutTheAsicWork()
    {
        QTemporaryDir config;
        FormTarvoMdi frame;
        frame.show();
        FormAsic* form = frame.showAsic();
        AsicDocument* document = frame.asicDocument();
        const QString sprite = QDir(config.path()).filePath("fin.spt");
        child<QLineEdit>(form, "T_direcc_sprite")->setText(sprite);
        QTest::mouseClick(child(form, "Command2"), Qt::LeftButton);
        QTest::mousePress(child(form, "Label1(4)"), Qt::LeftButton);
        test::drag(form->grid(), {3});
        // Closing the window loses nothing and asks nothing.
        childWindowOf(form)->close();
        QVERIFY(document->modified());

        bool ended = false;
        connect(&frame, &FormTarvoMdi::programEnded, this, [&] { ended = true; });
        {
            // The inner block ends this BoxAnswer before the second close makes its own.
            // Cancelling must leave the frame open and the program running.
            BoxAnswer box(QStringLiteral("Cancelar"));
            frame.close();
            QVERIFY(box.answered);
            QVERIFY(!ended);
            QVERIFY(frame.isVisible());
        }
        BoxAnswer box(QStringLiteral("Guardar"));
        frame.close();
        QVERIFY(box.answered);
        QVERIFY(ended);
        // The ASIC window was closed long before, so the save works from the document that the
        // frame holds. The fourth value is pixel 3, painted with pen 4.
        QVERIFY(test::readAll(sprite).startsWith("db 0,0,0,4,"));
    }
};

// Qt Test runs the private slots in the order they are declared, so a new test belongs above
// closingTheFrameAsksAboutTheAsicWork. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestAsicUndo)
#include "test_asic_undo.moc"
