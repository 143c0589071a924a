// One undo group over every document: it follows the active window, names the next step in
// the "Edición" menu, keeps the mapper's history past its window, takes back the mode
// switch, and the sprite's unsaved work is asked about before it goes.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/documents/documents.h"
#include "ui/documents/mapper_document.h"
#include "ui/files/form_archivo.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/shell/message_box.h"
#include "ui/documents/sprite_commands.h"
#include "ui/documents/workspace.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace tarvo;
using tarvo::test::SaveAnswers;

namespace {

QAction* editAction(FormTarvoMdi& frame, const char* name)
{
    return frame.findChild<QAction*>(QLatin1String(name));
}

} // namespace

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
        undo->trigger();
        QCOMPARE(mapper->document()->cell(4), 0);
        QCOMPARE(f.ws->model().sprite.cell(0), Colour(0x00FFFFFF)); // the sprite untouched
        QCOMPARE(redo->text(), QStringLiteral("Rehacer colocación de bloques"));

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
        QTest::mouseClick(palette->findChild<QWidget*>("LabelPalActual(2)"), Qt::LeftButton);
        QTest::mouseClick(palette->findChild<QWidget*>("Label1(13)"), Qt::LeftButton);
        QTest::mouseClick(palette->findChild<QWidget*>("Command2"), Qt::LeftButton);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(palette));
        QCOMPARE(undo->text(), QStringLiteral("Deshacer color de la pluma 2"));
        f.frame.area()->setActiveSubWindow(f.frame.spriteEditorWindow());
        QCOMPARE(undo->text(), QStringLiteral("Deshacer aplicación de la paleta"));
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.mapper(false));

        f.frame.toggleMapper();
        mapper = f.frame.mapper(false);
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
        const Sprite before = f.ws->model().sprite;
        QTest::mouseClick(f.editor->findChild<QRadioButton*>("Option1(1)"), Qt::LeftButton);
        QCOMPARE(f.ws->model().sprite.mode(), 1);
        const Sprite after = f.ws->model().sprite;
        QCOMPARE(editAction(f.frame, "Deshacer")->text(), QStringLiteral("Deshacer modo"));
        // Only the mode: nothing the file keeps is unsaved.
        QVERIFY(!f.ws->unsaved());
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
        QTest::addColumn<int>("answer");
        QTest::newRow("Guardar") << int(SaveAnswer::Save);
        QTest::newRow("Descartar") << int(SaveAnswer::Discard);
        QTest::newRow("Cancelar") << int(SaveAnswer::Cancel);
    }

    void endingOverUnsavedWorkAsks()
    {
        QFETCH(int, answer);
        test::FrameInFolder f;
        QSignalSpy ended(&f.frame, &FormTarvoMdi::programEnded);
        f.ws->beginStroke();
        f.ws->paintCell(0, 0x00FFFFFF);
        QVERIFY(f.editor->windowTitle().endsWith(QStringLiteral(" *")));
        SaveAnswers answers{SaveAnswer(answer)};
        editAction(f.frame, "Salir(0)")->trigger();
        QCOMPARE(answers.texts.size(), 1);
        if (SaveAnswer(answer) == SaveAnswer::Discard) {
            QCOMPARE(ended.count(), 1);
            return;
        }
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
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(answers.texts.size(), 1);
    }
};

QTEST_MAIN(TestUndoGroup)
#include "test_undo_group.moc"
