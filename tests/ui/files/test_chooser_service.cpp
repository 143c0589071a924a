// The chooser's request and acceptance, the tag table and "tarvo.cfg" around them, with
// fake operations registered as the frame registers the real ones.

#include "core/files/tarvo_config.h"
#include "files/double_click.h"
#include "support/ui_test_support.h"
#include "ui/files/chooser_service.h"
#include "ui/files/chooser_tag.h"
#include "ui/files/config_location.h"
#include "ui/files/file_list.h"
#include "ui/files/form_archivo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::doubleClick;
using tarvo::test::MessageCatcher;
using F = WorkingFolder;

namespace {
const QString kReset =
    QStringLiteral("La ruta indicada en el archivo config no existe, se restablecerá.");

// The chooser reports folders with the platform's separators, so expected paths go through here
// before being compared.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
// The core functions take file names as std::string, so the name is encoded as the system expects
// file names to be.
std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// One call of a fake operation. The defaulted comparison lets QCOMPARE check a whole list of
// calls, their order included.
struct Run
{
    QString tag;
    QString path;
    bool operator==(const Run&) const = default;
};
} // namespace

namespace QTest {
// QTest calls this to print a Run when a comparison fails. It frees the text with delete[], so the
// text has to come from qstrdup.
template <> char* toString(const Run& run)
{
    return qstrdup(qPrintable(run.tag + QStringLiteral(" -> ") + run.path));
}
} // namespace QTest

// Each test gets its own config folder, working folder, MDI area and service. Requests go to the
// service, the chooser it opens is driven with clicks and keys, and the outcome is read from three
// places: the calls recorded in m_runs, the messages caught in m_messages and the bytes of the
// config file.
class TestChooserService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_config;
    // Also the process's current folder during a test, which is where a chooser opens when it has
    // no kept folder to use.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QMdiArea> m_area;
    // Built on a raw pointer to m_area, so it has to be destroyed before the area.
    std::unique_ptr<ChooserService> m_service;
    std::unique_ptr<MessageCatcher> m_messages;
    // Filled by the operations that init() registers; it stays empty as long as nothing has been
    // accepted.
    QList<Run> m_runs;
    QString m_before;

    // With no name it gives the working folder itself, otherwise the path of that name inside it,
    // whether or not it exists.
    QString work(const QString& name = {}) const
    {
        return name.isEmpty() ? m_work->path() : QDir(m_work->path()).filePath(name);
    }
    QString configPath() const { return QDir(m_config->path()).filePath("tarvo.cfg"); }
    QString folderOf(F key) const { return work(QString::fromUtf8(workingFolderKey(key))); }

    // Every kept folder names its own existing folder.
    WorkingFolders everyFolder() const
    {
        WorkingFolders f;
        for (std::size_t i = 0; i < kWorkingFolderCount; ++i) {
            // The folder is created as well as named, since a kept folder that does not exist
            // makes the service show a message and open elsewhere.
            const auto key = static_cast<F>(i);
            QDir().mkpath(folderOf(key));
            f[key] = native(folderOf(key)).toStdString();
        }
        return f;
    }
    void writeConfig(const WorkingFolders& f) const
    {
        QVERIFY(actualizar_rutas(local(configPath()), f).ok());
    }
    // Opening with WriteOnly truncates the file, so the bytes replace all it held. Tests use it
    // for contents that writeConfig() does not produce, such as extra or missing lines.
    void writeConfigBytes(const QByteArray& bytes) const
    {
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray configBytes() const
    {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads into default folders, so a folder the reading does not set stays at its default.
    WorkingFolders configRead() const
    {
        WorkingFolders f;
        lee_path(local(configPath()), f);
        return f;
    }

    // Asked of the service at each use and not stored, because it becomes null once the chooser is
    // accepted or left.
    FormArchivo* chooser() const { return m_service->openChooser(); }
    void press(const char* button) const
    {
        QTest::mouseClick(child<QPushButton>(chooser(), QLatin1String(button)), Qt::LeftButton);
    }
    // Sends key events and does not set the text, so the field reacts as it does to a person
    // typing.
    void typeName(const QString& name) const
    {
        QTest::keyClicks(child<QLineEdit>(chooser(), "TextFichero"), name);
    }

private slots:
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_config->isValid() && m_work->isValid());
        // Set before the service exists, so that no request can touch the config file of whoever
        // runs the tests.
        overrideConfigFolder(m_config->path());
        m_before = QDir::currentPath();
        QDir::setCurrent(work());
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(900, 700);
        m_area->show();
        m_service = std::make_unique<ChooserService>(m_area.get());
        m_messages = std::make_unique<MessageCatcher>();
        m_runs.clear();
        for (const ChooserTag& entry : chooserTags()) {
            const QString tag = QLatin1String(entry.tag);
            // The tag is captured by value, as the lambda outlives this turn of the loop. The
            // check also proves that each entry of the table is accepted as a tag.
            QVERIFY(m_service->setOperation(tag, [this, tag](const QString& path) {
                m_runs.append({tag, path});
            }));
        }
    }

    // Takes down the service before the area it points to. The config override and the current
    // folder belong to the whole process, so they are put back for whatever runs next.
    void cleanup()
    {
        m_messages.reset();
        m_service.reset();
        m_area.reset();
        overrideConfigFolder({});
        QDir::setCurrent(m_before);
    }

    void firstRequestCreatesTheFile()
    {
        QVERIFY(!QFile::exists(configPath()));
        m_service->request("GuardaSprite");
        QCOMPARE(m_messages->texts, QStringList{kReset});
        // The new file holds the text of default folders, in full, and not an empty file.
        QCOMPARE(configBytes().toStdString(), configText(WorkingFolders{}));
        QVERIFY(chooser() && chooser()->isVisible());
        QCOMPARE(chooser()->tag(), QStringLiteral("GuardaSprite"));
        QCOMPARE(chooser()->pattern(), QStringLiteral("*.spt"));
        // Empty folders leave the chooser where it starts, with no message.
        QCOMPARE(chooser()->folder(), native(work()));
        // The file exists by now, so a second request adds no message to the one already counted.
        m_service->request("CargaHex");
        QCOMPARE(m_messages->texts.size(), 1);
    }

    void eachTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("pattern"); // what the request leaves in the field
        QTest::addColumn<int>("folder");      // the kept folder it opens on, -1: none
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("keepsImages");
        // The tag doubles as the row's name, except for the empty tag, which is given a readable
        // one.
        auto row = [](const char* tag, const char* pattern, int folder, bool runs, bool images) {
            QTest::newRow(*tag ? tag : "empty")
                << QString(tag) << QString(pattern) << folder << runs << images;
        };
        row("GeneraHex", "*.sph", int(F::Asm), true, false);
        row("CargaHex", "*.sph", int(F::Asm), true, false);
        row("GuardaSprite", "*.spt", int(F::Sprite), true, false);
        row("CargaSprite", "*.spt", int(F::Sprite), true, false);
        row("CargaSpriteSub", "*.spt", int(F::Sprite), true, false);
        row("BancoSprite", "*.spb", int(F::Banco), true, false);
        row("GuardaPaleta", "*.pal", int(F::Paleta), true, false);
        row("CargaPaleta", "*.pal", int(F::Paleta), true, false);
        // The image tags bring no pattern and no kept folder to open on, but their acceptance
        // stores the folder used.
        row("CargaPaletaImg", "", -1, true, true);
        row("CargaSptImg", "", -1, true, true);
        // Tags match exactly: another case or a trailing blank makes them unknown. Unknown tags
        // still open the chooser, though they run nothing.
        row("guardasprite", "", -1, false, false);
        row("GuardaSprite ", "", -1, false, false);
        row("Desconocido", "", -1, false, false);
        row("", "", -1, false, false);
    }

    // Follows one tag from request to acceptance. All the kept folders exist and differ, so
    // opening on the wrong one shows up in the path, and a folder stored under the wrong key shows
    // up in the file.
    void eachTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, pattern);
        QFETCH(int, folder);
        QFETCH(bool, runs);
        QFETCH(bool, keepsImages);
        const WorkingFolders kept = everyFolder();
        writeConfig(kept);

        m_service->request(tag);
        QVERIFY(m_messages->texts.isEmpty());
        QCOMPARE(chooser()->pattern(), pattern);
        QCOMPARE(chooser()->fileList()->pattern(), pattern);
        // A row with -1 has no kept folder, so the chooser stays on the current folder.
        const QString opened = folder < 0 ? work() : folderOf(F(folder));
        QCOMPARE(chooser()->folder(), native(opened));
        // The request alone must not run the operation; that waits for the acceptance.
        QVERIFY(m_runs.isEmpty());

        typeName("x");
        // The pattern's extension goes after a bare name, and the window shows the path.
        const QString chosen = native(opened) + QDir::separator() + "x" + pattern.mid(1);
        // With "*.spt", mid(1) gives ".spt" and the path ends in "x.spt". With an empty pattern
        // mid(1) is empty too, and the path ends in plain "x".
        QCOMPARE(child<QLabel>(chooser(), "LabelRuta")->text(), chosen);
        press("Command1");
        const QList<Run> expected = runs ? QList<Run>{{tag, chosen}} : QList<Run>{};
        QCOMPARE(m_runs, expected);
        WorkingFolders after = kept;
        // Only the image folder may change, and only for the image tags; for the other rows the
        // file must come out as it was written.
        if (keepsImages)
            after[F::Imagenes] = native(opened).toStdString();
        QCOMPARE(configBytes().toStdString(), configText(after));
        QVERIFY(!chooser());
        // The chooser is gone for the service at once, but its subwindow is removed later by the
        // event loop, hence the wait.
        QTRY_VERIFY(m_area->subWindowList().isEmpty());
    }

    void acceptanceReadsTheFileAfresh()
    {
        writeConfig(everyFolder());
        m_service->request("GuardaSprite");
        // Edited by hand while the chooser is open, with lines after the 16th.
        WorkingFolders edited = configRead();
        edited[F::Asic] = "/otra/asic";
        // The text written here differs from what the service read at the request, both in one
        // folder and in the extra lines.
        writeConfigBytes(QByteArray::fromStdString(configText(edited)) + "mas\r\nlineas\r\n");
        press("Command1");
        // "/otra/asic" survives, so the folders were read again at acceptance; writing back those
        // read at the request would have lost it. The two extra lines are gone, which shows that
        // the file was rewritten.
        QCOMPARE(configBytes().toStdString(), configText(edited));
    }

    void operationRunsAtAcceptanceWithWhatHoldsThen()
    {
        // The hex tags pick the mode at acceptance: the operation looks then, not before.
        int mode = 0;
        QString ran;
        // Replaces the operation init() registered for this tag. It captures locals by reference,
        // so it must not run after the test returns; cleanup() destroys the service that holds it.
        m_service->setOperation(
            "GeneraHex", [&](const QString&) { ran = mode == 0 ? "GeneraHex" : "GeneraHexModo1"; });
        m_service->request("GeneraHex");
        QVERIFY(ran.isEmpty());
        // Changed between the request and the acceptance, so the name recorded tells at which of
        // the two the operation looked.
        mode = 1;
        press("Command1");
        QCOMPARE(ran, QStringLiteral("GeneraHexModo1"));
    }

    void waysToAccept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Aceptar") << "Aceptar";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("double click") << "double click";
    }

    void waysToAccept()
    {
        QFETCH(QString, how);
        // The temporary QFile creates an empty file and closes it at the end of the statement. It
        // has to exist before the request so that the list shows it.
        QFile(work("a.spt")).open(QIODevice::WriteOnly);
        m_service->request("CargaSprite");
        FileList* files = chooser()->fileList();
        const QRect at = files->visualItemRect(files->itemNamed("a.spt"));
        if (how == "double click") {
            doubleClick(files->viewport(), at.center());
        } else {
            // A single click only names the file; the acceptance comes from the key or the button
            // that follows.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at.center());
            if (how == "Enter")
                QTest::keyClick(child(chooser(), "TextFichero"), Qt::Key_Return);
            else
                press("Command1");
        }
        // Exactly one run, so the presses that make up a double click do not accept the file
        // twice.
        QCOMPARE(m_runs, (QList<Run>{{"CargaSprite", native(work("a.spt"))}}));
        QVERIFY(!chooser());
    }

    void waysToLeave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
    }

    void waysToLeave()
    {
        QFETCH(QString, how);
        writeConfig(everyFolder());
        // Lines after the 16th: any rewrite would drop them.
        writeConfigBytes(configBytes() + "mas\r\n");
        const QByteArray before = configBytes();
        m_service->request("GuardaSprite");
        // A QPointer turns null when the form is destroyed, so the test can wait for that without
        // touching a dangling pointer.
        QPointer<FormArchivo> form = chooser();
        typeName("x");
        if (how == "Salir")
            press("Command2");
        else if (how == "Escape")
            QTest::keyClick(child(chooser(), "TextFichero"), Qt::Key_Escape);
        else
            m_area->subWindowList().first()->close();
        QVERIFY(m_runs.isEmpty());
        QVERIFY(!chooser());
        // The extra line is still there, so leaving wrote nothing at all, not even the same
        // folders.
        QCOMPARE(configBytes(), before);
        // The service has let go of the form already, but the object itself is deleted later by
        // the event loop.
        QTRY_VERIFY(!form);
        // The next request starts afresh.
        m_service->request("GuardaSprite");
        // The "x" typed before leaving must not come back with the new chooser.
        QVERIFY(chooser()->fileName().isEmpty());
    }

    void lastRequestWins()
    {
        writeConfig(everyFolder());
        m_service->request("GuardaSprite");
        FormArchivo* first = chooser();
        m_service->request("CargaHex", "*.sph");
        // The open chooser is reused, not replaced by a second window; only its tag, pattern and
        // folder change.
        QCOMPARE(chooser(), first);
        QCOMPARE(chooser()->tag(), QStringLiteral("CargaHex"));
        QCOMPARE(chooser()->folder(), native(folderOf(F::Asm)));
        press("Command1");
        // No name was typed, so the path is the folder with its separator at the end, and the
        // pattern adds no extension. The first tag leaves no run behind.
        QCOMPARE(m_runs, (QList<Run>{{"CargaHex", native(folderOf(F::Asm)) + QDir::separator()}}));
    }

    // An image request has no pattern of its own and leaves the field alone. The empty pattern
    // expected for these tags in eachTag() is just that of a new chooser.
    void imageRequestsKeepThePatternHeld()
    {
        m_service->request("GuardaSprite");
        m_service->request("CargaPaletaImg");
        QCOMPARE(chooser()->pattern(), QStringLiteral("*.spt"));
        QCOMPARE(chooser()->fileList()->pattern(), QStringLiteral("*.spt"));
    }

    void shortFileIsCompleted()
    {
        QDir().mkpath(work("spr"));
        // Labels and folders take turns, one to a line. This file stops at the "banco" label,
        // before its folder.
        writeConfigBytes("sprite\r\n" + native(work("spr")).toUtf8() + "\r\nbanco\r\n");
        m_service->request("GuardaSprite");
        // The message appears although the sprite folder is good, because the file as a whole is
        // incomplete.
        QCOMPARE(m_messages->texts, QStringList{kReset});
        QCOMPARE(chooser()->folder(), native(work("spr")));
        // What was read is kept and the rest takes its default, so completing the file does not
        // cost the user the sprite folder.
        WorkingFolders expected;
        expected[F::Sprite] = native(work("spr")).toStdString();
        QCOMPARE(configBytes().toStdString(), configText(expected));
    }

    void missingFolderIsToldAtEveryRequest()
    {
        WorkingFolders f = everyFolder();
        f[F::Sprite] = native(work("no_existe")).toStdString();
        writeConfig(f);
        for (const char* tag : {"CargaSprite", "GuardaSprite"}) {
            m_service->request(tag);
            // With the kept folder missing, the chooser stays on the current folder.
            QCOMPARE(chooser()->folder(), native(work()));
        }
        // One message for each of the two requests: having told it once does not silence the next.
        QCOMPARE(m_messages->texts, (QStringList{kReset, kReset}));
        // The missing folder stays in the file; a request does not replace it with the one the
        // chooser opened on.
        QCOMPARE(configBytes().toStdString(), configText(f));
        // Another family of files is not affected.
        m_service->request("CargaPaleta");
        QCOMPARE(chooser()->folder(), native(folderOf(F::Paleta)));
        QCOMPARE(m_messages->texts.size(), 2);
    }

    void awkwardFolderNamesSurvive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("comma") << "a,b";
        QTest::newRow("leading blank") << " inicio";
        QTest::newRow("beyond ASCII") << "añoñ ç";
    }

    // Sends each name both ways: written to the file by an acceptance, then read back from it by a
    // later request that has to open the folder.
    void awkwardFolderNamesSurvive()
    {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(work(name)));
        // Picked for a picture, the folder is kept as the image folder...
        m_service->request("CargaSptImg");
        QVERIFY(chooser()->setFolder(work(name)));
        press("Command1");
        QCOMPARE(QString::fromStdString(configRead()[F::Imagenes]), native(work(name)));
        // ...and a kept sprite folder of that name opens.
        WorkingFolders f = configRead();
        f[F::Sprite] = f[F::Imagenes];
        writeConfig(f);
        // The first request found no config file and said so; that message is dropped so that the
        // last check covers only the second request.
        m_messages->texts.clear();
        m_service->request("GuardaSprite");
        QCOMPARE(chooser()->folder(), native(work(name)));
        QVERIFY(m_messages->texts.isEmpty());
    }

    void unwritableFileIsToldOnce()
    {
        // A folder below a plain file can never be made, whoever runs the test.
        QFile(work("archivo")).open(QIODevice::WriteOnly);
        // The service was built with another config folder in force, so the messages below depend
        // on the location being looked up at the request.
        overrideConfigFolder(work("archivo/cfg"));
        m_service->request("CargaSptImg");
        // One message for the file that is not there and one for the failed attempt to create it.
        QCOMPARE(m_messages->texts.size(), 2);
        QCOMPARE(m_messages->texts[0], kReset);
        QVERIFY(m_messages->texts[1].startsWith("No se pudo guardar el archivo config"));
        QVERIFY(chooser()->setFolder(work()));
        press("Command1");
        QCOMPARE(m_runs.size(), 1);
        // The run goes on with the folders held, and says nothing more.
        m_service->request("CargaPaleta");
        press("Command1");
        QCOMPARE(m_runs.size(), 2);
        // The file could not be written, so the image folder chosen can only come from the folders
        // the service holds in memory.
        QCOMPARE(QString::fromStdString(m_service->folders()[F::Imagenes]), native(work()));
        // Still the first two: neither the acceptances nor the second request tell the failure
        // again.
        QCOMPARE(m_messages->texts.size(), 2);
    }

    void formPathAloneOnlyReadsTheFile()
    {
        // The sprite editor's import command: no tag, so nothing is positioned or shown.
        m_service->Form_path();
        QCOMPARE(m_messages->texts, QStringList{kReset});
        QVERIFY(QFile::exists(configPath()));
        // The form is created but stays hidden; showing it is left to a request with a tag.
        QVERIFY(chooser() && !chooser()->isVisible());
        QVERIFY(chooser()->tag().isEmpty());
        QCOMPARE(chooser()->folder(), native(work()));
    }

    void onlyKnownTagsTakeOperations()
    {
        QVERIFY(!m_service->setOperation("Desconocido", [](const QString&) {}));
        QVERIFY(!m_service->setOperation("guardasprite", [](const QString&) {}));
        // An empty function is accepted for a known tag and takes the place of the one init()
        // registered.
        QVERIFY(m_service->setOperation("GuardaSprite", {}));
        // With no operation, acceptance still rewrites the file and closes.
        writeConfig(everyFolder());
        m_service->request("GuardaSprite");
        // Lines after the 16th: only a rewrite drops them.
        const QByteArray held = configBytes();
        writeConfigBytes(held + "mas\r\n");
        press("Command1");
        QVERIFY(m_runs.isEmpty());
        QVERIFY(!chooser());
        QCOMPARE(configBytes(), held);
    }

    void configFolderRule()
    {
        QTemporaryDir app;
        const QString user = work("usuario");
        QCOMPARE(chooseConfigFolder(app.path(), user), app.path());
        // The first folder is used only if it exists. The user's folder is given back as it
        // stands: "usuario" is never created here.
        QCOMPARE(chooseConfigFolder(work("no_existe"), user), user);
        QCOMPARE(chooseConfigFolder(QString(), user), user);
        // The override set in init() decides the folder, and the file in it is "tarvo.cfg".
        QCOMPARE(configFilePath(), configPath());
    }
};

QTEST_MAIN(TestChooserService)
#include "test_chooser_service.moc"
