// One undo group over every document: it follows the active window, names the next step in
// the "Edición" menu, carries the one set of undo keys into every window, keeps the
// histories past their windows, takes back the mode switch, and the sprite's unsaved work
// is asked about before it goes.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/bank/form_banco.h"
#include "ui/blocks/form_bloques.h"
#include "ui/documents/asic_document.h"
#include "ui/documents/bank_document.h"
#include "ui/documents/documents.h"
#include "ui/documents/map_workspace.h"
#include "ui/documents/mapper_document.h"
#include "ui/documents/palette_document.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_about.h"
#include "ui/import/form_imagen.h"
#include "ui/import/form_importar.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/shell/entry_picture.h"
#include "ui/shell/message_box.h"
#include "ui/sprite/form_tarvo_texts.h"
#include "ui/sprite/form_zoom.h"
#include "ui/sprite/sprite_files.h"
#include "ui/documents/sprite_commands.h"
#include "ui/documents/workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace tarvo;
using tarvo::test::SaveAnswers;

namespace {

// Finds the action by its object name, not its caption, which changes with the next step. The
// result is null for an unknown name, and the callers use it unchecked.
QAction* editAction(FormTarvoMdi& frame, const char* name)
{
    return frame.findChild<QAction*>(QLatin1String(name));
}

// Every document as it stands: the sprite, the working pens, the bank, the ASIC sprite and
// the screen being mapped.
QString everything(FormTarvoMdi& frame)
{
    Documents* d = frame.documents();
    QStringList parts;
    const EditorModel& m = d->sprite()->model();
    for (int i = 0; i < kGridCells; ++i)
        parts << QString::number(m.sprite.cell(i));
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        parts << QString::fromStdString(m.pens.firmware(i));
    // The section names keep the parts apart in the joined text, so that a failed comparison shows
    // which document moved.
    parts << QStringLiteral("palette");
    for (const Pen& pen : d->palette()->pens())
        parts << QString::fromStdString(pen.firmware);
    parts << QStringLiteral("bank") << QString::number(d->bank()->bank().count());
    for (int i = 0; i <= d->bank()->bank().count(); ++i)
        parts << QString::fromStdString(d->bank()->bank().record(i).Nombre);
    // The ASIC sprite is read only once it exists, so the text can grow when its window is opened.
    // Two snapshots are comparable only if both are taken after that.
    if (d->hasAsic()) {
        parts << QStringLiteral("asic");
        for (int k = 0; k < 3; ++k)
            parts << d->asic()->level(k).text;
        for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
            for (const std::string& level : d->asic()->model().pen(i).levels)
                parts << QString::fromStdString(level);
    }
    parts << QStringLiteral("screen") << QString::number(d->mapper()->number());
    // The first 40 cells are enough here: the tests place their block on cell 4.
    for (int k = 0; k < 40; ++k)
        parts << QString::number(d->mapper()->cell(k));
    return parts.join(',');
}

// A key as a person gives it: the frame active, the focus on focus inside its window.
void key(FormTarvoMdi& frame, QWidget* focus, int k, Qt::KeyboardModifiers modifiers)
{
    // Shortcuts are delivered only to an active window, hence the wait. A QVERIFY that fails in
    // here leaves this helper alone, not the test that called it; the failure is still recorded.
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key(k), modifiers);
}

// Somewhere in window the keys can reach: a button, which takes no Ctrl+Z of its own.
QWidget* aButtonOf(QWidget* window)
{
    // Hidden, disabled or non-tabbing buttons could not hold the focus. With no button left, the
    // window itself takes the keys.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
            return b;
    return window;
}

// A window of the frame, opened and shown, with where its keys go and an edit of its
// document.
struct Opened
{
    QWidget* window;
    QWidget* focus;
    // Left empty by the windows that keep no history; their test never calls it.
    std::function<void()> edit;
};
using Opener = std::function<Opened(test::FrameInFolder&)>;

// One undo step of the sprite: beginStroke() opens it and paintCell() fills it. The tests count on
// the cell holding another colour beforehand, or the undo would show no difference.
void stroke(Workspace* ws, int cell)
{
    ws->beginStroke();
    ws->paintCell(cell, 0x00FFFFFF);
}

// One row for each answer to the save question.
void answerRows()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Guardar") << int(SaveAnswer::Save);
    QTest::newRow("Descartar") << int(SaveAnswer::Discard);
    QTest::newRow("Cancelar") << int(SaveAnswer::Cancel);
}

// Pressing a slot picks the block, and the press and release on the screen's grid put it down as
// one step. For example, placeBlock(mapper, 2, 4) leaves cell(4) at 2, and undoing it returns the
// cell to 0.
void placeBlock(FormMapeador* mapper, int block, int cell)
{
    test::pressCell(mapper->slotGrid(), block);
    test::pressCell(mapper->cellGrid(), cell);
    test::release(mapper->cellGrid(), cell);
}

} // namespace

// Lets an Opener be stored as a column of test data. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

class TestUndoGroup : public QObject
{
    Q_OBJECT

private slots:
    void theGroupFollowsTheActiveWindowAndTheMenuNamesTheNextStep()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages;
        QAction* undo = editAction(f.frame, "Deshacer");
        QAction* redo = editAction(f.frame, "Rehacer");
        // The sprite gets its step first, so that the mapper's later step has something to be
        // confused with if the group followed the wrong stack.
        f.ws->beginStroke();
        f.ws->paintCell(0, 0x00FFFFFF);
        QCOMPARE(undo->text(), QStringLiteral("Deshacer trazo"));

        f.frame.toggleMapper();
        FormMapeador* mapper = f.frame.mapper(false);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(mapper));
        test::pressCell(mapper->slotGrid(), 2);
        test::pressCell(mapper->cellGrid(), 4);
        test::release(mapper->cellGrid(), 4);
        QCOMPARE(undo->text(), QStringLiteral("Deshacer colocación de bloques"));
        // The same action object serves both windows: here it acts on the mapper's stack, and
        // after the sprite editor is activated below it acts on the sprite's.
        undo->trigger();
        QCOMPARE(mapper->document()->cell(4), 0);
        QCOMPARE(f.ws->model().sprite.cell(0), Colour(0x00FFFFFF)); // the sprite untouched
        QCOMPARE(redo->text(), QStringLiteral("Rehacer colocación de bloques"));

        // No edit happens between the two checks, so the change of caption can come only from the
        // change of active window.
        f.frame.area()->setActiveSubWindow(f.frame.spriteEditorWindow());
        QCOMPARE(undo->text(), QStringLiteral("Deshacer trazo"));
        undo->trigger();
        QVERIFY(f.ws->model().sprite.cell(0) != Colour(0x00FFFFFF));
        QCOMPARE(mapper->document()->cell(4), 0);
        QCOMPARE(redo->text(), QStringLiteral("Rehacer trazo"));

        // The palette editor's choices are steps of its own; its "Aplicar" changes the
        // sprite, so it is the sprite's step, named where the sprite is.
        FormPaleta* palette = f.frame.palette(true);
        showChildWindow(palette);
        // Pen 2 is selected first, then colour 13 is given to it; the click on Command2 applies
        // the palette to the sprite.
        QTest::mouseClick(palette->findChild<QWidget*>("LabelPalActual(2)"), Qt::LeftButton);
        QTest::mouseClick(palette->findChild<QWidget*>("Label1(13)"), Qt::LeftButton);
        QTest::mouseClick(palette->findChild<QWidget*>("Command2"), Qt::LeftButton);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(palette));
        // The apply was the later action, yet the palette window still names the pen's colour,
        // since the apply went on the sprite's stack.
        QCOMPARE(undo->text(), QStringLiteral("Deshacer color de la pluma 2"));
        f.frame.area()->setActiveSubWindow(f.frame.spriteEditorWindow());
        QCOMPARE(undo->text(), QStringLiteral("Deshacer aplicación de la paleta"));
    }

    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y from inside each window take back and give again its
    // own document's last step, and touch nothing else.
    void theKeysActOnTheWindowsOwnDocument_data()
    {
        // Each row carries a function instead of a window, because the frame is built afresh
        // inside the test. The edits capture that frame by reference, which holds as long as they
        // run before the test returns.
        QTest::addColumn<Opener>("open");
        QTest::newRow("sprite editor") << Opener([](test::FrameInFolder& f) {
            return Opened{f.editor, f.editor->grid(), [&f] { stroke(f.ws, 7); }};
        });
        // The zoom and the import window have no document of their own in these rows: their edit
        // is a stroke on the sprite, and the keys must reach the sprite's history from there.
        QTest::newRow("zoom") << Opener([](test::FrameInFolder& f) {
            FormZoom* zoom = f.frame.zoom(true);
            showChildWindow(zoom);
            return Opened{zoom, aButtonOf(zoom), [&f] { stroke(f.ws, 7); }};
        });
        QTest::newRow("import") << Opener([](test::FrameInFolder& f) {
            FormImportar* import = f.frame.showImport();
            return Opened{import, aButtonOf(import), [&f] { stroke(f.ws, 7); }};
        });
        QTest::newRow("palette") << Opener([](test::FrameInFolder& f) {
            FormPaleta* p = f.frame.palette(true);
            showChildWindow(p);
            return Opened{p, aButtonOf(p), [p] {
                              // Selecting pen 5 and then clicking a colour makes the one step; the
                              // order matters, as the colour goes to the selected pen.
                              QTest::mouseClick(p->findChild<QWidget*>("LabelPalActual(5)"),
                                                Qt::LeftButton);
                              QTest::mouseClick(p->findChild<QWidget*>("Label1(13)"),
                                                Qt::LeftButton);
                          }};
        });
        QTest::newRow("bank") << Opener([](test::FrameInFolder& f) {
            // The bank window is opened from a file, so the file is written and its path set
            // before openBank() is called.
            test::writeAll(f.path("banco.spb"), "1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11"
                                                "\r\ne1\r\n2,1\r\n1,16\r\n");
            f.editor->setBankPath(f.path("banco.spb"));
            f.frame.openBank();
            FormBanco* bank = f.frame.bankWindow();
            // The keys go to a picture of the bank here, not to a button, so the shortcut is also
            // tried from that kind of widget.
            return Opened{bank, bank->picture(0), [bank] {
                              // "Add"
                              QTest::mouseClick(bank->findChild<QWidget*>("Command4"),
                                                Qt::LeftButton);
                          }};
        });
        QTest::newRow("ASIC") << Opener([](test::FrameInFolder& f) {
            FormAsic* asic = f.frame.showAsic();
            // Setting the scroll bar's value stands for dragging it. The bar signals only a real
            // change, so the value has to differ from the one it starts with.
            return Opened{asic, aButtonOf(asic),
                          [asic] { asic->findChild<QScrollBar*>("VScroll_G")->setValue(4); }};
        });
        QTest::newRow("mapper") << Opener([](test::FrameInFolder& f) {
            f.frame.toggleMapper();
            FormMapeador* mapper = f.frame.mapper(false);
            return Opened{mapper, mapper->cellGrid(), [mapper] { placeBlock(mapper, 2, 4); }};
        });
    }
    void theKeysActOnTheWindowsOwnDocument()
    {
        QFETCH(Opener, open);
        test::FrameInFolder f;
        test::MessageCatcher messages(false);
        // Steps in two other histories, either of which a wrong key would take back.
        stroke(f.ws, 0);
        // The palette's step joins the sprite's, made just before. For the sprite and palette
        // rows, one of these lies beneath the edit in the same history, so one undo must stop
        // short of it.
        f.frame.documents()->palette()->chooseColour(26);
        const Opened window = open(f);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(window.window));
        // Taken after the window is open, so that whatever opening adds to the snapshot is in both
        // sides of the comparison.
        const QString before = everything(f.frame);
        window.edit();
        const QString after = everything(f.frame);
        // Without this an edit that did nothing would let every comparison below pass.
        QVERIFY(after != before);

        key(f.frame, window.focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(everything(f.frame), before);
        key(f.frame, window.focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(everything(f.frame), after);
        // Undone once more so that Ctrl+Y has a step to give back; the first redo was spent on
        // Ctrl+Shift+Z.
        key(f.frame, window.focus, Qt::Key_Z, Qt::ControlModifier);
        key(f.frame, window.focus, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(everything(f.frame), after);
    }

    // A window whose document keeps no history has nothing to undo, whatever another
    // window's history holds.
    void aWindowWithoutHistoryUndoesNothing_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("file chooser") << Opener([](test::FrameInFolder& f) {
            // The chooser opens only in answer to a request, here the one for loading a sprite.
            f.frame.chooser()->request(QStringLiteral("CargaSprite"));
            FormArchivo* chooser = f.frame.chooser()->openChooser();
            return Opened{chooser, aButtonOf(chooser), {}};
        });
        QTest::newRow("image picker") << Opener([](test::FrameInFolder& f) {
            FormImagen* picker = f.frame.showImagePicker();
            return Opened{picker, aButtonOf(picker), {}};
        });
        QTest::newRow("About") << Opener([](test::FrameInFolder& f) {
            FormAbout* about = f.frame.showAbout();
            return Opened{about, aButtonOf(about), {}};
        });
        QTest::newRow("block editor") << Opener([](test::FrameInFolder& f) {
            FormBloques* blocks = f.frame.showBlockEditor();
            return Opened{blocks, aButtonOf(blocks), {}};
        });
    }
    void aWindowWithoutHistoryUndoesNothing()
    {
        QFETCH(Opener, open);
        test::FrameInFolder f;
        test::MessageCatcher messages(false);
        stroke(f.ws, 0);
        f.frame.documents()->palette()->chooseColour(26);
        f.frame.toggleMapper();
        // Now the sprite, the palette and the screen each have a step that could be undone by
        // mistake.
        placeBlock(f.frame.mapper(false), 2, 4);
        const Opened window = open(f);
        QVERIFY(window.window);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(window.window));
        const QString before = everything(f.frame);
        key(f.frame, window.focus, Qt::Key_Z, Qt::ControlModifier);
        // Pressed twice, so that neither the first nor a repeated key may reach another document's
        // history.
        key(f.frame, window.focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(everything(f.frame), before);
        // Not only the shortcut but the menu entry too is off while the active window has no
        // history.
        QVERIFY(!editAction(f.frame, "Deshacer")->isEnabled());
    }

    // The mapper hidden from the menu takes its history out of reach with it.
    void aHiddenWindowsHistoryIsOutOfReach()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages(false);
        f.frame.toggleMapper();
        // The pointer stays good through the toggles below, since toggling hides the window and
        // shows it again without destroying it. Closing it, as in a later test, does destroy it.
        FormMapeador* mapper = f.frame.mapper(false);
        placeBlock(mapper, 2, 4);
        f.frame.toggleMapper();
        QVERIFY(!childWindowOf(mapper)->isVisible());
        // Hiding the mapper may leave no focus widget, or one that is not visible; the key then
        // goes to the frame itself.
        QWidget* focus = QApplication::focusWidget();
        key(f.frame, focus && focus->isVisible() ? focus : &f.frame, Qt::Key_Z,
            Qt::ControlModifier);
        // Still 2, the block that was placed, so the key did not reach the hidden window's
        // history.
        QCOMPARE(f.frame.documents()->mapper()->cell(4), 2);
        // Shown again, its history is in reach again.
        f.frame.toggleMapper();
        key(f.frame, mapper->cellGrid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.frame.documents()->mapper()->cell(4), 0);
    }

    // The sprite's history past the zoom closed and the editor minimised and restored.
    void theSpritesHistoryOutlivesItsWindows()
    {
        test::FrameInFolder f;
        f.editor->grid()->setFocus();
        // One drag over cells 0 and 1 makes a single stroke, painted through the grid as a user
        // would.
        test::drag(f.editor->grid(), {0, 1});
        // The colour is read back instead of assumed, because the drag paints with whatever the
        // editor has selected.
        const Colour painted = f.ws->model().sprite.cell(0);
        FormZoom* zoom = f.frame.zoom(true);
        showChildWindow(zoom);
        childWindowOf(zoom)->close();
        // close() only schedules the deletion. Sending the deferred deletes by hand destroys the
        // window now, without waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With false, zoom() only looks for an existing window and gives null when there is none;
        // with true, as below, it makes one.
        QVERIFY(!f.frame.zoom(false));
        f.frame.toggleSpriteEditor(); // minimised
        f.frame.toggleSpriteEditor(); // normal again
        zoom = f.frame.zoom(true);
        showChildWindow(zoom);
        // The undo is sent from a newly made zoom window and the redo from the editor, which shows
        // that both reach the same history.
        key(f.frame, aButtonOf(zoom), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.ws->model().sprite.cell(0) != painted);
        key(f.frame, f.editor->grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.ws->model().sprite.cell(0), painted);
    }


    // The "Edición" menu open, the keys still act on what it names.
    void theKeysWorkWithTheMenuOpen()
    {
        test::FrameInFolder f;
        stroke(f.ws, 0);
        f.frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        auto* menu = f.frame.findChild<QMenu*>("Edicion");
        // popup() returns at once, where exec() would block the test until the menu closed.
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The key is sent to the menu itself, since an open popup receives the keyboard in place
        // of the window beneath it.
        QTest::keyClick(menu, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.ws->model().sprite.cell(0) != Colour(0x00FFFFFF));
    }

    void theMappersHistoryOutlivesItsWindow()
    {
        test::FrameInFolder f;
        test::MessageCatcher messages(false); // no save at the close
        f.frame.toggleMapper();
        FormMapeador* mapper = f.frame.mapper(false);
        test::pressCell(mapper->slotGrid(), 2);
        test::pressCell(mapper->cellGrid(), 4);
        test::release(mapper->cellGrid(), 4);
        childWindowOf(mapper)->close();
        // From here until it is assigned again, mapper points to a deleted window and must not be
        // used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.mapper(false));

        f.frame.toggleMapper();
        mapper = f.frame.mapper(false);
        // The new window shows the document kept by Documents instead of making its own, which is
        // why the placed block and its history are still there.
        QCOMPARE(mapper->document(), f.frame.documents()->mapper());
        QCOMPARE(mapper->document()->cell(4), 2);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(mapper));
        editAction(f.frame, "Deshacer")->trigger();
        QCOMPARE(mapper->document()->cell(4), 0);
        editAction(f.frame, "Rehacer")->trigger();
        QCOMPARE(mapper->document()->cell(4), 2);
    }

    void theModeSwitchIsAnUndoStep()
    {
        test::FrameInFolder f;
        // A copy, not a reference: the model's sprite changes under the click and the original is
        // needed to check the undo.
        const Sprite before = f.ws->model().sprite;
        QTest::mouseClick(f.editor->findChild<QRadioButton*>("Option1(1)"), Qt::LeftButton);
        QCOMPARE(f.ws->model().sprite.mode(), 1);
        const Sprite after = f.ws->model().sprite;
        QCOMPARE(editAction(f.frame, "Deshacer")->text(), QStringLiteral("Deshacer modo"));
        // Only the mode: nothing the file keeps is unsaved.
        QVERIFY(!f.ws->unsaved());
        // The stack is driven directly here, as the menu's caption has been checked already. The
        // radio button and the title must follow the model even though no widget was clicked.
        f.ws->undoStack()->undo();
        QVERIFY(sameModeState(f.ws->model().sprite, before));
        QVERIFY(f.editor->findChild<QRadioButton*>("Option1(0)")->isChecked());
        QCOMPARE(f.editor->windowTitle(), QStringLiteral("TARVO Modo 0: 16 Colores"));
        f.ws->undoStack()->redo();
        QVERIFY(sameModeState(f.ws->model().sprite, after));
        QCOMPARE(f.editor->windowTitle(), QStringLiteral("TARVO Modo 1: 4 Colores"));
        // Back where it began, no step is left.
        f.ws->selectMode(0);
        QCOMPARE(f.ws->undoStack()->count(), 0);
    }

    void endingOverUnsavedWorkAsks_data()
    {
        answerRows();
    }

    void endingOverUnsavedWorkAsks()
    {
        QFETCH(int, answer);
        test::FrameInFolder f;
        // The spy is connected before the exit is triggered, because the signal can come during
        // that very call.
        QSignalSpy ended(&f.frame, &FormTarvoMdi::programEnded);
        f.ws->beginStroke();
        f.ws->paintCell(0, 0x00FFFFFF);
        // The asterisk at the end of the title is the sign of unsaved work, so there is something
        // to ask about.
        QVERIFY(f.editor->windowTitle().endsWith(QStringLiteral(" *")));
        // Has to be in place before the exit is triggered: it supplies the answer to the question
        // and keeps the text of each one asked.
        SaveAnswers answers{SaveAnswer(answer)};
        editAction(f.frame, "Salir(0)")->trigger();
        QCOMPARE(answers.texts.size(), 1);
        if (SaveAnswer(answer) == SaveAnswer::Discard) {
            QCOMPARE(ended.count(), 1);
            return;
        }
        // Holds for Cancel and for Save alike: a sprite without a file has to be given a name
        // first, so saving does not end the program yet.
        QCOMPARE(ended.count(), 0);
        QCOMPARE(f.ws->model().sprite.cell(0), Colour(0x00FFFFFF));
        if (SaveAnswer(answer) == SaveAnswer::Cancel) {
            QVERIFY(!f.frame.chooser()->openChooser());
            return;
        }
        // The save chooser; the program ends once the file is written.
        QVERIFY(f.frame.chooser()->openChooser());
        QCOMPARE(f.frame.chooser()->openChooser()->tag(), QStringLiteral("GuardaSprite"));
        test::acceptInChooser(f.frame.chooser(), f.dir.path(), QStringLiteral("nave.spt"));
        QVERIFY(QFile::exists(f.path("nave.spt")));
        QVERIFY(!f.ws->unsaved());
        // The end may come after the chooser has returned, through the event loop, so the count is
        // waited for and not read once.
        QTRY_COMPARE(ended.count(), 1);
        // Still the one question: the ending that follows the save does not ask again.
        QCOMPARE(answers.texts.size(), 1);
    }

    void endingOverTheScreensUnsavedWorkAsks_data()
    {
        answerRows();
    }
    void endingOverTheScreensUnsavedWorkAsks()
    {
        QFETCH(int, answer);
        test::FrameInFolder f;
        test::MessageCatcher messages(false);
        QSignalSpy ended(&f.frame, &FormTarvoMdi::programEnded);
        f.frame.toggleMapper();
        // Block 2 on cell 4 is the unsaved change, and the sprite is left alone, so that the only
        // question is the screen's.
        placeBlock(f.frame.mapper(false), 2, 4);
        MapperDocument* screen = f.frame.documents()->mapper();
        // The cells are copied so that the screen can be compared with them after the answer,
        // whichever it was.
        const MapScreen work = screen->cells();
        // The path the screen numbered 0 is saved under. The screen has a known place, so saving
        // needs no chooser, unlike the sprite.
        const QString file = QString::fromStdString(
            f.frame.mapWorkspace()->folders().file(MapFolder::Assembler, "map000.asm"));
        SaveAnswers answers{SaveAnswer(answer)};
        editAction(f.frame, "Salir(0)")->trigger();
        QCOMPARE(answers.texts, QStringList{QStringLiteral("La pantalla 0 tiene cambios sin "
                                                           "guardar. ¿Quieres guardarla antes "
                                                           "de salir?")});
        // Save and Discard both end the program within the call; only Cancel leaves the count at
        // 0.
        QCOMPARE(ended.count(), SaveAnswer(answer) == SaveAnswer::Cancel ? 0 : 1);
        QCOMPARE(QFile::exists(file), SaveAnswer(answer) == SaveAnswer::Save);
        // Discard does not clear the mark or restore the old cells: the work is only left
        // unwritten. Of the three answers, only Save turns modified() off.
        QCOMPARE(screen->modified(), SaveAnswer(answer) != SaveAnswer::Save);
        QVERIFY(screen->cells() == work);
        if (SaveAnswer(answer) == SaveAnswer::Save)
            QVERIFY2(test::readAll(file).startsWith("mapa000"), test::readAll(file).constData());
        if (SaveAnswer(answer) != SaveAnswer::Cancel)
            return;
        // Kept with its history: the placing still undoes.
        key(f.frame, f.frame.mapper(false)->cellGrid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(screen->cell(4), 0);
    }

    void loadingASpriteOverUnsavedWorkAsks_data()
    {
        answerRows();
    }
    void loadingASpriteOverUnsavedWorkAsks()
    {
        QFETCH(int, answer);
        test::FrameInFolder f;
        // Writing the sprite while it is still blank provides the file that is loaded later, whose
        // first cell is told apart from the stroke made next.
        QVERIFY(sprite_files::GuardaSprite(f.ws, f.editor, f.path("otro.spt")));
        const Colour blank = f.ws->model().sprite.cell(0);
        // A colour from the sprite's own pens is used, so the cell can be compared again after the
        // sprite has gone through a file.
        const Colour pen3 = f.ws->model().pens.colour(3);
        f.ws->beginStroke();
        f.ws->paintCell(0, pen3);
        SaveAnswers answers{SaveAnswer(answer)};
        QTest::mouseClick(test::child(f.editor, "Command4"), Qt::LeftButton); // load
        QCOMPARE(answers.texts, QStringList{form_tarvo_texts::kLoadQuestion});
        // Looked up once, straight after the click: null for Cancel, the save chooser for Save.
        // The later lookups ask again, because the save chooser gives way to the one for loading.
        FormArchivo* chooser = f.frame.chooser()->openChooser();
        switch (SaveAnswer(answer)) {
        case SaveAnswer::Cancel:
            QVERIFY(!chooser);
            QCOMPARE(f.ws->model().sprite.cell(0), pen3);
            QVERIFY(f.ws->unsaved());
            return;
        case SaveAnswer::Save:
            // The save first; the load's chooser only once the sprite is written.
            QVERIFY(chooser);
            QCOMPARE(chooser->tag(), QStringLiteral("GuardaSprite"));
            test::acceptInChooser(f.frame.chooser(), f.dir.path(), QStringLiteral("nave.spt"));
            QVERIFY(QFile::exists(f.path("nave.spt")));
            // The chooser for loading may appear only after control returns to the event loop,
            // hence the wait.
            QTRY_VERIFY(f.frame.chooser()->openChooser());
            break;
        case SaveAnswer::Discard:
            // Discarding goes straight to loading, with nothing written on the way.
            QVERIFY(!QFile::exists(f.path("nave.spt")));
            break;
        }
        // Save and Discard meet here: by either way the open chooser is now the one for loading.
        QCOMPARE(f.frame.chooser()->openChooser()->tag(), QStringLiteral("CargaSprite"));
        test::acceptInChooser(f.frame.chooser(), f.dir.path(), QStringLiteral("otro.spt"));
        // The loaded file has replaced the stroke, also after Save, where the stroke now lives
        // only in nave.spt.
        QCOMPARE(f.ws->model().sprite.cell(0), blank);
        QCOMPARE(answers.texts.size(), 1);
        if (SaveAnswer(answer) == SaveAnswer::Save) {
            // Loading the saved file directly, past the chooser and the question, shows that it
            // holds the stroke and not the blank sprite.
            sprite_files::CargaSprite(f.ws, f.editor, f.path("nave.spt"));
            QCOMPARE(f.ws->model().sprite.cell(0), pen3);
        }
    }
};

QTEST_MAIN(TestUndoGroup)
#include "test_undo_group.moc"
