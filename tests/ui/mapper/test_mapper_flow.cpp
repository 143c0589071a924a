// A map made the way a person makes it, in the real frame: a sprite loaded through the
// chooser and stored as a sub-block, a block composed of it and transferred, the block
// placed into two screens that are saved, the scheme generated, and the map's collected
// files written; then pasmo assembles every one of them and a program that includes all
// three, and the bytes must be the screens' block numbers, the block's sub-blocks and the
// sub-block's own bytes.

#include "files/double_click.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/blocks/form_bloques.h"
#include "ui/blocks/map_picture.h"
#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/shell/cell_grid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

QString fixture(const char* name)
{
    return QStringLiteral(TARVO_FIXTURES_DIR "/") + QLatin1String(name);
}

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Assembles source in folder to a binary; the bytes, or a failure.
QByteArray assemble(const QString& folder, const QString& source)
{
    QProcess pasmo;
    pasmo.setWorkingDirectory(folder);
    pasmo.start(QStringLiteral("pasmo"),
                {QStringLiteral("--bin"), source, QStringLiteral("out.bin")});
    if (!pasmo.waitForFinished(-1) || pasmo.exitStatus() != QProcess::NormalExit ||
        pasmo.exitCode() != 0) {
        qWarning("pasmo %s: %s", qPrintable(source), pasmo.readAllStandardError().constData());
        return {};
    }
    return readAll(QDir(folder).filePath(QStringLiteral("out.bin")));
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

} // namespace

class TestMapperFlow : public QObject
{
    Q_OBJECT

private slots:
    void aSpriteBecomesAMapWhoseFilesAssemble()
    {
        test::FrameInFolder f; // no map folders set: ours beside tarvo.cfg
        const QTemporaryDir& dir = f.dir;
        FormTarvoMdi& frame = f.frame;
        test::MessageCatcher messages(true);
        QVERIFY(QFile::copy(fixture("blocks/sub-block-8x16/sprite.spt"), dir.filePath("a.spt")));

        // The sprite becomes sub-block 1 (slot 1 of the strip at 0).
        FormBloques* blocks = frame.showBlockEditor();
        QTest::mouseClick(child(blocks, "Command3"), Qt::LeftButton);
        FormArchivo* chooser = frame.chooser()->openChooser();
        QVERIFY(chooser);
        QVERIFY(chooser->setFolder(dir.path()));
        chooser->setFileName(QStringLiteral("a.spt"));
        QTest::mouseClick(child(chooser, "Command1"), Qt::LeftButton);
        test::doubleClick(blocks->slot(1), {5, 5});
        // Block 4 of four quarters of it.
        QTest::mouseClick(blocks->slot(1), Qt::LeftButton, {}, {5, 5});
        for (int q = 0; q < 4; ++q)
            QTest::mouseClick(blocks->quarter(q), Qt::LeftButton, {}, {5, 5});
        child<QScrollBar>(blocks, "HScroll1")->setValue(4);
        test::doubleClick(blocks->blockPicture(), {5, 5});

        // The mapper opens with its block list at block 4.
        frame.findChild<QAction*>("Mapeador(2)")->trigger();
        FormMapeador* mapper = frame.mapper(false);
        QVERIFY(mapper);
        QCOMPARE(child<QLineEdit>(mapper, "TextNumeroB(0)")->text(), QStringLiteral("4"));
        test::pressCell(mapper->slotGrid(), 0);
        QCOMPARE(child<QLineEdit>(mapper, "TextBloqueActual")->text(), QStringLiteral("4"));

        // Screen 0: block 4 dragged along the top row; screen 1: block 4 in the last cell.
        CellGrid* cells = mapper->cellGrid();
        test::pressCell(cells, 0);
        test::moveToCell(cells, 8, Qt::LeftButton);
        test::release(cells, 8);
        QTest::mouseClick(child(mapper, "Command4"), Qt::LeftButton);
        child<QScrollBar>(mapper, "HScroll1")->setValue(1);
        test::pressCell(cells, 44);
        test::release(cells, 44);
        QTest::mouseClick(child(mapper, "Command4"), Qt::LeftButton);

        // The scheme: screen 0 then screen 1 beside it.
        QTest::mouseClick(child(mapper, "Command7"), Qt::LeftButton);
        mapper->schemeCell(0)->setText(QStringLiteral("0"));
        mapper->schemeCell(1)->setText(QStringLiteral("1"));
        QTest::mouseClick(child(mapper, "Command8"), Qt::LeftButton);
        QTest::mouseClick(child(mapper, "Command3"), Qt::LeftButton);
        QCOMPARE(messages.texts,
                 QStringList{QStringLiteral("Ojo, ¿deseas transferir el bloque a posición 4 ?")});

        const QDir gif(dir.filePath("mapa/gif"));
        const QDir asmFolder(dir.filePath("mapa/asm"));
        QCOMPARE(asmFolder.entryList(QDir::Files, QDir::Name),
                 (QStringList{"bloq004.asm", "bloques.asm", "esquema.asm", "map000.asm",
                              "map001.asm", "mapas.asm", "subb001.asm", "subbloques.asm"}));
        QCOMPARE(gif.entryList(QDir::Files, QDir::Name),
                 (QStringList{"bloq004.gif", "pant000.gif", "pant001.gif", "subb001.gif"}));
        const QByteArray screen0 = "mapa000  db 4,4,4,4,4,4,4,4,4" + QByteArray(",0").repeated(36);
        const QByteArray screen1 = "mapa001  db " + QByteArray("0,").repeated(44) + "4";
        QCOMPARE(readAll(asmFolder.filePath("mapas.asm")), screen0 + "\r\n" + screen1 + "\r\n");
        QCOMPARE(readAll(asmFolder.filePath("bloques.asm")), QByteArray("bloq004  db 1,1,1,1\r\n"));
        const QByteArray subBlock = readAll(fixture("blocks/sub-block-8x16/subb.asm"));
        QCOMPARE(readAll(asmFolder.filePath("subbloques.asm")), "; subb001\r\n" + subBlock);
        QVERIFY(readAll(asmFolder.filePath("esquema.asm")).startsWith("0,1,-,"));

        // The screen pictures show the block's own 28 × 28 pixels in each of its cells.
        const QImage block = readPicture(gif.filePath("bloq004.gif"));
        QCOMPARE(block.size(), QSize(28, 28));
        const QImage picture0 = readPicture(gif.filePath("pant000.gif"));
        const QImage picture1 = readPicture(gif.filePath("pant001.gif"));
        QCOMPARE(picture0.size(), QSize(252, 140));
        for (int c = 0; c < 9; ++c)
            QCOMPARE(picture0.copy(28 * c, 0, 28, 28), block);
        QCOMPARE(picture1.copy(224, 112, 28, 28), block);
        QVERIFY(picture1.copy(0, 0, 28, 28) != block);

        if (QStandardPaths::findExecutable(QStringLiteral("pasmo")).isEmpty())
            QSKIP("pasmo is not installed");
        const QByteArray subBytes = assemble(asmFolder.path(), QStringLiteral("subbloques.asm"));
        QCOMPARE(subBytes.size(), 64);
        // The sub-block file the block editor wrote, assembled alone, gives the same bytes.
        QCOMPARE(assemble(asmFolder.path(), QStringLiteral("subb001.asm")).toHex(' '),
                 subBytes.toHex(' '));
        QCOMPARE(assemble(asmFolder.path(), QStringLiteral("bloques.asm")).toHex(' '),
                 bytes({1, 1, 1, 1}).toHex(' '));
        QByteArray screens = QByteArray(9, 4) + QByteArray(36, 0) + QByteArray(44, 0) + '\x04';
        QCOMPARE(assemble(asmFolder.path(), QStringLiteral("mapas.asm")).toHex(' '),
                 screens.toHex(' '));

        // A program including all three finds each label where its data starts.
        QFile program(asmFolder.filePath("program.asm"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("\torg &4000\r\n\tinclude \"mapas.asm\"\r\n\tinclude \"bloques.asm\"\r\n"
                      "\tinclude \"subbloques.asm\"\r\n\tdw mapa000, mapa001, bloq004\r\n");
        program.close();
        const QByteArray labels = bytes({0x00, 0x40, 45, 0x40, 90, 0x40});
        QCOMPARE(assemble(asmFolder.path(), QStringLiteral("program.asm")).toHex(' '),
                 (screens + bytes({1, 1, 1, 1}) + subBytes + labels).toHex(' '));
    }
};

QTEST_MAIN(TestMapperFlow)
#include "test_mapper_flow.moc"
