// The mapper's two Tiled buttons in the real frame: each opens the chooser on its own tag;
// the export draws the blocks in the pens the windows show now, and a screen's map read
// back lands in the assembler folder and in the cells being edited.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/documents/mapper_document.h"
#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/mapper/form_mapeador.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

// Each test writes assembler files into a temporary folder, opens the mapper through its menu
// action and presses a real button. The chooser is then answered from the test, and the result is
// read back from three places: the message told, the files on disk and the document being edited.
// The data files have to exist before the mapper opens and the buttons are pressed, as both the
// export and the edited screen are made from them.
class TestMapperTiled : public QObject
{
    Q_OBJECT

private slots:
    // Export and import share one test because the map read back is the one just exported, with a
    // single cell changed.
    void exportAndImportThroughTheChooser()
    {
        test::FrameInFolder f;
        const QDir data(f.path(QStringLiteral("mapa/asm")));
        QVERIFY(QDir().mkpath(data.path()));
        // Sub-block 0 is pen 0 everywhere, sub-block 1 pen 1; blocks 0 and 1 of them.
        QByteArray zeros, ones;
        // Sixteen rows of four bytes make the 64 bytes of each sub-block.
        for (int r = 0; r < 16; ++r) {
            zeros += "db &00,&00,&00,&00\r\n";
            ones += "db &C0,&C0,&C0,&C0\r\n";
        }
        test::writeAll(data.filePath("subb000.asm"), zeros);
        test::writeAll(data.filePath("subb001.asm"), ones);
        test::writeAll(data.filePath("bloq000.asm"), "bloq000  db 0,0,0,0\r\n");
        test::writeAll(data.filePath("bloq001.asm"), "bloq001  db 1,1,1,1\r\n");
        QByteArray screen = "mapa000  db 0";
        // One 0 and forty-four 1s give the 45 cells of a screen. Cell 0 is the only one showing
        // block 0, so changing it later cannot be mistaken for a neighbour.
        for (int k = 1; k < 45; ++k)
            screen += ",1";
        test::writeAll(data.filePath("map000.asm"), screen + "\r\n");
        QByteArray scheme = "0";
        // The first entry is 0 and 179 dashes follow, 180 entries in all.
        for (int i = 1; i < 180; ++i)
            scheme += ",-";
        test::writeAll(data.filePath("esquema.asm"), scheme + "\r\n");
        // Pen 0 in bright red, not its starting blue: the export takes the pens as they are.
        PenTable pens = f.ws->model().pens;
        // The local table is a copy, so the new ink counts only once setPens hands it back to the
        // workspace.
        QVERIFY(pens.setInk(0, 6));
        f.ws->setPens(pens);

        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        FormMapeador* mapper = f.frame.mapper(false);
        QVERIFY(mapper);
        // No screen is chosen here. The check of cell 0 at the end depends on the mapper having
        // opened on screen 0.
        QCOMPARE(mapper->document()->number(), 0);

        // Set up before the first click, so that the message of the export is caught and can be
        // counted.
        test::MessageCatcher messages;
        QVERIFY(QDir().mkpath(f.path(QStringLiteral("tiled"))));
        QTest::mouseClick(child(mapper, "CommandTiledExportar"), Qt::LeftButton);
        FormArchivo* chooser = f.frame.chooser()->openChooser();
        QVERIFY2(chooser && chooser->isVisible(), "the button opens the chooser");
        QCOMPARE(chooser->tag(), QStringLiteral("ExportaTiled"));
        QCOMPARE(chooser->pattern(), QStringLiteral("*.tmx"));
        // The name is given without an extension. The export makes the folder "mapa-tiled" from
        // it, and the files "mapa.tmx", "mapa.tsx" and "mapa.png" inside.
        test::acceptInChooser(f.frame.chooser(), f.path(QStringLiteral("tiled")),
                              QStringLiteral("mapa"));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].startsWith(QStringLiteral("Mapa escrito para Tiled")),
                 qPrintable(messages.texts[0]));
        const QDir tiled(f.path(QStringLiteral("tiled/mapa-tiled")));
        for (const char* name : {"mapa.tmx", "mapa.tsx", "mapa.png", "pant000.tmx"})
            QVERIFY2(tiled.exists(QLatin1String(name)), name);
        const QImage sheet(tiled.filePath("mapa.png"));
        // The sheet is 16 blocks by 16, each 32 pixels square, so block 1 starts at x = 32 in the
        // top row.
        QCOMPARE(sheet.size(), QSize(16 * 32, 16 * 32));
        QCOMPARE(sheet.pixel(0, 0), qRgb(0xF4, 0x00, 0x00));  // block 0: pen 0, bright red
        QCOMPARE(sheet.pixel(32, 0), qRgb(0xF4, 0xF4, 0x00)); // block 1: pen 1, bright yellow

        // Screen 0's map with its first cell made block 1, as Tiled would save it.
        QFile map(tiled.filePath("pant000.tmx"));
        QVERIFY(map.open(QIODevice::ReadOnly));
        QByteArray text = map.readAll();
        map.close();
        // The search includes the first value. The exported number is the block plus one, so block
        // 0 is written as 1, and finding "1," also proves that the export put block 0 in the first
        // cell.
        const int at = text.indexOf("<data encoding=\"csv\">\n1,");
        QVERIFY(at >= 0);
        // The offset skips the tag and its line break and lands on the digit itself. Writing 2
        // there means block 1, and the text keeps its length.
        text[at + int(qstrlen("<data encoding=\"csv\">\n"))] = '2';
        test::writeAll(tiled.filePath("pant000.tmx"), text);
        // Emptied so that the count of one below speaks for the import alone.
        messages.texts.clear();
        QTest::mouseClick(child(mapper, "CommandTiledImportar"), Qt::LeftButton);
        chooser = f.frame.chooser()->openChooser();
        QVERIFY(chooser);
        // Both buttons use the same chooser service, and the tag tells which of them asked.
        QCOMPARE(chooser->tag(), QStringLiteral("ImportaTiled"));
        test::acceptInChooser(f.frame.chooser(), tiled.path(), QStringLiteral("pant000.tmx"));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].startsWith(QStringLiteral("La pantalla 0 se ha leído de Tiled")),
                 qPrintable(messages.texts[0]));
        // The file began "0,1,1", so a leading 1 shows that the assembler file was rewritten. The
        // next check shows that the open document took the same cell.
        QVERIFY(test::readAll(data.filePath("map000.asm")).startsWith("mapa000  db 1,1,1"));
        QCOMPARE(mapper->document()->cells().cells[0], std::int16_t(1));
    }

    // The map is well formed and marked as tarvo's own, but its one cell carries a flip flag. The
    // import must say so and leave the screen's file as it was.
    void aRefusedMapIsToldAndWritesNothing()
    {
        test::FrameInFolder f;
        const QDir data(f.path(QStringLiteral("mapa/asm")));
        QVERIFY(QDir().mkpath(data.path()));
        // The map's "pantalla" property names screen 3, so this is the file an accepted import
        // would replace.
        test::writeAll(data.filePath("map003.asm"), "mapa003  db 5\r\n");
        // 2147483649 is 2^31 + 1. Tiled keeps the horizontal flip in the top bit, and what remains
        // is 1, an ordinary tile number here, so the flag is what sets this cell apart.
        test::writeAll(f.path(QStringLiteral("vuelta.tmx")),
                       "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"1\" "
                       "height=\"1\" tilewidth=\"8\" tileheight=\"8\"><properties><property "
                       "name=\"pantalla\" value=\"3\"/></properties><tileset firstgid=\"1\" "
                       "name=\"t\"><properties><property name=\"tarvo\" value=\"bloques\"/>"
                       "</properties></tileset><layer name=\"Bloques\" width=\"1\" height=\"1\">"
                       "<data encoding=\"csv\">2147483649</data></layer></map>\n");
        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        FormMapeador* mapper = f.frame.mapper(false);
        test::MessageCatcher messages;
        QTest::mouseClick(child(mapper, "CommandTiledImportar"), Qt::LeftButton);
        test::acceptInChooser(f.frame.chooser(), f.dir.path(), QStringLiteral("vuelta.tmx"));
        QCOMPARE(messages.texts.size(), 1);
        // The wording is checked, not just the presence of a message, because a refusal for
        // another reason, such as the size of 1 by 1, would prove nothing about flips.
        QVERIFY2(messages.texts[0].contains(QStringLiteral("is flipped or rotated")),
                 qPrintable(messages.texts[0]));
        // The whole content is compared, so even a rewrite with other spacing or line ends would
        // fail.
        QCOMPARE(test::readAll(data.filePath("map003.asm")), QByteArray("mapa003  db 5\r\n"));
    }
};

QTEST_MAIN(TestMapperTiled)
#include "test_mapper_tiled.moc"
