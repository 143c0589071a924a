// A map's data made the way a person makes it, in the real frame: sprites loaded through
// the chooser for sub-blocks, stored into the strip, four quarters composed into a block,
// the block transferred, both collected files written; then pasmo assembles them and the
// bytes must be the sprites' mode 0 bytes, worked out here from the sprite files' pens.

#include "files/double_click.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/blocks/form_bloques.h"
#include "ui/blocks/map_picture.h"
#include "ui/files/chooser_service.h"
#include "ui/files/file_list.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/documents/map_workspace.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

QString fixture(const char* name)
{
    return QStringLiteral(TARVO_FIXTURES_DIR "/") + QLatin1String(name);
}

// The pens of a sprite file, row by row: the lines after its name and size.
QList<QList<int>> spritePens(const QString& path)
{
    const QList<QByteArray> lines = readAll(path).split('\n');
    const QList<QByteArray> size = lines.value(1).trimmed().split(',');
    const int height = size.value(1).toInt();
    QList<QList<int>> rows;
    for (int r = 0; r < height; ++r) {
        QList<int> row;
        for (const QByteArray& pen : lines.value(2 + r).trimmed().split(','))
            row << pen.toInt();
        rows << row;
    }
    return rows;
}

// A mode 0 byte: the left pixel's pen bits 0, 2, 1, 3 go to bits 7, 5, 3, 1, the right
// pixel's to 6, 4, 2, 0; the mask pen is written as pen 0.
quint8 mode0Byte(int left, int right)
{
    quint8 b = 0;
    const int pens[2] = {left == 16 ? 0 : left, right == 16 ? 0 : right};
    for (int n = 0; n < 2; ++n) {
        const int p = pens[n];
        const int k = 1 - n;
        b |= quint8(((p >> 0) & 1) << (6 + k));
        b |= quint8(((p >> 2) & 1) << (4 + k));
        b |= quint8(((p >> 1) & 1) << (2 + k));
        b |= quint8(((p >> 3) & 1) << (0 + k));
    }
    return b;
}

// The 16 rows a collection takes of a sprite: its first 16, the last repeated when fewer.
QByteArray collectedBytes(const QList<QList<int>>& rows)
{
    QByteArray bytes;
    for (int i = 0; i < 16; ++i) {
        const QList<int>& row = rows[std::min<qsizetype>(i, rows.size() - 1)];
        for (qsizetype c = 0; c + 1 < row.size(); c += 2)
            bytes.append(char(mode0Byte(row[c], row[c + 1])));
    }
    return bytes;
}

// Assembles source in folder to a binary; the bytes, or a failure.
QByteArray assemble(const QString& folder, const QString& source)
{
    QProcess pasmo;
    pasmo.setWorkingDirectory(folder);
    pasmo.start(QStringLiteral("pasmo"),
                {QStringLiteral("--bin"), source, QStringLiteral("out.bin")});
    if (!pasmo.waitForFinished(-1) || pasmo.exitCode() != 0) {
        qWarning("pasmo: %s", pasmo.readAllStandardError().constData());
        return {};
    }
    return readAll(QDir(folder).filePath(QStringLiteral("out.bin")));
}

} // namespace

class TestBlockFlow : public QObject
{
    Q_OBJECT

private slots:
    void spritesBecomeSubBlocksABlockAndCollectedFilesThatAssemble()
    {
        test::FrameInFolder f; // no map folders set: ours beside tarvo.cfg
        const QTemporaryDir& dir = f.dir;
        FormTarvoMdi& frame = f.frame;
        test::MessageCatcher messages(true);
        QVERIFY(QFile::copy(fixture("blocks/sub-block-8x16/sprite.spt"), dir.filePath("a.spt")));
        QVERIFY(QFile::copy(fixture("blocks/sub-block-width-6/sprite.spt"), dir.filePath("b.spt")));

        FormBloques* blocks = frame.showBlockEditor();
        QSignalSpy refreshed(frame.mapWorkspace(), &MapWorkspace::blockPicturesChanged);
        child<QScrollBar>(blocks, "VScroll1")->setValue(10);
        // Sprite a becomes sub-block 12 (slot 2), sprite b sub-block 13 (slot 3).
        const struct
        {
            const char* file;
            int slot;
        } stores[] = {{"a.spt", 2}, {"b.spt", 3}};
        for (const auto& store : stores) {
            QTest::mouseClick(child(blocks, "Command3"), Qt::LeftButton);
            FormArchivo* chooser = frame.chooser()->openChooser();
            QVERIFY2(chooser && chooser->isVisible(), "Command3 opens the chooser");
            QCOMPARE(chooser->tag(), QStringLiteral("CargaSpriteSub"));
            QCOMPARE(chooser->pattern(), QStringLiteral("*.spt"));
            QCOMPARE(chooser->fileList()->pattern(), QStringLiteral("*.spt"));
            QVERIFY(chooser->setFolder(dir.path()));
            chooser->setFileName(QLatin1String(store.file));
            QTest::mouseClick(child(chooser, "Command1"), Qt::LeftButton);
            QVERIFY(!frame.chooser()->openChooser());
            test::doubleClick(blocks->slot(store.slot), {5, 5});
        }
        // Quarters: 12 and 13 on top, 13 and 12 below.
        const int quarterSlots[] = {2, 3, 3, 2};
        for (int q = 0; q < 4; ++q) {
            QTest::mouseClick(blocks->slot(quarterSlots[q]), Qt::LeftButton, {}, {5, 5});
            QTest::mouseClick(blocks->quarter(q), Qt::LeftButton, {}, {5, 5});
        }
        child<QScrollBar>(blocks, "HScroll1")->setValue(4);
        test::doubleClick(blocks->blockPicture(), {5, 5});
        QCOMPARE(refreshed.count(), 1);
        QTest::mouseClick(child(blocks, "Command7"), Qt::LeftButton);
        QTest::mouseClick(child(blocks, "Command6"), Qt::LeftButton);
        QCOMPARE(messages.texts,
                 QStringList{QStringLiteral("Ojo, ¿deseas transferir el bloque a posición 4 ?")});

        const QDir gif(dir.filePath("mapa/gif"));
        const QDir asmFolder(dir.filePath("mapa/asm"));
        QCOMPARE(gif.entryList(QDir::Files, QDir::Name),
                 (QStringList{"bloq004.gif", "subb012.gif", "subb013.gif"}));
        QCOMPARE(asmFolder.entryList(QDir::Files, QDir::Name),
                 (QStringList{"bloq004.asm", "bloques.asm", "subb012.asm", "subb013.asm",
                              "subbloques.asm"}));
        QCOMPARE(readAll(asmFolder.filePath("bloq004.asm")),
                 QByteArray("bloq004  db 12,13,13,12\r\n"));
        QCOMPARE(readAll(asmFolder.filePath("subb012.asm")),
                 readAll(fixture("blocks/sub-block-8x16/subb.asm")));
        QCOMPARE(readAll(asmFolder.filePath("subb013.asm")),
                 readAll(fixture("blocks/sub-block-width-6/subb.asm")));
        for (const char* picture : {"subb012.gif", "subb013.gif", "bloq004.gif"}) {
            QImageReader reader(gif.filePath(QLatin1String(picture)));
            reader.setDecideFormatFromContent(true);
            QCOMPARE(reader.format(), QByteArray("bmp"));
        }
        const QList<QByteArray> collected = readAll(asmFolder.filePath("bloques.asm")).split('\n');
        QCOMPARE(collected.size(), 257);
        QCOMPARE(collected[4], QByteArray("bloq004  db 12,13,13,12\r"));

        if (QStandardPaths::findExecutable(QStringLiteral("pasmo")).isEmpty())
            QSKIP("pasmo is not installed");
        const QByteArray subs = assemble(asmFolder.path(), QStringLiteral("subbloques.asm"));
        const QByteArray wanted =
            collectedBytes(spritePens(fixture("blocks/sub-block-8x16/sprite.spt"))) +
            collectedBytes(spritePens(fixture("blocks/sub-block-width-6/sprite.spt")));
        QCOMPARE(wanted.size(), 16 * 4 + 16 * 3);
        QCOMPARE(subs.toHex(' '), wanted.toHex(' '));

        // A program including the blocks finds block 4 at its label.
        QFile program(asmFolder.filePath("program.asm"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("\torg &4000\r\n\tinclude \"bloques.asm\"\r\n\tdw bloq004\r\n");
        program.close();
        QCOMPARE(assemble(asmFolder.path(), QStringLiteral("program.asm")).toHex(' '),
                 QByteArray("\x0c\x0d\x0d\x0c\x00\x40", 6).toHex(' '));
    }
};

QTEST_MAIN(TestBlockFlow)
#include "test_block_flow.moc"
