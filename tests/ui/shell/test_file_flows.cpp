// Whole flows through the frame: the editor's file buttons, the chooser, the files.

#include "core/encoding/listing.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/bank/form_banco.h"
#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

struct Flow : test::FrameInFolder
{
    // Presses an editor button, then picks name in the test folder and accepts.
    void choose(const char* button, const QString& name)
    {
        QTest::mouseClick(child(editor, button), Qt::LeftButton);
        FormArchivo* chooser = frame.chooser()->openChooser();
        QVERIFY(chooser);
        QVERIFY(chooser->setFolder(dir.path()));
        chooser->setFileName(name);
        QTest::mouseClick(child(chooser, "Command1"), Qt::LeftButton);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

class TestFileFlows : public QObject
{
    Q_OBJECT

private slots:
    void saveAndLoadASpriteThroughTheChooser()
    {
        Flow f;
        test::MessageCatcher messages;
        QTest::mouseClick(child(f.editor, "Label7"), Qt::LeftButton); // 16 x 16
        f.ws->paintCell(0, kMaskColour);
        f.ws->paintCell(cellIndex(15, 15), 0x00FFFFFF);
        f.choose("Command3", "nave.spt");
        QVERIFY(QFile::exists(f.path("nave.spt")));
        QVERIFY(!f.frame.chooser()->openChooser());

        f.ws->clear();
        QTest::mouseClick(child(f.editor, "Label6"), Qt::LeftButton);
        f.choose("Command4", "nave.spt");
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join("|")));
        QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("16"));
        QCOMPARE(f.ws->model().sprite.cell(0), kMaskColour);
        QCOMPARE(f.ws->model().sprite.cell(cellIndex(15, 15)), Colour(0x00FFFFFF));
        // The load is one undo step: size and cells come back together.
        f.ws->undoStack()->undo();
        QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("8"));
        QCOMPARE(f.ws->model().sprite.cell(0), EditorModel::kInitialRight);

        QFile damaged(f.path("bad.spt"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("x\r\n4,abc\r\n");
        damaged.close();
        const SpriteSnapshot before = f.ws->model().snapshot();
        f.choose("Command4", "bad.spt");
        QCOMPARE(messages.texts, QStringList{"Archivo Incorrecto"});
        QVERIFY(f.ws->model().snapshot() == before);
    }

    void hexFilesTakeTheModeAtAcceptance()
    {
        Flow f;
        test::MessageCatcher messages;
        QTest::mouseClick(child(f.editor, "Label6"), Qt::LeftButton); // 8 x 16
        QTest::mouseClick(child(f.editor, "Command1"), Qt::LeftButton);
        // The mode changes while the chooser is open: the file is written in mode 1.
        QTest::mouseClick(child(f.editor, "Option1(1)"), Qt::LeftButton);
        FormArchivo* chooser = f.frame.chooser()->openChooser();
        QVERIFY(chooser->setFolder(f.dir.path()));
        chooser->setFileName("s.sph");
        chooser->accept();
        const QByteArray hex = readAll(f.path("s.sph"));
        QVERIFY2(hex.startsWith("2,16\r\n"), hex.constData()); // 8 pixels: 2 bytes a row in mode 1

        // Read back in mode 1: the width is 4 pixels a byte and the pens land where drawn.
        const PenTable& pens = f.ws->model().pens;
        const int row[] = {0, 1, 2, 3, 3, 2, 1, 0};
        f.ws->editCells("draw", [&](EditorModel& m) {
            for (int c = 0; c < 8; ++c)
                m.sprite.setCell(cellIndex(0, c), pens.colour(row[c]));
        });
        f.choose("Command1", "pens.sph");
        f.ws->editCells("wipe", [](EditorModel& m) { m.sprite.cells().fill(0x00123456); });
        QTest::mouseClick(child(f.editor, "Label12"), Qt::LeftButton); // 24 x 24
        f.choose("Command9", "pens.sph");
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join("|")));
        QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("8"));
        QCOMPARE(child<QLineEdit>(f.editor, "TextAlto")->text(), QStringLiteral("16"));
        for (int c = 0; c < 8; ++c)
            QCOMPARE(f.ws->model().sprite.cell(cellIndex(0, c)), pens.colour(row[c]));
        QCOMPARE(f.ws->model().sprite.cell(cellIndex(0, 8)), Colour(0x00123456)); // not read
        // One undo step takes the whole load back.
        f.ws->undoStack()->undo();
        QCOMPARE(child<QLineEdit>(f.editor, "TextAncho")->text(), QStringLiteral("24"));
        QCOMPARE(f.ws->model().sprite.cell(0), Colour(0x00123456));
    }

    void bankPathAndOpeningTheBank()
    {
        Flow f;
        test::MessageCatcher messages;
        QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
        QCOMPARE(messages.texts, QStringList{"Hay que indicar primero el Banco de Sprites"});
        f.choose("Command12", "banco.spb");
        QCOMPARE(f.editor->bankPath(), f.path("banco.spb"));
        QVERIFY(!QFile::exists(f.path("banco.spb"))); // choosing loads nothing

        // Opening a bank that does not exist yet makes a new one with three empty entries.
        QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
        FormBanco* bank = f.frame.bankWindow();
        QVERIFY(bank && bank->isVisible());
        QCOMPARE(bank->loaded(), 1);
        QCOMPARE(child<QLabel>(bank, "LabelNumeroSprites")->text(), QStringLiteral("3"));
        QVERIFY(
            readAll(f.path("banco.spb"))
                .startsWith("3\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\nNone\r\n0,0\r\n"));

        // Closed and opened again, the file is read afresh.
        QFile changed(f.path("banco.spb"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write("1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\nnave\r\n4,2\r\n0,3,3,"
                      "15\r\n1,1,0,0\r\n");
        changed.close();
        QTest::mouseClick(child(bank, "Command3"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.bankWindow());
        QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(f.frame.bankWindow(), "LabelNumeroSprites")->text(),
                 QStringLiteral("1"));
        QVERIFY(messages.texts.size() == 1);
    }

    void listingFollowsTheMaskOption()
    {
        Flow f;
        QTest::mouseClick(child(f.editor, "Label6"), Qt::LeftButton);
        QTest::mouseClick(child(f.editor, "Command_ver_codigo_Asm"), Qt::LeftButton);
        QVERIFY(child(f.editor, "Text_codigoASM")->isVisible());
        const QString plain = f.editor->listing();
        QVERIFY(plain.contains("defb"));
        QTest::mouseClick(child(f.editor, "Check_mascara"), Qt::LeftButton);
        QTest::mouseClick(child(f.editor, "Command_ver_codigo_Asm"), Qt::LeftButton);
        QVERIFY(!child(f.editor, "Text_codigoASM")->isVisible());
        QVERIFY(f.editor->listing().size() > plain.size()); // mask bytes added
    }

    void listingButtonShowsTheListingOfTheModeThatIsOn()
    {
        for (bool mask : {false, true}) {
            Flow f;
            // Pens 0 to 3 side by side: the two modes pack them into different bytes.
            const PenTable& pens = f.ws->model().pens;
            QTest::mouseClick(child(f.editor, "Label6"), Qt::LeftButton);
            for (int c = 0; c < 8; ++c)
                f.ws->paintCell(cellIndex(0, c),
                                c % 4 == 3 && mask ? kMaskColour : pens.colour(c % 4));
            if (mask)
                QTest::mouseClick(child(f.editor, "Check_mascara"), Qt::LeftButton);
            for (int mode : {1, 0}) {
                QTest::mouseClick(child(f.editor, mode == 0 ? "Option1(0)" : "Option1(1)"),
                                  Qt::LeftButton);
                auto* show = child(f.editor, "Command_ver_codigo_Asm");
                QTest::mouseClick(show, Qt::LeftButton);
                if (!child(f.editor, "Text_codigoASM")->isVisible())
                    QTest::mouseClick(show, Qt::LeftButton);
                const EditorModel& m = f.ws->model();
                const std::string expected =
                    mode == 0 ? GeneraHex_a_pantalla(m, mask) : GeneraHex_a_pantalla_modo1(m, mask);
                const std::string other =
                    mode == 0 ? GeneraHex_a_pantalla_modo1(m, mask) : GeneraHex_a_pantalla(m, mask);
                QVERIFY(expected != other);
                QCOMPARE(f.editor->listing(), QString::fromStdString(expected));
                QCOMPARE(child<QPlainTextEdit>(f.editor, "Text_codigoASM")->toPlainText(),
                         QString::fromStdString(expected).replace("\r\n", "\n"));
            }
        }
    }

    void asicButtonOpensItsEditor()
    {
        Flow f;
        QTest::mouseClick(child(f.editor, "C_ASIC"), Qt::LeftButton);
        QVERIFY(f.frame.findChild<FormAsic*>());
        QTest::mouseClick(child(f.editor, "C_ASIC"), Qt::LeftButton);
        QCOMPARE(f.frame.findChildren<FormAsic*>().size(), 1);
    }
};

QTEST_MAIN(TestFileFlows)
#include "test_file_flows.moc"
