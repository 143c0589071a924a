// The collected map files the windows write, in every syntax of their "Sintaxis" choice:
// the block editor's two buttons and the mapper's "Generar Fichero Mapas para ASM". Each
// file is built by the toolchain it is for (pasmo for the assembler forms, which reads
// the rasm and sjasmplus ones too; sdasz80 and sdldz80; sdcc) and must give the bytes
// that pasmo gives for the program's own form. Sources that cannot be read are named in
// the message after the collection.

#include "core/files/tarvo_config.h"
#include "support/ui_test_support.h"
#include "ui/blocks/form_bloques.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/shell/child_window.h"
#include "ui/documents/map_workspace.h"
#include "ui/documents/workspace.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::MessageCatcher;
using tarvo::test::readAll;
using tarvo::test::writeAll;

namespace {

// A map folder with sub-blocks (one of 10 lines, whose last repeats), blocks and screens
// as the windows write them, and both windows over it.
struct Windows
{
    QTemporaryDir dir;
    Workspace ws;
    MapWorkspace maps{[this] { return dir.path().toStdString(); }};
    QMdiArea area;
    QPointer<FormBloques> blocks;
    QPointer<FormMapeador> mapper;

    Windows()
    {
        QDir(dir.path()).mkpath(QStringLiteral("gif"));
        QDir(dir.path()).mkpath(QStringLiteral("asm"));
        WorkingFolders folders;
        folders[WorkingFolder::MapaGif] = (dir.path() + QStringLiteral("/gif/")).toStdString();
        folders[WorkingFolder::MapaAsm] = (dir.path() + QStringLiteral("/asm/")).toStdString();
        writeAll(dir.filePath(QStringLiteral("tarvo.cfg")),
                 QByteArray::fromStdString(configText(folders)));
        const auto subBlock = [this](const char* number, int lines, int seed) {
            QByteArray text;
            for (int r = 0; r < lines; ++r)
                text += QStringLiteral("db &%1,&%2,&0C,&FF\r\n")
                            .arg((seed * 37 + r * 11) % 256, 2, 16, QLatin1Char('0'))
                            .arg((seed * 5 + r * 23) % 256, 2, 16, QLatin1Char('0'))
                            .toUpper()
                            .toLatin1();
            writeAll(asmFile(QStringLiteral("subb%1.asm").arg(QLatin1String(number))), text);
        };
        subBlock("000", 16, 1);
        subBlock("001", 10, 2);
        subBlock("255", 16, 3);
        writeAll(asmFile(QStringLiteral("bloq000.asm")), "bloq000  db 0,1,255,1\r\n");
        writeAll(asmFile(QStringLiteral("bloq002.asm")), "bloq002  db 255,1,0,0\r\n");
        writeAll(asmFile(QStringLiteral("map000.asm")), "mapa000  db 1,2,3,0,0,12\r\n");
        writeAll(asmFile(QStringLiteral("map003.asm")), "mapa003  db 0,0,2\r\n");

        ws.start();
        area.resize(1200, 800);
        area.show();
        blocks = new FormBloques(&ws, &maps);
        addChildWindow(&area, blocks, ChildBorder::FixedTool);
        showChildWindow(blocks);
        blocks->load();
        mapper = new FormMapeador(&maps);
        addChildWindow(&area, mapper, ChildBorder::FixedTool);
        showChildWindow(mapper);
        mapper->load();
    }
    ~Windows()
    {
        delete mapper;
        delete blocks;
    }

    QString asmFile(const QString& name) const { return dir.filePath(QStringLiteral("asm/") + name); }

    // Chooses the syntax in both windows, as a person does, and clicks the three buttons.
    void collect(const QString& syntax) const
    {
        for (QWidget* w : {static_cast<QWidget*>(blocks.data()), static_cast<QWidget*>(mapper.data())}) {
            auto* list = child<QComboBox>(w, QStringLiteral("ComboSintaxis"));
            const int at = list->findText(syntax);
            QVERIFY2(at >= 0, qPrintable(syntax));
            list->setCurrentIndex(at);
        }
        QTest::mouseClick(child(blocks.data(), QStringLiteral("Command7")), Qt::LeftButton);
        QTest::mouseClick(child(blocks.data(), QStringLiteral("Command6")), Qt::LeftButton);
        QTest::mouseClick(child(mapper.data(), QStringLiteral("Command3")), Qt::LeftButton);
    }
};

// Runs a tool in folder; the failure names the tool and what it said.
bool run(const QString& folder, const QString& tool, const QStringList& arguments, QString& said)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        said = tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).left(600);
        return false;
    }
    return true;
}

// The data bytes of an Intel hex file, from its lowest address to its highest.
QByteArray ihxBytes(const QByteArray& ihx)
{
    std::map<int, char> memory;
    for (const QByteArray& raw : ihx.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() < 11 || line[0] != ':' || line.mid(7, 2) != "00")
            continue;
        const int count = line.mid(1, 2).toInt(nullptr, 16);
        const int address = line.mid(3, 4).toInt(nullptr, 16);
        for (int i = 0; i < count; ++i)
            memory[address + i] = char(line.mid(9 + 2 * i, 2).toInt(nullptr, 16));
    }
    QByteArray bytes;
    if (memory.empty())
        return bytes;
    for (int a = memory.begin()->first; a <= memory.rbegin()->first; ++a)
        bytes += memory.count(a) ? memory[a] : '\0';
    return bytes;
}

// The bytes a file of the syntax gives, built by its own tools in a folder of its own.
std::optional<QByteArray> built(const QString& syntax, const QString& file, QString& said)
{
    QTemporaryDir work;
    const QString source = work.filePath(QFileInfo(file).fileName());
    QFile::copy(file, source);
    if (syntax == QStringLiteral("sdasz80") || syntax == QStringLiteral("c")) {
        const bool compiled =
            syntax == QStringLiteral("c")
                ? run(work.path(), QStringLiteral("sdcc"),
                      {QStringLiteral("-mz80"), QStringLiteral("-c"), source, QStringLiteral("-o"),
                       QStringLiteral("out.rel")},
                      said)
                : run(work.path(), QStringLiteral("sdasz80"),
                      {QStringLiteral("-o"), QStringLiteral("out.rel"), source}, said);
        if (!compiled || !run(work.path(), QStringLiteral("sdldz80"),
                              {QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("out.ihx"),
                               QStringLiteral("out.rel")},
                              said))
            return std::nullopt;
        return ihxBytes(readAll(work.filePath(QStringLiteral("out.ihx"))));
    }
    if (!run(work.path(), QStringLiteral("pasmo"),
             {QStringLiteral("--bin"), source, QStringLiteral("out.bin")}, said))
        return std::nullopt;
    return readAll(work.filePath(QStringLiteral("out.bin")));
}

QString ending(const QString& syntax)
{
    if (syntax == QStringLiteral("sdasz80"))
        return QStringLiteral(".s");
    if (syntax == QStringLiteral("c"))
        return QStringLiteral(".c");
    return QStringLiteral(".asm");
}

} // namespace

class TestCollectSyntaxes : public QObject
{
    Q_OBJECT
private slots:
    void theChoiceListsTheTextSyntaxesWithTheDefaultFirst()
    {
        MessageCatcher messages;
        Windows w;
        for (QWidget* window : {static_cast<QWidget*>(w.blocks.data()),
                                static_cast<QWidget*>(w.mapper.data())}) {
            auto* list = child<QComboBox>(window, QStringLiteral("ComboSintaxis"));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QCOMPARE(items, (QStringList{"tarvo", "pasmo", "rasm", "sjasmplus", "sdasz80", "c"}));
            QCOMPARE(list->currentText(), QStringLiteral("tarvo"));
            QCOMPARE(list->accessibleName(), QStringLiteral("Sintaxis"));
            QVERIFY(!list->toolTip().isEmpty());
            QCOMPARE(child<QLabel>(window, QStringLiteral("LabelSintaxis"))->text(),
                     QStringLiteral("Sintaxis"));
            // In free room: it covers no other control of the window, and fits in it.
            const QRect at = list->geometry();
            QVERIFY(QRect(QPoint(), list->parentWidget()->size()).contains(at));
            for (QWidget* other : list->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly))
                if (other != list && other->isVisibleTo(window) && other->objectName() != QStringLiteral("LabelSintaxis"))
                    QVERIFY2(!other->geometry().intersects(at), qPrintable(other->objectName()));
            // Wide enough to show its longest syntax whole.
            QVERIFY2(at.width() >= list->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 < %2").arg(at.width()).arg(
                         list->minimumSizeHint().width())));
        }
    }

    void everySyntaxBuildsToTheBytesOfTheDefaultForm()
    {
        for (const char* tool : {"pasmo", "sdasz80", "sdldz80", "sdcc"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        MessageCatcher messages;
        Windows w;
        // The default form: the windows' own names, which pasmo takes as they are.
        w.collect(QStringLiteral("tarvo"));
        QCOMPARE(messages.texts, QStringList());
        std::map<QString, QByteArray> want;
        const QStringList names{"bloques", "subbloques", "mapas"};
        QString said;
        for (const QString& name : names) {
            const auto bytes = built(QStringLiteral("tarvo"), w.asmFile(name + ".asm"), said);
            QVERIFY2(bytes, qPrintable(said));
            QVERIFY(!bytes->isEmpty());
            want[name] = *bytes;
        }
        // The mapper wrote bloques.asm and subbloques.asm last, by its own rules; the block
        // editor's files hold one entry for every number, empty ones giving no byte, so the
        // bytes are the same whichever wrote them.
        for (const QString& syntax : {"pasmo", "rasm", "sjasmplus", "sdasz80", "c"}) {
            w.collect(syntax);
            QCOMPARE(messages.texts, QStringList());
            for (const QString& name : names) {
                const QString file = w.asmFile(name + ending(syntax));
                QVERIFY2(QFile::exists(file), qPrintable(file));
                const auto bytes = built(syntax, file, said);
                QVERIFY2(bytes, qPrintable(syntax + ": " + said));
                QVERIFY2(*bytes == want[name], qPrintable(syntax + " " + name));
            }
        }
        // The block editor's files alone, in a syntax whose names the mapper does not
        // share with the default form.
        QFile::remove(w.asmFile("bloques.s"));
        QFile::remove(w.asmFile("subbloques.s"));
        auto* list = child<QComboBox>(w.blocks.data(), QStringLiteral("ComboSintaxis"));
        list->setCurrentIndex(list->findText(QStringLiteral("sdasz80")));
        QTest::mouseClick(child(w.blocks.data(), QStringLiteral("Command6")), Qt::LeftButton);
        QVERIFY(QFile::exists(w.asmFile("bloques.s")));
        QVERIFY(!QFile::exists(w.asmFile("subbloques.s")));
        QTest::mouseClick(child(w.blocks.data(), QStringLiteral("Command7")), Qt::LeftButton);
        for (const QString& name : {"bloques", "subbloques"}) {
            const auto bytes = built(QStringLiteral("sdasz80"), w.asmFile(name + ".s"), said);
            QVERIFY2(bytes && *bytes == want[name], qPrintable(name + ": " + said));
        }
    }

    // A folder, a pipe, a link to nothing or in a loop, a file we may not read, in a
    // source's place: left out as missing ones are, and named in the one message after
    // each collection. A pipe with no writer must not make the window wait.
    void unreadableSourcesAreNamedAfterTheCollection()
    {
        MessageCatcher messages;
        Windows w;
        QVERIFY(QDir(w.asmFile({})).mkdir(QStringLiteral("bloq001.asm")));
        QCOMPARE(::mkfifo(qPrintable(w.asmFile("subb002.asm")), 0600), 0);
        QVERIFY(QFile::link(w.asmFile("nowhere.asm"), w.asmFile("map001.asm")));
        QVERIFY(QFile::link(w.asmFile("subb004.asm"), w.asmFile("subb003.asm")));
        QVERIFY(QFile::link(w.asmFile("subb003.asm"), w.asmFile("subb004.asm")));
        QStringList skipped{"bloq001.asm", "subb002.asm", "map001.asm", "subb003.asm",
                            "subb004.asm"};
        writeAll(w.asmFile("bloq005.asm"), "bloq005  db 1,1,1,1\r\n");
        QFile::setPermissions(w.asmFile("bloq005.asm"), QFileDevice::Permissions());
        // Whoever may read anything reads it: then it is no case here.
        if (::access(qPrintable(w.asmFile("bloq005.asm")), R_OK) != 0)
            skipped << "bloq005.asm";

        const auto named = [&](const QString& text, const QStringList& files) {
            QVERIFY2(text.startsWith(QStringLiteral("Estos ficheros no se han podido leer")),
                     qPrintable(text));
            for (const QString& f : files)
                QVERIFY2(text.contains(w.asmFile(f) + QStringLiteral(": ")), qPrintable(f + " in " + text));
            // Each file once, and nothing that was read.
            QCOMPARE(text.count(QLatin1Char('\n')), files.size());
        };
        QTest::mouseClick(child(w.blocks.data(), QStringLiteral("Command6")), Qt::LeftButton);
        QCOMPARE(messages.texts.size(), 1);
        named(messages.texts[0], skipped.filter(QStringLiteral("bloq")));
        QTest::mouseClick(child(w.blocks.data(), QStringLiteral("Command7")), Qt::LeftButton);
        QCOMPARE(messages.texts.size(), 2);
        named(messages.texts[1], skipped.filter(QStringLiteral("subb")));
        QTest::mouseClick(child(w.mapper.data(), QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(messages.texts.size(), 3);
        named(messages.texts[2], skipped);
        QVERIFY(messages.texts[2].contains(QStringLiteral("is a folder")));
        QVERIFY(messages.texts[2].contains(QStringLiteral("is a link to a file that does not exist")));

        // Left out as missing ones: the files are what they are without them.
        const QByteArray map = readAll(w.asmFile("mapas.asm"));
        QCOMPARE(map, QByteArray("mapa000  db 1,2,3,0,0,12\r\nmapa003  db 0,0,2\r\n"));
        QVERIFY(!readAll(w.asmFile("subbloques.asm")).contains("; subb002"));
    }
};

QTEST_MAIN(TestCollectSyntaxes)
#include "test_collect_syntaxes.moc"
