// The file chooser window on its own: its controls, its lists and its keys.

#include "files/double_click.h"
#include "files/tab_chain.h"
#include "support/ui_test_support.h"
#include "ui/files/drive_list.h"
#include "ui/files/file_list.h"
#include "ui/files/folder_list.h"
#include "ui/files/form_archivo.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::doubleClick;

namespace {
// Creates an empty file, or empties one that exists; the QFile closes it on leaving.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

// Each test builds its own form, with no service behind it, over a small temporary tree that
// init() lays out. The form is driven by clicks, keys and direct calls, and is read through its
// accessors and signals. A form starts on the process's current folder, so init() has to set that
// before a form is built.
class TestFormArchivo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The current folder belongs to the whole process; cleanup() goes back to this one, which also
    // means that init() does not delete the old temporary folder while it is the current one.
    QString m_before;

    QString folder() const { return m_dir->path(); }
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

private slots:
    // The tree is "a.spt", "B.SPT", "c.sph", "notas.txt", a hidden file, and "sub" with "d.spt"
    // and "deeper" inside. The lists of names expected in the tests depend on it.
    void init()
    {
        // A folder of files in every case of name, with one folder and one hidden file.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const char* name : {"a.spt", "B.SPT", "c.sph", "notas.txt", ".oculto.spt"})
            touch(path(QLatin1String(name)));
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("sub/deeper")));
        touch(path(QStringLiteral("sub/d.spt")));
        m_before = QDir::currentPath();
        QDir::setCurrent(folder());
    }

    void cleanup() { QDir::setCurrent(m_before); }

    void startsEmptyOnTheCurrentFolder()
    {
        FormArchivo form;
        QCOMPARE(form.objectName(), QStringLiteral("FormArchivo"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Archivo"));
        auto* tag = child<QLineEdit>(&form, "TextTipoCarga");
        QVERIFY(tag && !tag->isEnabled() && tag->text().isEmpty());
        QVERIFY(child<QLineEdit>(&form, "TextTipo")->text().isEmpty());
        QVERIFY(child<QLineEdit>(&form, "TextFichero")->text().isEmpty());
        QCOMPARE(form.folder(), native(QDir::currentPath()));
        // An empty pattern lists every file, hidden ones aside.
        QCOMPARE(child<FileList>(&form, "File1")->names(),
                 (QStringList{"a.spt", "B.SPT", "c.sph", "notas.txt"}));
        QCOMPARE(child<QPushButton>(&form, "Command1")->text(), QStringLiteral("Aceptar"));
        QCOMPARE(child<QPushButton>(&form, "Command2")->text(), QStringLiteral("Salir"));
        for (const char* name : {"TextTipo", "TextFichero", "Drive1", "Dir1", "File1"}) {
            QWidget* w = child(&form, QLatin1String(name));
            QVERIFY2(w, name);
            QCOMPARE(qobject_cast<QGroupBox*>(w->parentWidget())->title(),
                     QStringLiteral("Archivos"));
        }
        // Each named, enabled control that can take the focus needs an accessible name and a tool
        // tip. Unnamed widgets are passed over, as Qt's own composite widgets create such
        // children.
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || w->objectName().isEmpty())
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName()));
        }
    }

    void patternChoosesTheFiles_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one extension, any case") << "*.spt" << QStringList{"a.spt", "B.SPT"};
        QTest::newRow("two patterns") << "*.sph;*.txt" << QStringList{"c.sph", "notas.txt"};
        QTest::newRow("a whole name") << "c.sph" << QStringList{"c.sph"};
        // A pattern without matches gives an empty list; it does not fall back to all the files.
        QTest::newRow("nothing matches") << "*.pal" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"a.spt", "B.SPT", "c.sph", "notas.txt"};
    }

    void patternChoosesTheFiles()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        // Typed into the field, and set by a caller: both refresh the list.
        FormArchivo typed;
        // The pattern arrives one key at a time, so the list is filtered by unfinished patterns on
        // the way and has to end up right for the last one. For the empty row no key is sent and
        // the starting list is checked.
        QTest::keyClicks(child<QLineEdit>(&typed, "TextTipo"), pattern);
        QCOMPARE(typed.fileList()->names(), names);
        FormArchivo set;
        // Empties the list first. Without this the row with the empty pattern would pass even if
        // setPattern() refreshed nothing, since a new form lists every file already.
        set.setPattern(QStringLiteral("*.zzz"));
        set.setPattern(pattern);
        QCOMPARE(set.fileList()->names(), names);
    }

    void pickingAFileNamesIt()
    {
        FormArchivo form;
        // The click is aimed at an item's rectangle, so the form is shown first to have its list
        // laid out.
        form.show();
        form.setPattern(QStringLiteral("*.spt"));
        FileList* files = form.fileList();
        QListWidgetItem* item = files->itemNamed(QStringLiteral("B.SPT"));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(item).center());
        QCOMPARE(form.fileName(), QStringLiteral("B.SPT"));
        QCOMPARE(form.chosenPath(), native(path("B.SPT")));
        // Keys move the pick too.
        files->setFocus();
        // The list sorts without regard to case, so "a.spt" is the row above "B.SPT".
        QTest::keyClick(files, Qt::Key_Up);
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
        // A refreshed list drops the pick but not the name.
        form.setPattern(QStringLiteral("*.sph"));
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
    }

    void aNameWithoutExtensionTakesThePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // what the chosen path ends with
        QTest::newRow("bare name") << "*.spt" << "nave" << "nave.spt";
        QTest::newRow("its own extension") << "*.spt" << "nave.txt" << "nave.txt";
        QTest::newRow("the same extension") << "*.spt" << "nave.spt" << "nave.spt";
        // A dot at the end counts as an extension, though an empty one, so nothing is added.
        QTest::newRow("a dot at the end") << "*.spt" << "nave." << "nave.";
        QTest::newRow("first of several") << "*.asm;*.s" << "nave" << "nave.asm";
        // When the pattern's extension is itself a wildcard there is nothing definite to add, so
        // the name stays bare.
        QTest::newRow("any extension") << "*.*" << "nave" << "nave";
        QTest::newRow("any file") << "*" << "nave" << "nave";
        QTest::newRow("no pattern") << "" << "nave" << "nave";
        // A pattern without a wildcard is the name of one file; its ".sph" is not lent to other
        // names.
        QTest::newRow("a whole name") << "c.sph" << "nave" << "nave";
        QTest::newRow("nothing typed") << "*.spt" << "" << "";
        QTest::newRow("blanks kept") << "*.spt" << " dos palabras " << " dos palabras .spt";
        // Only the part after the last separator is searched for a dot; the one in "sub.d" does
        // not count as the name's extension.
        QTest::newRow("a dotted folder") << "*.spt" << "sub.d/nave" << "sub.d/nave.spt";
    }

    // The name as typed, with the pattern's extension when it has none; the label shows
    // the very path the operation will get, and follows the name and the pattern.
    void aNameWithoutExtensionTakesThePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        FormArchivo form;
        // The name is typed under another pattern, so "nave" first becomes "nave.zzz". The later
        // setPattern() has to work the path out again, for instance to "nave.spt", and the field
        // must still hold only what was typed.
        form.setPattern(QStringLiteral("*.zzz"));
        QTest::keyClicks(child<QLineEdit>(&form, "TextFichero"), typed);
        form.setPattern(pattern);
        // Joined by hand so that the row with nothing typed expects the folder with a separator at
        // its end.
        const QString expected = native(folder()) + QDir::separator() + name;
        QCOMPARE(form.chosenPath(), expected);
        QCOMPARE(child<QLabel>(&form, "LabelRuta")->text(), expected);
    }

    // Moving the highlight in the folder list and entering a folder are two different steps, and
    // only the second may change where the operation will read or write.
    void theShownPathIsTheFolderEnteredNotTheOneHighlighted()
    {
        FormArchivo form;
        form.show();
        auto* shown = child<QLabel>(&form, "LabelRuta");
        QCOMPARE(shown->text(), native(folder()) + QDir::separator());
        form.setPattern(QStringLiteral("*.spt"));
        QTest::keyClicks(child<QLineEdit>(&form, "TextFichero"), QStringLiteral("nave"));
        FolderList* dirs = form.folderList();
        // Only moves the highlight, as the arrow keys would; the path checked next still lacks
        // "sub".
        dirs->setCurrentItem(dirs->itemOf(path("sub")));
        QCOMPARE(shown->text(), native(path("nave.spt")));
        QCOMPARE(form.chosenPath(), shown->text());
        // Entered, it is the one the path uses.
        QTest::keyClick(dirs, Qt::Key_Return);
        QCOMPARE(shown->text(), native(path("sub/nave.spt")));
        QCOMPARE(form.chosenPath(), shown->text());
        // The tool tip repeats the whole path and has to change together with the label.
        QCOMPARE(shown->toolTip(), shown->text());
        // Another drive or folder set from outside moves it too.
        QVERIFY(form.setFolder(path("sub/deeper")));
        // The typed "nave" and the pattern outlive both changes of folder, so only the folder part
        // of the path differs.
        QCOMPARE(shown->text(), native(path("sub/deeper/nave.spt")));
    }

    void chosenPathAtARootHasOneSeparator()
    {
        FormArchivo form;
        QVERIFY(form.setFolder(QDir::rootPath()));
        form.setFileName(QStringLiteral("x.spt"));
        // A root path ends in a separator already: "/" and "x.spt" must give "/x.spt", not
        // "//x.spt".
        QCOMPARE(form.chosenPath(), native(QDir::rootPath() + QStringLiteral("x.spt")));
    }

    void folderListGoesIntoAndUpFolders()
    {
        FormArchivo form;
        form.show();
        FolderList* dirs = form.folderList();
        // Watches from before the first move, so the count at the end covers all of them.
        QSignalSpy moved(dirs, &FolderList::pathChanged);
        auto openFolder = [dirs](const QString& folder) {
            // Looked up at each call, because the list shows other folders after a move and an
            // item kept from before might be gone.
            QTreeWidgetItem* item = dirs->itemOf(folder);
            QVERIFY2(item, qPrintable(folder));
            // The rectangle used for the click is in viewport coordinates, so the item must be
            // scrolled into view for the click to land on it.
            dirs->scrollToItem(item);
            doubleClick(dirs->viewport(), dirs->visualItemRect(item).center());
        };
        openFolder(path("sub"));
        QCOMPARE(form.folder(), native(path("sub")));
        QCOMPARE(form.fileList()->names(), QStringList{"d.spt"});
        QVERIFY(dirs->itemOf(path("sub/deeper")));
        // Up again through the folder above, which the list shows too.
        openFolder(folder());
        QCOMPARE(form.folder(), native(folder()));
        // Enter goes into the highlighted folder.
        dirs->setCurrentItem(dirs->itemOf(path("sub")));
        QTest::keyClick(dirs, Qt::Key_Return);
        QCOMPARE(form.folder(), native(path("sub")));
        // Into "sub", up again and into "sub" once more: three moves, each signalled once.
        // Highlighting a folder before Enter adds none.
        QCOMPARE(moved.count(), 3);
    }

    void missingFolderMovesNothing_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("missing") << "no_existe";
        QTest::newRow("a file") << "a.spt";
        QTest::newRow("empty") << "";
    }

    // A refused folder leaves both lists where they were and sends no signal, so whoever listens
    // does not reload for nothing.
    void missingFolderMovesNothing()
    {
        QFETCH(QString, given);
        FormArchivo form;
        QSignalSpy moved(form.folderList(), &FolderList::pathChanged);
        // The empty name is passed as it is, because path() would turn it into the temporary
        // folder itself, which exists and would be accepted.
        QVERIFY(!form.setFolder(given.isEmpty() ? given : path(given)));
        QCOMPARE(form.folder(), native(folder()));
        QCOMPARE(form.fileList()->folder(), native(folder()));
        QCOMPARE(moved.count(), 0);
    }

    void relativeFolderIsTakenFromTheCurrentFolder()
    {
        FormArchivo form;
        // init() made the temporary folder the current one, so "sub" has to resolve to the folder
        // inside it.
        QVERIFY(form.setFolder(QStringLiteral("sub")));
        QCOMPARE(form.folder(), native(path("sub")));
    }

    void driveListOffersRootThenHome()
    {
        const QStringList volumes = DriveList::volumes();
        QVERIFY(volumes.size() >= 2);
        QCOMPARE(volumes[0], QDir::cleanPath(QStorageInfo::root().rootPath()));
        QCOMPARE(volumes[1], QDir::cleanPath(QDir::homePath()));
        // A set drops duplicates, so equal sizes mean that no volume is offered twice, even where
        // one folder could be listed for two reasons.
        QCOMPARE(volumes.size(), QSet<QString>(volumes.begin(), volumes.end()).size());
    }

    void choosingADriveMovesTheFolders()
    {
        FormArchivo form;
        DriveList* drives = form.driveList();
        // The entry's text is what the list shows and its data is the folder it leads to. These
        // two come after the real volumes, so the root keeps index 0.
        drives->addItem(QStringLiteral("temp"), folder());
        drives->addItem(QStringLiteral("sin medio"), path("no_existe"));
        QVERIFY(form.setFolder(path("sub")));
        // The list shows the entry that holds the open folder.
        QCOMPARE(drives->currentText(), QStringLiteral("temp"));

        const int root = 0;
        drives->setCurrentIndex(root);
        // QComboBox sends activated only when a person chooses an entry, not on setCurrentIndex(),
        // so the test sends it.
        emit drives->activated(root);
        QCOMPARE(form.folder(), native(QDir::rootPath()));
        QCOMPARE(form.fileList()->folder(), form.folder());

        // A drive that cannot be read is ignored, and the list shows the open folder again.
        QVERIFY(form.setFolder(path("sub")));
        // "sin medio" was added last and leads to a folder that does not exist.
        const int bad = drives->count() - 1;
        drives->setCurrentIndex(bad);
        emit drives->activated(bad);
        QCOMPARE(form.folder(), native(path("sub")));
        QCOMPARE(drives->currentText(), QStringLiteral("temp"));
    }

    void doubleClickOnAFileAcceptsIt()
    {
        FormArchivo form;
        form.show();
        QSignalSpy accepted(&form, &FormArchivo::acceptRequested);
        FileList* files = form.fileList();
        QListWidgetItem* item = files->itemNamed(QStringLiteral("c.sph"));
        doubleClick(files->viewport(), files->visualItemRect(item).center());
        // The first press of the double click only picks the file, so the whole gesture asks for
        // acceptance once.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(form.fileName(), QStringLiteral("c.sph"));
        // A double click beside the names picks nothing.
        doubleClick(files->viewport(), files->viewport()->rect().bottomRight() - QPoint(2, 2));
        QCOMPARE(accepted.count(), 1);
    }

    // The accepts and closes columns are separate because a form on its own only asks for
    // acceptance: it stays open, and closing is left to whoever listens to the signal.
    void keysAcceptAndLeave_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter in the name") << "TextFichero" << int(Qt::Key_Return) << true << false;
        // Enter in the pattern does neither thing, so a person changing the filter does not start
        // the operation by accident.
        QTest::newRow("Enter in the pattern")
            << "TextTipo" << int(Qt::Key_Return) << false << false;
        QTest::newRow("keypad Enter in the pattern")
            << "TextTipo" << int(Qt::Key_Enter) << false << false;
        QTest::newRow("Enter in the files") << "File1" << int(Qt::Key_Return) << true << false;
        // The folder list starts on the folder already open, where there is nothing to enter, so
        // Enter accepts. On any other highlighted folder it goes into that one.
        QTest::newRow("Enter on the open folder") << "Dir1" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter on Aceptar") << "Command1" << int(Qt::Key_Return) << true << false;
        // The focused button wins over the default one: Enter here must leave and not accept.
        QTest::newRow("Enter on Salir") << "Command2" << int(Qt::Key_Return) << false << true;
        QTest::newRow("Escape in the name")
            << "TextFichero" << int(Qt::Key_Escape) << false << true;
        QTest::newRow("Escape in the folders") << "Dir1" << int(Qt::Key_Escape) << false << true;
    }

    void keysAcceptAndLeave()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, accepts);
        QFETCH(bool, closes);
        FormArchivo form;
        form.show();
        // Focus and key presses are only dependable in an active window, so the test waits for
        // that before setting the focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy accepted(&form, &FormArchivo::acceptRequested);
        QSignalSpy closed(&form, &FormArchivo::closed);
        QWidget* target = child(&form, control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        // Both counts are checked in every row, so a key that accepts and also closes would fail.
        QCOMPARE(accepted.count(), accepts ? 1 : 0);
        QCOMPARE(closed.count(), closes ? 1 : 0);
    }

    void tabVisitsEveryControlInOrder()
    {
        FormArchivo form;
        form.show();
        // The chain is followed through the focus widget, which needs an active window. The walk
        // ends when Tab on "Command2" comes back to the first field, so a control missing from the
        // order or out of place changes the list.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The left column, then the right one, then the buttons; the tag is only shown.
        QCOMPARE(test::tabChain(child(&form, "TextFichero")),
                 (QStringList{"TextFichero", "File1", "TextTipo", "Drive1", "Dir1",
                              "CmbRecientes", "Command1", "Command2"}));
    }

    void enterInThePatternListsTheFolderAgain()
    {
        FormArchivo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy accepted(&form, &FormArchivo::acceptRequested);
        // A name is in the field already, so an acceptance would have something to run on, and the
        // checks at the end can tell that Enter left the name alone.
        form.setFileName(QStringLiteral("a.spt"));
        auto* pattern = child<QLineEdit>(&form, "TextTipo");
        pattern->setFocus();
        QTest::keyClicks(pattern, QStringLiteral("*.spt"));
        QCOMPARE(form.fileList()->names(), (QStringList{"a.spt", "B.SPT"}));
        // A file made meanwhile shows once Enter applies the pattern; nothing runs.
        touch(path(QStringLiteral("nuevo.spt")));
        // The pattern's text does not change here, so no edit triggers the refresh: Enter itself
        // has to read the folder again for "nuevo.spt" to appear.
        QTest::keyClick(pattern, Qt::Key_Return);
        QCOMPARE(form.fileList()->names(), (QStringList{"a.spt", "B.SPT", "nuevo.spt"}));
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(TestFormArchivo)
#include "test_form_archivo.moc"
