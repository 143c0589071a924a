// Whole CPC screens in the import window, as a person works them: "Pantalla" converts the
// whole picture with the "Conversión" settings into a screen of the editor's mode, shows it
// in the real question box (answered here by a timer), and saves the screen file and its
// palette through the chooser; a screen file loaded as the picture shows its colours.

#include "core/palette/palette_file.h"
#include "core/screen/scr_file.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_importar.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tarvo;
using tarvo::test::child;

namespace {

// The pen of screen pixel (x, y) in the test pictures: bands that cross, of count pens.
int stripePen(int x, int y, int count)
{
    // For example, (7, 3) gives 1 + 0 = pen 1, and (160, 100) gives 32 + 14 = 46, which is pen 2
    // of four and pen 14 of sixteen.
    return (x / 5 + y / 7) % count;
}

// A picture in the shape of a whole screen of mode, drawn in the first count inks.
QImage screenShaped(int mode, const std::vector<int>& inks, int count)
{
    // A mode 0 pixel is drawn two picture pixels wide, so dividing x by this width below gives
    // both halves the same pen.
    const int pixelWidth = mode == 0 ? 2 : 1;
    QImage image(screenWidth(mode) * pixelWidth, kScreenLines, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y,
                                toQColor(kFirmwareColours[std::size_t(
                                    inks[std::size_t(stripePen(x / pixelWidth, y, count))])]));
    return image;
}

// Presses a button and answers the box it opens with the button captioned answer,
// keeping its text and the picture it showed.
struct BoxAnswer
{
    QString text;
    QSize picture;
    // Stays false when the click opens no message box, so a test checks it before it relies on
    // text or picture.
    bool seen = false;

    void press(QWidget* button, const QString& answer)
    {
        // The click does not return while the modal box is open, so the answer has to come from a
        // timer started beforehand, which fires inside the box's own event loop. Capturing the
        // locals by reference is sound because the timer dies with this call.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the click, so that a later tick cannot answer a second box. After
            // this nothing else closes the box, so the caption in answer must match a button
            // exactly, ellipsis included.
            timer.stop();
            seen = true;
            text = box->text();
            picture = box->iconPixmap().size();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == answer)
                    b->click();
        });
        timer.start(10);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

struct ScreenWindow : test::FrameInFolder
{
    FormImportar* window = nullptr;

    ScreenWindow()
    {
        // The editor and the import window each have a "Command18"; the parent passed to child
        // decides which one is pressed.
        QTest::mouseClick(child(editor, "Command18"), Qt::LeftButton);
        window = frame.importWindow(false);
    }
    // "Establecer" on a picture file.
    void establish(const QString& file) const
    {
        child<QLineEdit>(window, "Text1")->setText(file);
        QTest::mouseClick(child(window, "Command18"), Qt::LeftButton);
    }
    void establish(const QImage& image) const
    {
        // PNG loses nothing, so the picture is read back in exactly the inks it was drawn with. A
        // failed QVERIFY leaves only this helper, not the test that called it.
        const QString file = path(QStringLiteral("imagen.png"));
        QVERIFY(image.save(file, "PNG"));
        establish(file);
    }
    std::vector<int> penInks() const
    {
        std::vector<int> inks;
        // The table gives each firmware ink as text, hence the conversion to a number; the index
        // in the result is the pen.
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
            inks.push_back(std::stoi(ws->model().pens.firmware(pen)));
        return inks;
    }
    void usePaletteFile(const std::vector<int>& inks) const
    {
        // Entries past the given inks stay 0; the list must not be longer than the array, since
        // the copy does not check.
        PaletteInks file{};
        std::copy(inks.begin(), inks.end(), file.begin());
        const QString name = path(QStringLiteral("tintas.pal"));
        test::writeAll(name, QByteArray::fromStdString(savePalette(pensForInks(file))));
        auto* choice = child<QComboBox>(window, "ComboPaleta");
        // The caption must match the entry to the letter: findText gives -1 for an unknown one,
        // which would leave nothing selected.
        choice->setCurrentIndex(choice->findText(QStringLiteral("Archivo de paleta…")));
        child<QLineEdit>(window, "TextPaletaConversion")->setText(name);
    }
};

// Inks unlike the starting pens', all distinct.
const std::vector<int> kFileInks = {3, 9, 13, 25, 0, 26, 6, 18, 2, 24, 20, 8, 15, 11, 16, 21};

} // namespace

class TestScreenImport : public QObject
{
    Q_OBJECT

private slots:
    // The last row draws with inks unlike the pens', so it passes only if the conversion takes its
    // colours from the palette file.
    void pantallaShowsTheScreenAndSavesItWithItsPalette_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paletteFile");
        QTest::newRow("mode 0, the pens") << 0 << false;
        QTest::newRow("mode 1, the pens") << 1 << false;
        QTest::newRow("mode 0, a palette file") << 0 << true;
    }
    void pantallaShowsTheScreenAndSavesItWithItsPalette()
    {
        QFETCH(int, mode);
        QFETCH(bool, paletteFile);
        ScreenWindow w;
        // The mode comes first because the picture's width, the number of pens and the text
        // expected in the box all follow from it.
        w.ws->selectMode(mode);
        const int count = mode == 0 ? 16 : 4;
        const std::vector<int> inks = paletteFile ? kFileInks : w.penInks();
        if (paletteFile)
            w.usePaletteFile(kFileInks);
        // Pen n is drawn in inks[n], so an exact conversion gives back the same pen numbers. That
        // needs the inks in use to be distinct: two pens sharing one could not be told apart.
        w.establish(screenShaped(mode, inks, count));

        auto* button = child<QPushButton>(w.window, "CommandPantalla");
        QCOMPARE(button->text(), QStringLiteral("Pantalla"));
        BoxAnswer answer;
        answer.press(button, QStringLiteral("Guardar…"));
        QVERIFY(answer.seen);
        QVERIFY2(answer.text.contains(QStringLiteral("modo %1").arg(mode)),
                 qPrintable(answer.text));
        // The screen as the CPC shows it: 320 x 200 in both modes.
        QCOMPARE(answer.picture, QSize(320, 200));

        FormArchivo* chooser = w.frame.chooser()->openChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->tag(), QStringLiteral("GuardaPantalla"));
        test::acceptInChooser(w.frame.chooser(), w.dir.path(), QStringLiteral("TITULO.SCR"));

        const QByteArray bytes = test::readAll(w.path(QStringLiteral("TITULO.SCR")));
        // A 128-byte AMSDOS header and 16384 bytes of screen memory. The name in the header
        // follows the first byte, padded with spaces to eight characters plus three for the
        // extension.
        QCOMPARE(bytes.size(), 16512);
        QCOMPARE(bytes.mid(1, 11), QByteArray("TITULO  SCR"));
        const ScrRead read =
            readScrFile(std::string_view(bytes.constData(), std::size_t(bytes.size())), mode);
        QVERIFY(read.ok());
        // Differences are added up and compared once, so a failure reports how many pixels are
        // wrong instead of stopping at the first.
        int wrong = 0;
        for (int y = 0; y < kScreenLines; ++y)
            for (int x = 0; x < screenWidth(mode); ++x)
                wrong += read.value->at(x, y) != stripePen(x, y, count);
        QCOMPARE(wrong, 0);
        // The palette lies beside the screen under the same base name, and only the pens the mode
        // can show are compared.
        const auto saved =
            loadPalette(test::readAll(w.path(QStringLiteral("TITULO.pal"))).toStdString());
        QVERIFY(saved);
        for (int pen = 0; pen < count; ++pen)
            QCOMPARE((*saved)[std::size_t(pen)], inks[std::size_t(pen)]);
    }

    void cancelledItAsksForNoFile()
    {
        ScreenWindow w;
        w.establish(screenShaped(0, w.penInks(), 16));
        BoxAnswer answer;
        answer.press(child(w.window, "CommandPantalla"), QStringLiteral("Cancelar"));
        QVERIFY(answer.seen);
        // Either no chooser is open or it is there for some other purpose; both mean that the save
        // was not begun.
        const FormArchivo* chooser = w.frame.chooser()->openChooser();
        QVERIFY(!chooser || chooser->tag() != QStringLiteral("GuardaPantalla"));
    }

    void aNameTheCpcCannotTakeIsToldAndNothingWritten()
    {
        ScreenWindow w;
        w.establish(screenShaped(0, w.penInks(), 16));
        BoxAnswer answer;
        answer.press(child(w.window, "CommandPantalla"), QStringLiteral("Guardar…"));
        // Created after the question is answered, so the single message counted comes from
        // accepting the name, which has a space and is longer than eight characters.
        test::MessageCatcher messages;
        test::acceptInChooser(w.frame.chooser(), w.dir.path(), QStringLiteral("mal nombre.scr"));
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QStringLiteral("no es un nombre de archivo del CPC")),
                 qPrintable(messages.texts[0]));
        QVERIFY(!QFile::exists(w.path(QStringLiteral("mal nombre.scr"))));
        QVERIFY(!QFile::exists(w.path(QStringLiteral("mal nombre.pal"))));
    }

    void aScreenFileIsAPictureInTheEditorsModeAndPens()
    {
        ScreenWindow w;
        w.ws->selectMode(1);
        ScreenPens screen(1);
        for (int y = 0; y < kScreenLines; ++y)
            for (int x = 0; x < screen.width(); ++x)
                screen.at(x, y) = std::uint8_t(stripePen(x, y, 4));
        const std::string bytes = scrFileBytes(screen, amsdos::FileName{"FONDO", "SCR"});
        const QString file = w.path(QStringLiteral("fondo.scr"));
        test::writeAll(file, QByteArray::fromStdString(bytes));
        w.establish(file);
        const QImage shown = w.window->sourcePicture()->picture();
        QCOMPARE(shown.size(), QSize(320, 200));
        const PenTable& pens = w.ws->model().pens;
        // These points fall on pens 0, 1, 3 and 2, so each of the four pens is checked once.
        for (const QPoint at : {QPoint(0, 0), QPoint(7, 3), QPoint(319, 199), QPoint(160, 100)})
            QCOMPARE(shown.pixelColor(at).rgb(),
                     toQColor(pens.colour(stripePen(at.x(), at.y(), 4))).rgb());

        // A file of another size is refused with its size; a damaged header is told, and
        // the screen after it shown.
        test::MessageCatcher messages;
        test::writeAll(file, QByteArray::fromStdString(bytes.substr(0, 16000)));
        w.establish(file);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QStringLiteral("mide 16000 bytes")),
                 qPrintable(messages.texts[0]));
        // Flipping one bit of the header's checksum leaves the pixels after it untouched, so the
        // same colours are expected.
        std::string damaged = bytes;
        damaged[67] = char(damaged[67] ^ 0x40);
        test::writeAll(file, QByteArray::fromStdString(damaged));
        // Blanked first, or the picture left from the earlier load could satisfy the last check.
        // The catcher keeps its earlier message, so the new one is the second.
        w.window->sourcePicture()->clear(Qt::black);
        w.establish(file);
        QCOMPARE(messages.texts.size(), 2);
        QVERIFY2(messages.texts[1].contains(QStringLiteral("está dañada")),
                 qPrintable(messages.texts[1]));
        QCOMPARE(w.window->sourcePicture()->picture().pixelColor(7, 3).rgb(),
                 toQColor(pens.colour(stripePen(7, 3, 4))).rgb());
    }
};

// The moc file is included because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(TestScreenImport)
#include "test_screen_import.moc"
