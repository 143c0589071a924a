// The sprite editor's listing in the syntax chosen beside "Usar mascara": shown, copied
// and saved in it, and the choice kept while the sprite changes.

#include "core/encoding/listing.h"
#include "core/export/c_header.h"
#include "support/sprite_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tarvo;
using tarvo::test::child;

namespace {

// Wraps the shared sprite window with what the listing tests need. The text is read back from the
// form or the clipboard, and expected() builds the reference text with the core writer from the
// same model, so a mismatch points at the window and not at the writer.
struct Editor : test::SpriteEditorWindow
{
    QComboBox* syntax() const { return child<QComboBox>(&form, "ComboSintaxis"); }
    // A name the combo lacks fails the test, but QVERIFY2 returns only from this method, so the
    // caller still runs on with the old syntax. Choosing by index raises the combo's change signal
    // just as a user's choice does.
    void choose(const char* name)
    {
        QComboBox* combo = syntax();
        const int index = combo->findText(QLatin1String(name));
        QVERIFY2(index >= 0, name);
        combo->setCurrentIndex(index);
    }
    QString shown() const { return child<QPlainTextEdit>(&form, "Text_codigoASM")->toPlainText(); }
    // What the editor's listing must be, from the core writer.
    QString expected(Syntax syntax, const char* label, bool mask = false) const
    {
        // Sprite, pens and mode are read at the time of the call, so call it after the last click
        // that changes them. The mask flag is not read from the check box: a test that ticks it
        // must pass true as well.
        const EditorModel& m = model();
        return QString::fromStdString(
            listingText(m.sprite, m.pens, m.sprite.mode(), mask, syntax, label));
    }
    QString copied()
    {
        // Emptied first, so that a copy button that does nothing gives an empty text and not the
        // result of the copy before.
        QGuiApplication::clipboard()->clear();
        click("CommandCopiarAsm");
        return QGuiApplication::clipboard()->text();
    }
};

} // namespace

// Each private slot runs as a test of its own with a fresh window, so no choice of syntax carries
// over from one to the next.
class TestListingSyntax : public QObject
{
    Q_OBJECT

private slots:
    void theChoiceStandsBesideTheMaskWithItsNamesAndTips()
    {
        Editor e;
        QComboBox* combo = e.syntax();
        QVERIFY(combo);
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        // The order counts as well as the names: the keyboard test below steps down this list and
        // expects "rasm" two places under "tarvo".
        QCOMPARE(names, (QStringList{"tarvo", "pasmo", "rasm", "sjasmplus", "sdasz80", "c"}));
        QCOMPARE(combo->currentText(), QStringLiteral("tarvo"));
        QCOMPARE(combo->accessibleName(), QStringLiteral("Sintaxis"));
        QVERIFY(!combo->toolTip().isEmpty());
        QCOMPARE(child<QLabel>(&e.form, "LabelSintaxis")->text(), QStringLiteral("Sintaxis"));
        // In the colours' frame, right of the mask option, and clear of it.
        auto* mask = child<QCheckBox>(&e.form, "Check_mascara");
        // Both must have the same parent before their geometries are compared, as geometry() is
        // given in the parent's coordinates.
        QCOMPARE(combo->parentWidget(), mask->parentWidget());
        QVERIFY(combo->geometry().left() > mask->geometry().right());
        QVERIFY(combo->parentWidget()->rect().contains(combo->geometry()));
        auto* save = child<QToolButton>(&e.form, "CommandGuardarAsm");
        QCOMPARE(save->accessibleName(), save->toolTip());
        QVERIFY(!save->toolTip().isEmpty());
        QVERIFY(save->parentWidget()->rect().contains(save->geometry()));
        // Every button of the two frames below the preview stays whole and apart.
        QList<QWidget*> buttons;
        for (const char* name : {"Command1", "Command9", "Command_ver_codigo_Asm",
                                 "CommandCopiarAsm", "CommandGuardarAsm"})
            buttons << child(&e.form, name);
        for (const char* name : {"TextRutaBanco", "Command12", "Command11"})
            buttons << child(&e.form, name);
        for (QWidget* b : buttons) {
            QVERIFY2(b->parentWidget()->rect().contains(b->geometry()),
                     qPrintable(b->objectName()));
            // Only buttons with the same parent are compared. Rectangles from two different frames
            // could seem to overlap while standing apart on the screen.
            for (QWidget* other : buttons)
                if (other != b && other->parentWidget() == b->parentWidget())
                    QVERIFY2(!b->geometry().intersects(other->geometry()),
                             qPrintable(b->objectName() + " " + other->objectName()));
        }
    }

    void theListingShownAndCopiedIsInTheChosenSyntax()
    {
        Editor e;
        e.click("Label7"); // 16 x 16
        child<QLineEdit>(&e.form, "TextNombre")->setText(QStringLiteral("Mi nave"));
        // By default the program's own form, as before.
        QCOMPARE(e.copied(), e.expected(Syntax::Tarvo, ""));

        e.choose("sdasz80");
        const QString copied = e.copied();
        QCOMPARE(copied, e.expected(Syntax::Sdasz80, "Mi_nave"));
        // The space in "Mi nave" becomes an underscore, since a label cannot hold one. The 8 is
        // the width in bytes: mode 0 puts two pixels in a byte, so 16 cells take 8.
        QVERIFY(copied.startsWith(QStringLiteral("_Mi_nave::\r\n\t.db 8,16\r\n")));
        // CR LF line ends, and no bare LF.
        QVERIFY(copied.count(QStringLiteral("\r\n")) == 18);
        QCOMPARE(copied.count('\n'), copied.count(QStringLiteral("\r\n")));

        // Shown, it follows a new choice at once; the masks go into that form too.
        e.click("Command_ver_codigo_Asm");
        // The text box gives back its lines with a bare LF, so the reference text loses its CR
        // before the two are compared.
        QCOMPARE(e.shown(), e.expected(Syntax::Sdasz80, "Mi_nave").replace("\r\n", "\n"));
        e.choose("c");
        QVERIFY(e.shown().startsWith(QStringLiteral("#define MI_NAVE_W 8\n")));
        e.click("Check_mascara");
        QCOMPARE(e.copied(), e.expected(Syntax::C, "Mi_nave", true));
        // 8 bytes by 16 rows are 128, and the masks double them to 256.
        QVERIFY(e.copied().contains(QStringLiteral("Mi_nave[256]")));
        e.click("Option1(1)");
        QCOMPARE(e.copied(), e.expected(Syntax::C, "Mi_nave", true));
        // The same 16 cells are 4 bytes wide in mode 1, where a byte holds four pixels.
        QVERIFY(e.copied().startsWith(QStringLiteral("#define MI_NAVE_W 4\r\n")));
    }

    void theKeyboardChoosesTooAndTheChoiceStaysWhileTheSpriteChanges()
    {
        Editor e;
        QComboBox* combo = e.syntax();
        combo->setFocus(Qt::TabFocusReason);
        // Two steps down from the first entry, "tarvo", pass "pasmo" and end on "rasm".
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("rasm"));
        e.click("Label12");    // 24 x 24
        e.click("Option1(1)"); // another mode
        e.workspace.start();   // as a new sprite from the start
        e.click("Command8");   // cleared
        QCOMPARE(combo->currentText(), QStringLiteral("rasm"));
        // The combo's text alone would not prove that the syntax is still in use, so the copied
        // listing is compared too, under the name the restarted sprite has.
        QCOMPARE(e.copied(), e.expected(Syntax::Rasm, "Nombre"));
    }

    void theListingIsSavedInTheChosenSyntaxAndAFailedSaveKeepsWhatWasThere()
    {
        Editor e;
        QTemporaryDir dir;
        test::MessageCatcher messages;
        e.click("Label6"); // 8 x 16
        e.choose("sjasmplus");
        // The button only asks for a file by raising fileRequested. The test then answers in place
        // of the file dialog by calling saveListing() with a path.
        QSignalSpy requests(&e.form, &FormTarvo::fileRequested);
        e.click("CommandGuardarAsm");
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("GuardaListado"));

        const QString path = dir.filePath("nave.asm");
        e.form.saveListing(path);
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(QString::fromLatin1(test::readAll(path)), e.expected(Syntax::Sjasmplus, "Nombre"));

        // A folder where the file would go: refused, told, and still a folder.
        QVERIFY(QDir(dir.path()).mkdir("taken.asm"));
        e.form.saveListing(dir.filePath("taken.asm"));
        // The catcher keeps its texts for the whole test, so the counts add up: one after the
        // first refusal, two after the second.
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(messages.texts[0].contains(dir.filePath("taken.asm")));
        QVERIFY(QFileInfo(dir.filePath("taken.asm")).isDir());
        // No folder to go to: told, nothing made.
        e.form.saveListing(dir.filePath("none/nave.asm"));
        QCOMPARE(messages.texts.size(), 2);
        QVERIFY(!QFile::exists(dir.filePath("none")));
        // The file saved before is as it was.
        QCOMPARE(QString::fromLatin1(test::readAll(path)), e.expected(Syntax::Sjasmplus, "Nombre"));
    }

    void aCListingIsSavedWithItsHeaderAndAHeaderAloneIsRefused()
    {
        Editor e;
        QTemporaryDir dir;
        test::MessageCatcher messages;
        e.click("Label6"); // 8 x 16
        e.choose("c");
        const QString source = dir.filePath("nave.c");
        e.form.saveListing(source);
        QVERIFY(messages.texts.isEmpty());
        // The header's name follows from the source's: saving nave.c also writes nave.h beside it.
        // The whole listing is split the same way here to get both expected texts.
        const CExportFiles want =
            splitCExport(e.expected(Syntax::C, "Nombre").toStdString(), "nave.h");
        QCOMPARE(test::readAll(source).toStdString(), want.source);
        QCOMPARE(test::readAll(dir.filePath("nave.h")).toStdString(), want.header);

        e.form.saveListing(dir.filePath("otra.h"));
        QCOMPARE(messages.texts.size(), 1);
        // The message names the .c file to use instead, yet neither that file nor the header may
        // be written.
        QVERIFY(messages.texts[0].contains(dir.filePath("otra.c")));
        QVERIFY(!QFile::exists(dir.filePath("otra.h")));
        QVERIFY(!QFile::exists(dir.filePath("otra.c")));

        // Any other name takes the listing whole, as in every other syntax.
        e.form.saveListing(dir.filePath("nave.inc"));
        QCOMPARE(QString::fromLatin1(test::readAll(dir.filePath("nave.inc"))),
                 e.expected(Syntax::C, "Nombre"));
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the class with
// Q_OBJECT stands in a .cpp file.
QTEST_MAIN(TestListingSyntax)
#include "test_listing_syntax.moc"
