// The chooser's recent files: each operation keeps the last ten it used, newest first,
// in the user's settings; choosing one runs the operation on it at once.

#include "support/frame_in_folder.h"
#include "support/test_settings.h"
#include "support/ui_test_support.h"
#include "ui/documents/documents.h"
#include "ui/documents/palette_document.h"
#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/palette/form_paleta.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace tarvo;

namespace {

// palette() picks by parity, so p0 and p1 come from different files. The test that chooses an
// older entry needs their pens to differ.
const QString kPalettes[] = {QStringLiteral("import/golden/warm-floyd/expected.pal"),
                             QStringLiteral("import/golden/alpha-ideal/expected.pal")};

// Copies a fixture below the test's own folder and returns the new path: i = 3 copies kPalettes[1]
// to pal/p3.pal. QFile::copy does not overwrite, so each i needs its own name within a folder.
QString palette(const test::FrameInFolder& f, int i, const QString& folder = QStringLiteral("pal"))
{
    QDir().mkpath(f.path(folder));
    const QString to = f.path(folder + QStringLiteral("/p%1.pal").arg(i));
    QFile::copy(QStringLiteral(TARVO_FIXTURES_DIR "/") + kPalettes[i % 2], to);
    return to;
}

// Opens the chooser for tag and reads the full paths from the entries' item data. The chooser
// stays open afterwards, and two tests go on to use it.
QStringList shown(const test::FrameInFolder& f, const QString& tag)
{
    f.frame.chooser()->request(tag);
    QComboBox* list = f.frame.chooser()->openChooser()->recentList();
    QStringList paths;
    for (int i = 0; i < list->count(); ++i)
        paths << list->itemData(i).toString();
    return paths;
}

// The path is split as text, so the file need not exist; the missing.pal step relies on that.
void loadThroughChooser(const test::FrameInFolder& f, const QString& path)
{
    f.frame.chooser()->request(QStringLiteral("CargaPaleta"));
    test::acceptInChooser(f.frame.chooser(), QFileInfo(path).absolutePath(),
                          QFileInfo(path).fileName());
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    // Qt Test runs this before each test function, so a list left by one test cannot reach the
    // next.
    void init()
    {
        test::TestSettings::clear();
        setMessageHandler({});
    }

    // Twelve files overflow the list by two, dropping p0 and p1. Loading p3 again moves it instead
    // of adding a second entry, which leaves p3, p11 to p4, then p2: ten in all. The inner block
    // destroys the first frame, so the second must get the list from the settings.
    void eachOperationKeepsItsLastTen()
    {
        test::MessageCatcher messages;
        QStringList want;
        {
            test::FrameInFolder f;
            QStringList paths;
            for (int i = 0; i < 12; ++i) {
                paths << palette(f, i);
                loadThroughChooser(f, paths.back());
            }
            loadThroughChooser(f, paths[3]);                        // again: to the front
            loadThroughChooser(f, f.path(QStringLiteral("pal/missing.pal"))); // nothing to keep
            want << paths[3];
            for (int i = 11; i >= 2; --i)
                if (i != 3)
                    want << paths[i];
            QCOMPARE(shown(f, QStringLiteral("CargaPaleta")), want);
            QCOMPARE(shown(f, QStringLiteral("CargaSprite")), QStringList());
        }
        // Another run finds them.
        test::FrameInFolder again;
        QCOMPARE(shown(again, QStringLiteral("CargaPaleta")).size(), 10);
        QCOMPARE(shown(again, QStringLiteral("CargaPaleta")).front(), want.front());
    }

    void choosingOneRunsTheOperationOnIt()
    {
        test::MessageCatcher messages;
        test::FrameInFolder f;
        const QString first = palette(f, 0);
        const QString second = palette(f, 1);
        // Loading first without the chooser gives the pens to expect. They must differ from f's
        // pens once second is loaded, or the later comparison would prove nothing.
        test::FrameInFolder reference;
        reference.frame.palette(true)->cargapaleta(first);
        loadThroughChooser(f, first);
        loadThroughChooser(f, second);
        QVERIFY(f.frame.documents()->palette()->pens() !=
                reference.frame.documents()->palette()->pens());

        QCOMPARE(shown(f, QStringLiteral("CargaPaleta")), (QStringList{second, first}));
        QComboBox* list = f.frame.chooser()->openChooser()->recentList();
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the
        // test emits it. Index 1 is first, the older entry.
        list->setCurrentIndex(1);
        emit list->activated(1);
        QTRY_VERIFY(!f.frame.chooser()->openChooser());
        QCOMPARE(f.frame.documents()->palette()->pens(),
                 reference.frame.documents()->palette()->pens());
        QCOMPARE(shown(f, QStringLiteral("CargaPaleta")), (QStringList{first, second}));
    }

    void aFileWhoseFolderIsGoneLeavesTheList()
    {
        test::MessageCatcher messages;
        test::FrameInFolder f;
        const QString kept = palette(f, 0);
        const QString gone = palette(f, 1, QStringLiteral("gone"));
        loadThroughChooser(f, kept);
        loadThroughChooser(f, gone);
        QVERIFY(QDir(f.path(QStringLiteral("gone"))).removeRecursively());
        QCOMPARE(shown(f, QStringLiteral("CargaPaleta")), (QStringList{gone, kept}));
        FormArchivo* chooser = f.frame.chooser()->openChooser();
        // Deleting the folder leaves the entry listed; trying to use it is what removes it, and a
        // new request confirms that.
        QVERIFY(!chooser->useRecent(gone));
        QVERIFY2(f.frame.chooser()->openChooser(), "the chooser stays open");
        QCOMPARE(chooser->recentList()->count(), 1);
        QCOMPARE(shown(f, QStringLiteral("CargaPaleta")), QStringList{kept});
    }
};

QTEST_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
