// The frame: its menu, the sprite editor inside it, About, the end of the program, and
// how it wires every window's file buttons through the chooser to their operations.

#include "core/encoding/listing.h"
#include "core/files/tarvo_config.h"
#include "core/shell/app_folder.h"
#include "files/double_click.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/bank/form_banco.h"
#include "ui/blocks/form_bloques.h"
#include "ui/blocks/map_picture.h"
#include "ui/documents/documents.h"
#include "ui/documents/palette_document.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/files/file_list.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_about.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_imagen.h"
#include "ui/import/form_importar.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/documents/bank_document.h"
#include "ui/documents/mapper_document.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/picture_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

// Compared as a whole with the caught message, so a change of one character in the program's text
// fails the test.
const QString kConfigReset =
    QStringLiteral("La ruta indicada en el archivo config no existe, se restablecerá.");

// name is a path below the fixtures folder. The bytes go on to write(), which stores them in the
// test's folder under the name the test uses: bank/listing/bank.spb becomes banco.spb there.
QByteArray fixture(const char* name)
{
    return readAll(QStringLiteral(TARVO_FIXTURES_DIR "/") + QLatin1String(name));
}

// Adds the steps that the tests repeat to a frame with its own folder. A failing QVERIFY in one of
// these helpers returns from the helper alone: the test is marked as failed but runs on, so a test
// that depends on the result must check it as well.
struct Frame : test::FrameInFolder
{
    // WriteOnly truncates, so a file of that name is replaced. The file closes when f goes out of
    // scope, which means its contents are complete before the program is asked to read them.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Null while no chooser is open. The tests use this both ways: to see that a button opened
    // one, and that accepting closed it.
    FormArchivo* chooser() const { return frame.chooser()->openChooser(); }
    // The menu entry opens the editor; palette(false) then looks it up without making one, and
    // gives null once the editor is closed and deleted.
    FormPaleta* openPalette()
    {
        frame.findChild<QAction*>("Paleta(1)")->trigger();
        return frame.palette(false);
    }
    // Picks name in the test's folder and presses "Aceptar".
    void accept(const QString& name) const
    {
        // The name need not belong to an existing file: a save creates it, and the requests that
        // just record a path take it as it is. The folder is set first, so the name is resolved
        // inside the test's folder.
        FormArchivo* open = chooser();
        QVERIFY(open);
        QVERIFY(open->setFolder(dir.path()));
        open->setFileName(name);
        QTest::mouseClick(child(open, "Command1"), Qt::LeftButton);
    }
};

// A button that asks the chooser for a file: where it is, what it asks, and the file it
// meets (none for a save).
struct FileButton
{
    const char* window;
    const char* button;
    const char* tag;
    const char* pattern;
    // Used twice: as the name of the file prepared in the test's folder and as the name entered in
    // the chooser, so a load finds what was put there.
    const char* file;
    // Null where no fixture is copied. That covers the saves, the requests that merely record a
    // path, and CargaPaleta, whose file the test writes itself.
    const char* fixture;
    // Also the number in the option button's name, so mode 1 presses "Option1(1)".
    int mode; // the sprite editor's mode when the chooser accepts
};

// One row for each button and mode to be tried. The tag also selects the check made after
// accepting, so a row with a new tag needs its own branch in
// everyFileButtonRunsItsOperationThroughTheChooser, which fails on a tag it does not know.
const FileButton kFileButtons[] = {
    {"FormTarvo", "Command3", "GuardaSprite", "*.spt", "nave.spt", nullptr, 0},
    {"FormTarvo", "Command4", "CargaSprite", "*.spt", "nave.spt",
     "encoding/worked-example/sprite.spt", 0},
    {"FormTarvo", "Command1", "GeneraHex", "*.sph", "nave.sph", nullptr, 0},
    {"FormTarvo", "Command1", "GeneraHex", "*.sph", "nave.sph", nullptr, 1},
    {"FormTarvo", "Command9", "CargaHex", "*.sph", "nave.sph",
     "encoding/worked-example/hex-mode0.sph", 0},
    {"FormTarvo", "Command9", "CargaHex", "*.sph", "nave.sph",
     "encoding/worked-example/hex-mode1.sph", 1},
    {"FormTarvo", "Command12", "BancoSprite", "*.spb", "banco.spb", nullptr, 0},
    {"FormTarvo", "CommandGuardarAsm", "GuardaListado", "*.asm;*.s;*.c;*.h", "nave.asm", nullptr,
     0},
    {"FormTarvo", "CommandGuardarAsm", "GuardaListado", "*.asm;*.s;*.c;*.h", "nave.asm", nullptr,
     1},
    {"FormPaleta", "Command4", "GuardaPaleta", "*.pal", "p.pal", nullptr, 0},
    {"FormPaleta", "Command5", "CargaPaleta", "*.pal", "p.pal", nullptr, 0},
    {"FormBloques", "Command3", "CargaSpriteSub", "*.spt", "sub.spt",
     "blocks/sub-block-8x16/sprite.spt", 0},
    // The picture requests write no pattern: a fresh chooser's empty one stays.
    {"FormImportar", "Command12", "CargaPaletaImg", "", "paleta.bmp", nullptr, 0},
    {"FormImportar", "Command13", "CargaSptImg", "", "dibujo.bmp", nullptr, 0},
    {"FormTarvo", "CommandPng", "GuardaPng", "*.png", "nave.png", nullptr, 0},
    {"FormTarvo", "CommandPng", "GuardaPng", "*.png", "nave.png", nullptr, 1},
    {"FormBanco", "CommandPng", "GuardaPngBanco", "*.png", "banco.png", nullptr, 0},
    {"FormBanco", "CommandHoja", "CargaHojaBanco", "*.png;*.bmp;*.gif", "hoja.png",
     "bank/sheet.png", 0},
    {"FormImportar", "CommandPaletaConversion", "CargaPaletaConversion", "*.pal", "p.pal", nullptr,
     0},
};

} // namespace

// Holds no state: each test builds its own frame, so tests can run alone or in any order. Those
// that need files of their own use Frame, the others a bare FormTarvoMdi.
class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    // The object names matter as much as the captions, because other tests find the entries by
    // them, as in "Mapeador(2)" or "Salir(0)". Renaming an action breaks those lookups even when
    // the menu looks the same.
    void menuEntriesInOrder()
    {
        FormTarvoMdi frame;
        QCOMPARE(frame.objectName(), QStringLiteral("FORM_TARVO_MDI"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("TARVO"));
        QStringList names, captions;
        for (QAction* a : frame.menuBar()->actions()) {
            names << a->objectName();
            captions << a->text();
        }
        QCOMPARE(names, (QStringList{"Tarvo", "Edicion", "Ver", "Paleta(1)", "Mapeador(2)",
                                     "Imagen", "Salir(0)", "Ayuda"}));
        QCOMPARE(captions, (QStringList{"Tarvo", "Edición", "Ver", "Paleta", "Mapeador", "Imagen",
                                        "Salir", "Ayuda"}));
        // The indices below rest on the order just compared: entry 1 is "Edicion" and the last is
        // "Ayuda". QCOMPARE returns on a mismatch, so a changed order stops the test before a
        // wrong menu is read.
        QMenu* edit = frame.menuBar()->actions()[1]->menu();
        QVERIFY(edit);
        QCOMPARE(edit->actions().size(), 2);
        QCOMPARE(edit->actions()[0]->objectName(), QStringLiteral("Deshacer"));
        QCOMPARE(edit->actions()[1]->objectName(), QStringLiteral("Rehacer"));
        QMenu* help = frame.menuBar()->actions().last()->menu();
        QVERIFY(help);
        QCOMPARE(help->actions().size(), 2);
        QCOMPARE(help->actions()[0]->objectName(), QStringLiteral("Contenido"));
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("Contenido"));
        QCOMPARE(help->actions()[1]->objectName(), QStringLiteral("Acerca_de_Tarvo"));
        QCOMPARE(help->actions()[1]->text(), QStringLiteral("Acerca de Tarvo"));
    }

    // The size is read before show(), so it is the one the constructor leaves and not one that a
    // window manager may have adjusted.
    void restoredSizeAndApplicationFolder()
    {
        FormTarvoMdi frame;
        QCOMPARE(frame.size(), QSize(1016, 722));
        QCOMPARE(QString::fromStdString(applicationFolder()),
                 QCoreApplication::applicationDirPath());
    }

    // The values come from the editor's own load: mode 0 and a sprite of 70 by 40. Label5 is
    // checked here because aboutFromMenuAndLabel clicks it to open the About window.
    void spriteEditorIsTheFirstChildAfterItsLoad()
    {
        FormTarvoMdi frame;
        frame.show();
        QCOMPARE(frame.area()->subWindowList().size(), 1);
        FormTarvo* editor = frame.spriteEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("TARVO Modo 0: 16 Colores"));
        QCOMPARE(child<QLineEdit>(editor, "TextAncho")->text(), QStringLiteral("70"));
        QCOMPARE(child<QLineEdit>(editor, "TextAlto")->text(), QStringLiteral("40"));
        QCOMPARE(child<QLabel>(editor, "Label5")->text().contains("About"), true);
        QCOMPARE(child<QLabel>(editor, "Label8")->text(),
                 QStringLiteral("TARVO 3 (b14) CPC Sprites"));
    }

    void tarvoTogglesBetweenNormalAndMinimised()
    {
        FormTarvoMdi frame;
        frame.show();
        // The state belongs to the sub-window that wraps the editor inside the MDI area, so that
        // is what gets inspected, not the editor widget.
        QMdiSubWindow* sub = frame.spriteEditorWindow();
        QAction* tarvo = frame.menuBar()->actions().first();
        tarvo->trigger();
        QVERIFY(sub->isMinimized());
        tarvo->trigger();
        QVERIFY(!sub->isMinimized() && !sub->isMaximized());
        // A maximised window is a third starting state. The entry restores it to normal instead of
        // minimising it, so minimising happens from the normal state and both other states lead
        // back to normal.
        sub->showMaximized();
        tarvo->trigger();
        QVERIFY(!sub->isMinimized() && !sub->isMaximized());
    }

    void aboutFromMenuAndLabel()
    {
        FormTarvoMdi frame;
        frame.show();
        QAction* about = frame.findChild<QAction*>("Acerca_de_Tarvo");
        about->trigger();
        FormAbout* form = frame.findChild<FormAbout*>("FormAbout");
        QVERIFY(form);
        // QMdiArea puts a form inside a QMdiSubWindow, which becomes its parent. Title, position
        // and window buttons are therefore read from the sub-window, while the size of 312 by 187
        // is that of the form within it.
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QStringLiteral("About"));
        QCOMPARE(sub->pos(), QPoint(300, 100));
        QCOMPARE(form->size(), QSize(312, 187));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList shown;
        // findChildren() is used because the labels are looked up by text and not by name. The
        // test asks whether each text is present, so their order has no effect.
        for (QLabel* l : form->findChildren<QLabel*>())
            shown << l->text();
        QVERIFY(shown.contains("TARVO"));
        QVERIFY(shown.contains(
            "Creación de sprites para Amstrad CPC en Modos 0 y 1. Asistente de mapeado."));
        QCOMPARE(form->findChild<QLineEdit*>()->text(),
                 QStringLiteral("Última modificación: 07/01/2008"));
        QVERIFY(form->findChildren<QAbstractButton*>().isEmpty());

        // A second request shows the same window; after closing, the label makes a new one.
        about->trigger();
        // The count covers the whole frame, so a second form would be noticed even if it lay
        // hidden behind the first.
        QCOMPARE(frame.findChildren<FormAbout*>().size(), 1);
        sub->close();
        // A window deleted on close is deleted through a posted event, and no event loop is
        // running here to deliver it. Sending the DeferredDelete events by hand makes the deletion
        // happen now; without this the old form could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.findChild<FormAbout*>());
        QTest::mouseClick(child(frame.spriteEditor(), "Label5"), Qt::LeftButton);
        QVERIFY(frame.findChild<FormAbout*>());
    }

    void contenidoOpensTheGuideAlone()
    {
        FormTarvoMdi frame;
        test::MessageCatcher messages;
        // Counted before the trigger, so the check holds whatever windows the frame starts with.
        // One more window and no message is the whole expected effect.
        const int windows = frame.area()->subWindowList().size();
        frame.findChild<QAction*>("Contenido")->trigger();
        QCOMPARE(frame.area()->subWindowList().size(), windows + 1);
        QVERIFY(frame.findChild<QWidget*>("FormAyuda"));
        QVERIFY(messages.texts.isEmpty());
    }

    // Each row carries an index into kFileButtons instead of the struct, which spares registering
    // a type with Qt. The mode is part of the row's name because GeneraHex, CargaHex,
    // GuardaListado and GuardaPng appear once for each mode. The cast to int is needed: the
    // streamed type must match the column's.
    void everyFileButtonRunsItsOperationThroughTheChooser_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kFileButtons); ++i)
            QTest::addRow("%s, mode %d", kFileButtons[i].tag, kFileButtons[i].mode) << int(i);
    }

    // Runs one table row from end to end: set mode and size, open the window that owns the button,
    // prepare the file, click, check what the chooser was asked, accept, then check the result by
    // tag. The preparation has to come first, since accepting runs the operation at once.
    void everyFileButtonRunsItsOperationThroughTheChooser()
    {
        QFETCH(int, row);
        const FileButton& b = kFileButtons[row];
        const QString tag = QLatin1String(b.tag);
        Frame f;
        test::MessageCatcher messages;
        QTest::mouseClick(child(f.editor, QStringLiteral("Option1(%1)").arg(b.mode)),
                          Qt::LeftButton);
        QTest::mouseClick(child(f.editor, "Label7"), Qt::LeftButton); // 16 x 16
        // Rows for the sprite editor keep this default. The other windows do not exist yet and are
        // opened below, by the menu, by the frame or by the editor's own button.
        QWidget* window = f.editor;
        if (QLatin1String(b.window) == QLatin1String("FormPaleta"))
            window = f.openPalette();
        if (QLatin1String(b.window) == QLatin1String("FormBloques"))
            window = f.frame.showBlockEditor();
        // The editor's button makes the import window, and importWindow(false) then fetches it.
        // Should the click open nothing, window is null and the QVERIFY further down stops the
        // row.
        if (QLatin1String(b.window) == QLatin1String("FormImportar")) {
            QTest::mouseClick(child(f.editor, "Command18"), Qt::LeftButton);
            window = f.frame.importWindow(false);
        }
        // The file and the bank path must be in place before Command11 is clicked, because the
        // bank window opens on the path the editor holds. The bank has four entries, which the
        // counts checked later build on.
        if (QLatin1String(b.window) == QLatin1String("FormBanco")) {
            f.write("banco.spb", fixture("bank/listing/bank.spb"));
            f.editor->setBankPath(f.path("banco.spb"));
            QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
            window = f.frame.bankWindow();
            // The sheet drawn from that bank by png --cell 8x2 --columns 3.
            if (tag == QLatin1String("CargaHojaBanco")) {
                child<QLineEdit>(window, "TextCeldaAncho")->setText(QStringLiteral("8"));
                child<QLineEdit>(window, "TextCeldaAlto")->setText(QStringLiteral("2"));
                child<QAbstractButton>(window, "CheckHojaAncha")->setChecked(true);
            }
        }
        // Four cells are drawn so that the PNG check can tell its cases apart: pen 1 at row 0,
        // column 0, the mask beside it, pen 3 at row 1, column 2, and pen 15 at row 2, column 3.
        // penAt() below repeats these positions, so the two must change together.
        if (tag == QLatin1String("GuardaPng"))
            f.ws->changeSprite("draw", [](EditorModel& m) {
                m.sprite.setCell(cellIndex(0, 0), m.pens.colour(1));
                m.sprite.setCell(cellIndex(0, 1), kMaskColour);
                m.sprite.setCell(cellIndex(1, 2), m.pens.colour(3));
                m.sprite.setCell(cellIndex(2, 3), m.pens.colour(15)); // no mode 1 pen: pen 0
                return true;
            });
        QVERIFY(window);
        if (b.fixture)
            f.write(QLatin1String(b.file), fixture(b.fixture));
        // The line counts upwards except at index 14, which holds 3. Looking for "3" in pen 14
        // afterwards therefore shows that the value came from this file and landed at the right
        // position.
        if (tag == QLatin1String("CargaPaleta"))
            f.write(QLatin1String(b.file), "0,1,2,3,4,5,6,7,8,9,10,11,12,13,3,15\r\n");

        QTest::mouseClick(child(window, QLatin1String(b.button)), Qt::LeftButton);
        // The button has to open the chooser during the click itself, as nothing here waits. The
        // pattern is then read in two places, because the chooser's own copy could be right while
        // its file list still filtered by another.
        FormArchivo* chooser = f.chooser();
        QVERIFY2(chooser && chooser->isVisible(), "the button opens the chooser");
        QCOMPARE(chooser->tag(), tag);
        QCOMPARE(chooser->pattern(), QLatin1String(b.pattern));
        QCOMPARE(chooser->fileList()->pattern(), QLatin1String(b.pattern));
        // Read before accepting, so the end of the test can tell a file that the save created from
        // one that was there already. A file that does not exist reads as empty.
        const QByteArray before = readAll(f.path(QLatin1String(b.file)));
        f.accept(QLatin1String(b.file));
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        // A chooser that is gone means the operation was accepted. After a refusal it would still
        // be open, with its message most likely caught in the line above.
        QVERIFY(!f.chooser());

        // What accepting did: a save wrote the file, a load took it in.
        const QByteArray after = readAll(f.path(QLatin1String(b.file)));
        // Taken after accepting, so the checks below see the model as the operation left it.
        const EditorModel& m = f.ws->model();
        // The 16,16 is the size set with Label7 at the start, not the editor's opening 70 by 40,
        // so the header proves that the current sprite was saved.
        if (tag == QLatin1String("GuardaSprite")) {
            QVERIFY(after.startsWith("Nombre\r\n16,16\r\n"));
        } else if (tag == QLatin1String("GeneraHex")) {
            // 16 pixels: 8 bytes a row in mode 0, 4 in mode 1.
            QVERIFY2(after.startsWith(b.mode == 0 ? "8,16\r\n" : "4,16\r\n"), after.left(8));
        } else if (tag == QLatin1String("GuardaListado")) {
            // The listing as the editor shows it, in its mode.
            QVERIFY2(after.startsWith(b.mode == 0 ? "defb 8,16\r\n" : "defb 4,16\r\n"),
                     after.left(12));
            // The whole file is compared with a listing made directly from the same sprite, pens
            // and mode. The check above it catches the wrong mode with a shorter and clearer
            // failure.
            QCOMPARE(after,
                     QByteArray::fromStdString(listingText(m.sprite, m.pens, b.mode, false)));
        } else if (tag == QLatin1String("GuardaPaleta")) {
            // The working pens as the frame starts with them, one number for each of the 16 pens
            // in order. Nothing before this point changes them in this row.
            QCOMPARE(after, QByteArray("1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"));
        } else if (tag == QLatin1String("CargaSprite")) {
            // cellIndex() takes the row first, so (1, 3) is the last cell of this sprite, 4 wide
            // and 2 high. Its mask colour shows that the mask survives loading as well as the
            // plain pens.
            QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("4"));
            QCOMPARE(child<QLineEdit>(f.editor, "TextAlto")->text(), QStringLiteral("2"));
            QCOMPARE(m.sprite.cell(cellIndex(1, 3)), kMaskColour);
        } else if (tag == QLatin1String("CargaHex")) {
            // Both modes expect the same 4 by 2, although a byte holds two pixels in mode 0 and
            // four in mode 1. The fields count pixels, so the load must convert by the mode the
            // editor is in.
            QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("4"));
            QCOMPARE(child<QLineEdit>(f.editor, "TextAlto")->text(), QStringLiteral("2"));
        } else if (tag == QLatin1String("CargaPaleta")) {
            // Checked in the document and in the editor's label, so a load that changed the pens
            // without refreshing the open window would fail.
            QCOMPARE(f.frame.documents()->palette()->pens()[14].firmware, std::string("3"));
            QCOMPARE(child<QLabel>(f.frame.palette(false), "LabelNumeroCPC(14)")->text(),
                     QStringLiteral("3"));
        } else if (tag == QLatin1String("CargaSpriteSub")) {
            // Loaded into the sprite editor; the block editor takes the preview's top left.
            QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("8"));
            QCOMPARE(child<QLineEdit>(f.editor, "TextAlto")->text(), QStringLiteral("16"));
            // Pixel (13, 13) is matched with row 6, column 3. A cell takes 4 by 2 pixels in the
            // preview, so 13 / 2 gives row 6 and 13 / 4 gives column 3. Comparing the thumbnail
            // with both the preview and the model shows that the copy is in place and that its
            // colour is the sprite's. The casts are there because QCOMPARE needs equal types.
            auto* thumbnail = child<PictureBox>(window, "PictureActual");
            QCOMPARE(thumbnail->pixel(13, 13), f.editor->preview()->pixel(13, 13));
            QCOMPARE(thumbnail->pixel(0, 0), qint64(m.pens.colour(1)));
            QCOMPARE(thumbnail->pixel(13, 13), qint64(m.sprite.cell(cellIndex(6, 3))));
        } else if (tag == QLatin1String("CargaPaletaImg") || tag == QLatin1String("CargaSptImg")) {
            // The path lands in its own field, nothing is loaded, and the folder is kept.
            const bool palette = tag == QLatin1String("CargaPaletaImg");
            auto* import = qobject_cast<FormImportar*>(window);
            QCOMPARE(palette ? import->palettePath() : import->drawingPath(),
                     QDir::toNativeSeparators(f.path(QLatin1String(b.file))));
            QCOMPARE(palette ? import->drawingPath() : import->palettePath(),
                     QStringLiteral("d:\\paleta3.bmp"));
            // An empty colour map shows that the picture was not read. No such file exists in the
            // folder, so an attempt to open it would also have had to report something.
            QCOMPARE(import->colourMap().count(), 0);
            WorkingFolders folders;
            // The folder is read back from the configuration file and not from the window, which
            // proves that it was stored on disk.
            QVERIFY(lee_path(configFileName(), folders));
            QCOMPARE(QString::fromStdString(folders[WorkingFolder::Imagenes]), f.dir.path());
        } else if (tag == QLatin1String("CargaPaletaConversion")) {
            // The conversion's palette file lands in its field, with the file choice.
            QCOMPARE(child<QLineEdit>(window, "TextPaletaConversion")->text(),
                     QDir::toNativeSeparators(f.path(QLatin1String(b.file))));
            QCOMPARE(child<QComboBox>(window, "ComboPaleta")->currentText(),
                     QStringLiteral("Archivo de paleta…"));
        } else if (tag == QLatin1String("CargaHojaBanco")) {
            // Its two drawn cells, entries 1 and 3 of the bank, appended as entries 5 and 6.
            const SpriteBanco& first = f.frame.bankDocument()->bank().record(5);
            QCOMPARE(f.frame.bankDocument()->bank().count(), 6);
            QCOMPARE(QString::fromStdString(first.Nombre), QStringLiteral("hoja_0"));
            QCOMPARE(QString::fromStdString(first.Filas[1]), QStringLiteral("15,15,0,16"));
            QCOMPARE(QString::fromStdString(f.frame.bankDocument()->bank().record(6).Filas[0]),
                     QStringLiteral("3,3,3,3"));
        } else if (tag == QLatin1String("GuardaPng") || tag == QLatin1String("GuardaPngBanco")) {
            // A PNG that reads back, through the windows' own reader, to the pens: each
            // cell 2 x 1 in mode 0, 1 x 1 in mode 1, the mask pen transparent.
            const QImage png = QImage::fromData(after, "PNG");
            const bool bank = tag == QLatin1String("GuardaPngBanco");
            // Pixels across for one cell. A 16 by 16 sprite thus gives a picture 32 wide in mode 0
            // and 16 wide in mode 1, with the height the same in both.
            const int w = b.mode == 0 ? 2 : 1;
            const int top = bank ? 7 : 0; // under the entry's number
            // The bank's height of 9 is the 7 rows above the cells plus the 2 rows of the entry.
            // Checking the size first keeps the pixel reads below within the picture.
            QCOMPARE(png.size(), bank ? QSize(38, 9) : QSize(16 * w, 16));
            // The bank's entry 1, "nave", and the cells drawn before the click.
            constexpr int kNave[2][4] = {{1, 0, 2, 0}, {15, 15, 0, 16}};
            // Gives the pen expected at row r, column c, with 16 standing for the mask. For the
            // sprite it returns 1 and 16 at the start of row 0, 3 at (1, 2), and 15 at (2, 3) in
            // mode 0 but 0 there in mode 1. The remaining cells are 0.
            auto penAt = [&](int r, int c) {
                if (bank)
                    return kNave[r][c];
                if (r == 0 && c < 2)
                    return c == 0 ? 1 : 16;
                return r == 1 && c == 2 ? 3 : r == 2 && c == 3 && b.mode == 0 ? 15 : 0;
            };
            // The bank row reads just the cells of entry 1, the sprite rows the full 16 by 16.
            // Each of a cell's w pixels is tested: in the bank, row 1, column 3 is found at x 6
            // and 7, y 8, and must be transparent.
            for (int r = 0; r < (bank ? 2 : 16); ++r)
                for (int c = 0; c < (bank ? 4 : 16); ++c)
                    for (int half = 0; half < w; ++half) {
                        const QRgb p = png.pixel(c * w + half, top + r);
                        const int pen = penAt(r, c);
                        // For any pen but 16 the full value is compared. qRgb() sets the alpha to
                        // 255, so an ink that came out partly transparent would fail too.
                        const Colour ink = m.pens.colour(pen);
                        // A transparent pixel: its alpha alone matters.
                        QCOMPARE(pen == 16 ? QRgb(qAlpha(p)) : p,
                                 pen == 16 ? QRgb(0) : qRgb(red(ink), green(ink), blue(ink)));
                    }
        } else if (tag == QLatin1String("BancoSprite")) {
            // The path is compared in native form, because that is how the editor keeps it; on
            // Windows the separators differ from those f.path() returns.
            QCOMPARE(f.editor->bankPath(), QDir::toNativeSeparators(f.path("banco.spb")));
            QVERIFY(!QFile::exists(f.path("banco.spb"))); // choosing loads nothing
        } else {
            // Reached when a row is added to kFileButtons under a tag that has no branch above.
            // Without it such a row would pass with nothing checked.
            QFAIL("a row without a check");
        }
        // A second check for the tags that start with "Guarda": the file was not there before and
        // has contents now. GeneraHex also saves but lacks the prefix, and relies on the header
        // check in its own branch.
        if (!b.fixture && tag.startsWith(QLatin1String("Guarda")))
            QVERIFY(before.isEmpty() && !after.isEmpty());
    }

    // A name typed without an ending is saved with the chosen syntax's: C as NAME.c with
    // its NAME.h, sdasz80 as NAME.s.
    void aListingNameWithoutEndingTakesTheSyntaxs()
    {
        // In each case the ending added to the typed name is the first one in the pattern, so the
        // two fields must agree: "*.s;*.asm;*.c;*.h" goes with nave.s. C is the case that writes
        // two files from one name.
        const struct
        {
            const char* syntax;
            const char* pattern;
            QStringList written;
        } cases[] = {
            {"tarvo", "*.asm;*.s;*.c;*.h", {"nave.asm"}},
            {"sdasz80", "*.s;*.asm;*.c;*.h", {"nave.s"}},
            {"c", "*.c;*.asm;*.s;*.h", {"nave.c", "nave.h"}},
        };
        for (const auto& c : cases) {
            // A new frame for each syntax brings a new folder, so the listing below finds the
            // files of this case and none from the one before.
            Frame f;
            test::MessageCatcher messages;
            auto* syntax = child<QComboBox>(f.editor, "ComboSintaxis");
            syntax->setCurrentIndex(syntax->findText(QLatin1String(c.syntax)));
            QTest::mouseClick(child(f.editor, "CommandGuardarAsm"), Qt::LeftButton);
            QVERIFY(f.chooser());
            QCOMPARE(f.chooser()->pattern(), QLatin1String(c.pattern));
            f.accept(QStringLiteral("nave"));
            QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
            // entryList() sorts by name unless told otherwise, so written must be in that order
            // too: nave.c before nave.h. The comparison also fails on an extra file, such as a
            // bare "nave" left beside them.
            QStringList files = QDir(f.dir.path()).entryList({QStringLiteral("nave*")}, QDir::Files);
            QCOMPARE(files, c.written);
        }
    }

    void theBlockEditorIsMadeHiddenThenOnlyShownAndHidden()
    {
        Frame f;
        test::MessageCatcher messages;
        // blockEditor(false) looks without creating, and blockEditor(true) creates without
        // showing. Making the window and showing it are separate steps here, and the test follows
        // them one at a time.
        QVERIFY(!f.frame.blockEditor(false));
        FormBloques* blocks = f.frame.blockEditor(true);
        QVERIFY(blocks);
        QMdiSubWindow* sub = childWindowOf(blocks);
        QVERIFY(sub && !sub->isVisible());
        QCOMPARE(sub->pos(), QPoint(620, 24));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Its load read the folders: with no values, ours beside "tarvo.cfg".
        QVERIFY2(blocks->toolTip().contains(QDir(f.path("mapa/gif/")).path()),
                 qPrintable(blocks->toolTip()));
        QVERIFY(blocks->toolTip().contains(QDir(f.path("mapa/asm/")).path()));

        // The same pointer as before shows that showing reuses the window made earlier.
        QCOMPARE(f.frame.showBlockEditor(), blocks);
        QVERIFY(sub->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), sub);
        // It talks to the frame's one mapping model.
        QSignalSpy moved(f.frame.mapWorkspace(), &MapWorkspace::blockListFirstChanged);
        child<QScrollBar>(blocks, "HScroll1")->setValue(9);
        QCOMPARE(moved.count(), 1);

        // Closing only hides it, and it keeps what it holds.
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.frame.blockEditor(false), blocks);
        QVERIFY(!sub->isVisible());
        f.frame.showBlockEditor();
        QVERIFY(sub->isVisible());
        QCOMPARE(child<QLineEdit>(blocks, "TextBloque")->text(), QStringLiteral("9"));
        QCOMPARE(f.frame.findChildren<FormBloques*>().size(), 1);

        // Made before the frame shows, it stays hidden when the frame appears.
        FormTarvoMdi early;
        FormBloques* made = early.blockEditor(true);
        early.show();
        QVERIFY(!childWindowOf(made)->isVisible());
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    // Follows one mapper through being made, hidden, shown again, closed and made anew. The block
    // editor goes along: hiding or closing the mapper hides it, but the same block editor object
    // lasts for the whole test.
    void mapeadorShowsAndHidesTheMapperAndHidesTheBlockEditorWithIt()
    {
        Frame f;
        test::MessageCatcher messages;
        QAction* entry = f.frame.findChild<QAction*>("Mapeador(2)");
        QVERIFY(!f.frame.mapper(false));
        QVERIFY(!f.frame.blockEditor(false));
        entry->trigger();
        FormMapeador* mapper = f.frame.mapper(false);
        QVERIFY(mapper);
        QMdiSubWindow* sub = childWindowOf(mapper);
        QVERIFY(sub->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), sub);
        QCOMPARE(sub->pos(), QPoint(0, 0));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Its load minimised the sprite editor; the block editor stays unmade.
        QVERIFY(f.frame.spriteEditorWindow()->isMinimized());
        QVERIFY(!f.frame.blockEditor(false));

        // A second use hides it, and makes the block editor, hidden.
        entry->trigger();
        QVERIFY(!sub->isVisible());
        FormBloques* blocks = f.frame.blockEditor(false);
        QVERIFY(blocks);
        QVERIFY(!childWindowOf(blocks)->isVisible());

        // Shown again it is the same window, holding what it held.
        entry->trigger();
        QCOMPARE(f.frame.mapper(false), mapper);
        QVERIFY(sub->isVisible());
        // Pressing slot 2 picks the block to place, and pressing and releasing cell 4 places it.
        // The list has not been scrolled, so slot 2 holds block 2 and the cell ends up with the
        // value 2.
        test::pressCell(mapper->slotGrid(), 2);
        test::pressCell(mapper->cellGrid(), 4);
        test::release(mapper->cellGrid(), 4);
        QCOMPARE(mapper->document()->cell(4), 2);

        // "Definir Bloques" shows the block editor; hiding the mapper hides it too.
        QTest::mouseClick(child(mapper, "Command6"), Qt::LeftButton);
        QVERIFY(childWindowOf(blocks)->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(blocks));
        entry->trigger();
        QVERIFY(!sub->isVisible());
        QVERIFY(!childWindowOf(blocks)->isVisible());
        entry->trigger();
        // The value placed earlier is still there after two rounds of hiding and showing, which
        // would not be so if the mapper had been rebuilt.
        QCOMPARE(f.frame.mapper(false)->document()->cell(4), 2);
        QVERIFY(messages.texts.isEmpty());

        // Closing ends it and hides the block editor; the next use makes it anew.
        mapper->document()->undoStack()->undo();
        f.frame.showBlockEditor();
        sub->close();
        // From here on mapper and sub point to deleted objects, so the rest of the test asks the
        // frame for the mapper again. blocks stays valid, because closing the mapper hides the
        // block editor without deleting it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.mapper(false));
        QVERIFY(!childWindowOf(blocks)->isVisible());
        QCOMPARE(f.frame.blockEditor(false), blocks);
        // The entry acts on what exists: with no mapper left it makes one and shows it, instead of
        // taking this as another turn to hide.
        entry->trigger();
        QVERIFY(f.frame.mapper(false));
        QVERIFY(childWindowOf(f.frame.mapper(false))->isVisible());
        QCOMPARE(f.frame.findChildren<FormMapeador*>().size(), 1);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void theBlockEditorMovesAndRefreshesTheMappersBlockList()
    {
        Frame f;
        // With true the catcher lets the transfer go ahead when the question about position 12
        // comes up. The question is still recorded, and the end of the test compares it.
        test::MessageCatcher messages(true);
        // A sub-block picture in our own image folder, for the block editor's strip.
        QDir(f.path("mapa/gif")).mkpath(QStringLiteral("."));
        QImage sub(14, 14, QImage::Format_RGB32);
        sub.fill(qRgb(200, 30, 40));
        // The explicit format decides what is written, so this is BMP data under a name that ends
        // in .gif. Qt has no GIF writer of its own. The picture is saved before the block editor
        // is made, so it is there when the strip is first drawn.
        QVERIFY(sub.save(f.path("mapa/gif/subb000.gif"), "BMP"));
        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        FormMapeador* mapper = f.frame.mapper(false);
        FormBloques* blocks = f.frame.showBlockEditor();

        // One move in the block editor has to reach three places in the mapper: the scroll bar,
        // the counter and the number of its first slot. Slot 0 then stands for block 12, which has
        // no picture yet, and this gives the later check its starting point.
        child<QScrollBar>(blocks, "HScroll1")->setValue(12);
        QCOMPARE(child<QScrollBar>(mapper, "VScroll1")->value(), 12);
        QCOMPARE(child<QLineEdit>(mapper, "TextIndiceContador")->text(), QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>(mapper, "TextNumeroB(0)")->text(), QStringLiteral("12"));
        QVERIFY(!mapper->slotPicture(0));

        // A transfer of block 12 shows its new picture in the mapper's list at once.
        QTest::mouseClick(blocks->slot(0), Qt::LeftButton, {}, {5, 5});
        for (int q = 0; q < 4; ++q)
            QTest::mouseClick(blocks->quarter(q), Qt::LeftButton, {}, {5, 5});
        test::doubleClick(blocks->blockPicture(), {5, 5});
        QVERIFY(QFile::exists(f.path("mapa/gif/bloq012.gif")));
        QVERIFY(mapper->slotPicture(0));
        // The picture was filled with a single colour and all four quarters use it, so one pixel
        // is enough to recognise it.
        QCOMPARE(mapper->slotPicture(0)->pixel(3, 3), qRgb(200, 30, 40));
        QCOMPARE(messages.texts,
                 QStringList{QStringLiteral("Ojo, ¿deseas transferir el bloque a posición 12 ?")});
    }

    void paletteFilesStillWorkOnceThePaletteEditorClosed()
    {
        Frame f;
        test::MessageCatcher messages;
        FormPaleta* p = f.openPalette();
        // The first click selects pen 2 and the second gives it colour 13. That is why the third
        // number in the saved file is 13 where the starting pens have 20.
        QTest::mouseClick(child(p, "LabelPalActual(2)"), Qt::LeftButton);
        QTest::mouseClick(child(p, "Label1(13)"), Qt::LeftButton);
        // The order is the point of the test: the save request opens the chooser, and the palette
        // editor is closed while the chooser waits. Accepting must then work from the document,
        // since the window that asked is gone.
        QTest::mouseClick(child(p, "Command4"), Qt::LeftButton);
        QTest::mouseClick(child(p, "Command1"), Qt::LeftButton); // "Salir"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.palette(false));
        f.accept("p.pal");
        // The working pens as they stood are saved, pen 2 with its new colour.
        QCOMPARE(readAll(f.path("p.pal")),
                 QByteArray("1,24,13,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"));

        // A load opens the palette editor again, holding what the file gave.
        p = f.openPalette();
        QTest::mouseClick(child(p, "Command5"), Qt::LeftButton);
        QTest::mouseClick(child(p, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each number equals its pen's index, so pen 15 must read "15". It held 11 until now, so
        // the old pens cannot pass for the loaded ones.
        f.write("q.pal", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n");
        f.accept("q.pal");
        p = f.frame.palette(false);
        QVERIFY(p && childWindowOf(p)->isVisible());
        QCOMPARE(child<QLabel>(p, "LabelNumeroCPC(15)")->text(), QStringLiteral("15"));
        QCOMPARE(f.frame.documents()->palette()->pens()[15].firmware, std::string("15"));
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void buttonsThatOpenWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("ASIC") << "C_ASIC"
                              << "FormAsic";
        QTest::newRow("About") << "Label5"
                               << "FormAbout";
        QTest::newRow("open bank") << "Command11"
                                   << "FormBanco";
        QTest::newRow("Importar. Beta") << "Command18"
                                        << "FormImportar";
    }

    // The window must be absent before the click, so finding it afterwards proves that the button
    // made it. Being the active sub-window shows that it also came to the front.
    void buttonsThatOpenWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        Frame f;
        test::MessageCatcher messages;
        // Set for every row to keep them alike; the row that opens the bank is the one that needs
        // a path. No file is there yet, and opening the bank must still raise no message.
        f.editor->setBankPath(f.path("banco.spb"));
        QVERIFY(!f.frame.findChild<QWidget*>(window));
        QTest::mouseClick(child(f.editor, button), Qt::LeftButton);
        QWidget* opened = f.frame.findChild<QWidget*>(window);
        QVERIFY(opened);
        QVERIFY(childWindowOf(opened)->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(opened));
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void menuEntriesThatShowWindows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("Imagen") << "Imagen"
                                << "FormImagen";
        QTest::newRow("Acerca de Tarvo") << "Acerca_de_Tarvo"
                                         << "FormAbout";
    }

    // Unlike the palette and mapper entries, these two do not hide the window on a second use, so
    // the count after it must be one.
    void menuEntriesThatShowWindows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        Frame f;
        test::MessageCatcher messages;
        QVERIFY(!f.frame.findChild<QWidget*>(window));
        f.frame.findChild<QAction*>(entry)->trigger();
        QWidget* opened = f.frame.findChild<QWidget*>(window);
        QVERIFY(opened);
        QVERIFY(childWindowOf(opened)->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(opened));
        // A second use shows the same window.
        f.frame.findChild<QAction*>(entry)->trigger();
        QCOMPARE(f.frame.findChildren<QWidget*>(window).size(), 1);
        QVERIFY(messages.texts.isEmpty());
    }

    void theImportButtonReadsTheWorkingFolders()
    {
        Frame f;
        test::MessageCatcher messages;
        // The removal is itself checked: it fails if there was no file, and then the message below
        // would not show what it is meant to. It comes after the frame is made, so the button's
        // own read is the one that meets the missing file.
        QVERIFY(QFile::remove(configFilePath()));
        QTest::mouseClick(child(f.editor, "Command18"), Qt::LeftButton);
        // A missing file is told once and made again; then the import window opens.
        QCOMPARE(messages.texts, QStringList{kConfigReset});
        QVERIFY(QFile::exists(f.path("tarvo.cfg")));
        // The window is fetched after the message check, so a reset that stopped the import from
        // opening would be caught here.
        FormImportar* import = f.frame.importWindow(false);
        QVERIFY(import && childWindowOf(import)->isVisible());
        QCOMPARE(import->windowTitle(), QStringLiteral("Importar Imagen (Ojo, beta)"));
    }

    void theBankSavesWhereTheEditorsBankPathPointsThen()
    {
        Frame f;
        test::MessageCatcher messages;
        // Choosing a path for the bank creates no file. It is the click on Command11 that opens
        // the window and leaves a bank of three entries at that path.
        QTest::mouseClick(child(f.editor, "Command12"), Qt::LeftButton);
        f.accept("banco.spb");
        QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
        FormBanco* bank = f.frame.bankWindow();
        QVERIFY(bank && bank->isVisible());
        // Kept in full so that the end of the test can show this file unchanged, byte for byte,
        // after the save goes to the other path.
        const QByteArray made = readAll(f.path("banco.spb"));
        QVERIFY(made.startsWith("3\r\n"));

        // Another bank path chosen while the window is open: "Guardar Banco" writes there.
        QTest::mouseClick(child(f.editor, "Command12"), Qt::LeftButton);
        f.accept("otro.spb");
        // Adding an entry makes the two banks differ in their first line, 3 against 4. A save sent
        // to the old path would then show up in both of the last comparisons.
        QTest::mouseClick(child(bank, "Command4"), Qt::LeftButton); // "Add": four entries
        QTest::mouseClick(child(bank, "Command6"), Qt::LeftButton);
        QVERIFY(readAll(f.path("otro.spb")).startsWith("4\r\n"));
        QCOMPARE(readAll(f.path("banco.spb")), made);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    // Apart from "close", which stands for the sub-window's own close, each value is the object
    // name of the control to use.
    void closingTheEditorEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Salir") << "Salir(0)";
        QTest::newRow("exit button") << "Command5";
    }

    void closingTheEditorEndsTheProgram()
    {
        QFETCH(QString, how);
        FormTarvoMdi frame;
        frame.show();
        test::MessageCatcher messages;
        // Connected before the program is ended in any of the three ways, so no signal is missed.
        // The count must be exactly one, as one way of closing may trigger another and could
        // announce the end twice.
        QSignalSpy ended(&frame, &FormTarvoMdi::programEnded);
        // The names live in different places: the button is a child of the sprite editor, while
        // "Salir(0)" is a menu action found from the frame.
        if (how == "close")
            frame.spriteEditorWindow()->close();
        else if (how == "Command5")
            QTest::mouseClick(child(frame.spriteEditor(), how), Qt::LeftButton);
        else
            frame.findChild<QAction*>(how)->trigger();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!frame.isVisible());
        QVERIFY(messages.texts.isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrame)
#include "test_frame.moc"
