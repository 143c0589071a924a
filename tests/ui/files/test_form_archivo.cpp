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

class TestFormArchivo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_before;

    QString folder() const { return m_dir->path(); }
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

private slots:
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
        QTest::newRow("nothing matches") << "*.pal" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"a.spt", "B.SPT", "c.sph", "notas.txt"};
    }

    void patternChoosesTheFiles()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        // Typed into the field, and set by a caller: both refresh the list.
        FormArchivo typed;
        QTest::keyClicks(child<QLineEdit>(&typed, "TextTipo"), pattern);
        QCOMPARE(typed.fileList()->names(), names);
        FormArchivo set;
        set.setPattern(QStringLiteral("*.zzz"));
        set.setPattern(pattern);
        QCOMPARE(set.fileList()->names(), names);
    }

    void pickingAFileNamesIt()
    {
        FormArchivo form;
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
        QTest::keyClick(files, Qt::Key_Up);
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
        // A refreshed list drops the pick but not the name.
        form.setPattern(QStringLiteral("*.sph"));
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
    }

    void chosenPathIsTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no extension added") << "nuevo";
        QTest::newRow("nothing typed") << "";
        QTest::newRow("blanks kept") << " dos palabras ";
    }

    void chosenPathIsTheNameAsTyped()
    {
        QFETCH(QString, typed);
        FormArchivo form;
        form.setPattern(QStringLiteral("*.spt"));
        QTest::keyClicks(child<QLineEdit>(&form, "TextFichero"), typed);
        QCOMPARE(form.chosenPath(), native(folder()) + QDir::separator() + typed);
    }

    void chosenPathAtARootHasOneSeparator()
    {
        FormArchivo form;
        QVERIFY(form.setFolder(QDir::rootPath()));
        form.setFileName(QStringLiteral("x.spt"));
        QCOMPARE(form.chosenPath(), native(QDir::rootPath() + QStringLiteral("x.spt")));
    }

    void folderListGoesIntoAndUpFolders()
    {
        FormArchivo form;
        form.show();
        FolderList* dirs = form.folderList();
        QSignalSpy moved(dirs, &FolderList::pathChanged);
        auto openFolder = [dirs](const QString& folder) {
            QTreeWidgetItem* item = dirs->itemOf(folder);
            QVERIFY2(item, qPrintable(folder));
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
        QCOMPARE(moved.count(), 3);
    }

    void missingFolderMovesNothing_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("missing") << "no_existe";
        QTest::newRow("a file") << "a.spt";
        QTest::newRow("empty") << "";
    }

    void missingFolderMovesNothing()
    {
        QFETCH(QString, given);
        FormArchivo form;
        QSignalSpy moved(form.folderList(), &FolderList::pathChanged);
        QVERIFY(!form.setFolder(given.isEmpty() ? given : path(given)));
        QCOMPARE(form.folder(), native(folder()));
        QCOMPARE(form.fileList()->folder(), native(folder()));
        QCOMPARE(moved.count(), 0);
    }

    void relativeFolderIsTakenFromTheCurrentFolder()
    {
        FormArchivo form;
        QVERIFY(form.setFolder(QStringLiteral("sub")));
        QCOMPARE(form.folder(), native(path("sub")));
    }

    void driveListOffersRootThenHome()
    {
        const QStringList volumes = DriveList::volumes();
        QVERIFY(volumes.size() >= 2);
        QCOMPARE(volumes[0], QDir::cleanPath(QStorageInfo::root().rootPath()));
        QCOMPARE(volumes[1], QDir::cleanPath(QDir::homePath()));
        QCOMPARE(volumes.size(), QSet<QString>(volumes.begin(), volumes.end()).size());
    }

    void choosingADriveMovesTheFolders()
    {
        FormArchivo form;
        DriveList* drives = form.driveList();
        drives->addItem(QStringLiteral("temp"), folder());
        drives->addItem(QStringLiteral("sin medio"), path("no_existe"));
        QVERIFY(form.setFolder(path("sub")));
        // The list shows the entry that holds the open folder.
        QCOMPARE(drives->currentText(), QStringLiteral("temp"));

        const int root = 0;
        drives->setCurrentIndex(root);
        emit drives->activated(root);
        QCOMPARE(form.folder(), native(QDir::rootPath()));
        QCOMPARE(form.fileList()->folder(), form.folder());

        // A drive that cannot be read is ignored, and the list shows the open folder again.
        QVERIFY(form.setFolder(path("sub")));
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
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(form.fileName(), QStringLiteral("c.sph"));
        // A double click beside the names picks nothing.
        doubleClick(files->viewport(), files->viewport()->rect().bottomRight() - QPoint(2, 2));
        QCOMPARE(accepted.count(), 1);
    }

    void keysAcceptAndLeave_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter in the name") << "TextFichero" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter in the pattern")
            << "TextTipo" << int(Qt::Key_Return) << false << false;
        QTest::newRow("keypad Enter in the pattern")
            << "TextTipo" << int(Qt::Key_Enter) << false << false;
        QTest::newRow("Enter in the files") << "File1" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter on the open folder") << "Dir1" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter on Aceptar") << "Command1" << int(Qt::Key_Return) << true << false;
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
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy accepted(&form, &FormArchivo::acceptRequested);
        QSignalSpy closed(&form, &FormArchivo::closed);
        QWidget* target = child(&form, control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(accepted.count(), accepts ? 1 : 0);
        QCOMPARE(closed.count(), closes ? 1 : 0);
    }

    void tabVisitsEveryControlInOrder()
    {
        FormArchivo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The left column, then the right one, then the buttons; the tag is only shown.
        QCOMPARE(test::tabChain(child(&form, "TextFichero")),
                 (QStringList{"TextFichero", "File1", "TextTipo", "Drive1", "Dir1", "Command1",
                              "Command2"}));
    }

    void enterInThePatternListsTheFolderAgain()
    {
        FormArchivo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy accepted(&form, &FormArchivo::acceptRequested);
        form.setFileName(QStringLiteral("a.spt"));
        auto* pattern = child<QLineEdit>(&form, "TextTipo");
        pattern->setFocus();
        QTest::keyClicks(pattern, QStringLiteral("*.spt"));
        QCOMPARE(form.fileList()->names(), (QStringList{"a.spt", "B.SPT"}));
        // A file made meanwhile shows once Enter applies the pattern; nothing runs.
        touch(path(QStringLiteral("nuevo.spt")));
        QTest::keyClick(pattern, Qt::Key_Return);
        QCOMPARE(form.fileList()->names(), (QStringList{"a.spt", "B.SPT", "nuevo.spt"}));
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(form.fileName(), QStringLiteral("a.spt"));
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(TestFormArchivo)
#include "test_form_archivo.moc"
