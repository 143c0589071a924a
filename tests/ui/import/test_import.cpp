// The picture import as a person drives it in the real frame: the import window's loads,
// pastes, colour map, searches and transfers into the sprite grid (each one undo step), the
// export to the ASIC editor, "resize", and the image cell picker that hands a cell on. The
// pictures are small ones made here; the core has the exhaustive tables of the matching.

#include "../../picture/picture_bytes.h"
#include "core/files/atomic_writer.h"
#include "core/import/colour_map.h"
#include "core/import/nearest_colour.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_imagen.h"
#include "ui/import/form_importar.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace tarvo;
using tarvo::test::child;

namespace {

using test::readAll;

// The reminder shown after a drawing is loaded with "Cargar". Tests compare the whole list of
// caught messages with it, so a second message, or an error beside it, fails them too.
const QString kCheckSize = QStringLiteral("Por favor, comprueba las dimensiones del sprite");

// Colours are held as 0x00BBGGRR, with red in the lowest byte: 0x000000FF is red and its caption
// in the map reads "255", while 0x00FF0000 is blue and reads "16711680".
constexpr Colour kGreen = 0x0000FF00;
constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;
constexpr Colour kGrey = 0x00848484;
// The colour that Label1(16) shows. Its caption is this value in decimal: C6, 8E and BD are 198,
// 142 and 189, and 198 x 65536 + 142 x 256 + 189 = 13012669.
constexpr Colour kReserved = 0x00C68EBD;

// One pixel that differs from the fill of a pictureOf() picture. Positions count from the top left
// corner, and a position outside the picture has no pixel to set.
struct Dot
{
    int x;
    int y;
    Colour colour;
};

// A width x height picture of fill with a few dots.
QImage pictureOf(int width, int height, Colour fill, std::initializer_list<Dot> dots = {})
{
    // A 32-bit format without alpha, so that comparing two pictures compares nothing but their
    // size, format and colours.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(toQColor(fill));
    // The dots are set in the order given, so of two dots at the same place the later one stays.
    for (const Dot& d : dots)
        image.setPixelColor(d.x, d.y, toQColor(d.colour));
    return image;
}

// A picture whose every pixel tells where it is.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows by 3 a column and green by 5 a row. Neither 3 nor 5 shares a factor with 256, so
    // no value repeats within 256 columns or rows: (15, 15) has red 45 and green 75, and no other
    // pixel has both.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 3 % 256, y * 5 % 256, 77));
    return image;
}

// Widened to a signed 64-bit number so that it compares directly with PictureBox::pixel(), where
// -1 stands for a point outside the picture. A real colour comes out between 0 and 0xFFFFFF and so
// cannot be taken for that -1.
qint64 colourAt(const QImage& image, int x, int y)
{
    return qint64(fromQColor(image.pixelColor(x, y)));
}

// Sends a lone button release with no press before it, which QTest::mouseClick cannot do. The
// event is delivered at once, so whatever it opens can be checked on the next line. The held
// buttons are given as none, as they are once the one button is up.
void release(QWidget* w, Qt::MouseButton button, QPoint at)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Tells the widget that the pointer is at this point, in its own coordinates, without moving the
// real cursor. It is delivered at once, so the fields that follow the pointer can be read straight
// after.
void moveTo(QWidget* w, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The import window opened by the sprite editor's "Importar. Beta".
struct Import : test::FrameInFolder
{
    // Set once, by the constructor. A test that closes the window must stop using this pointer and
    // ask the frame for the new window.
    FormImportar* window = nullptr;

    // Goes through the sprite editor's button rather than making the window directly, so each test
    // that uses this fixture also depends on that button working.
    Import()
    {
        QTest::mouseClick(child(editor, "Command18"), Qt::LeftButton);
        // With false the frame hands back the window that exists and makes none. If the click had
        // opened nothing, this would be null, which the first test checks.
        window = frame.importWindow(false);
    }
    // The clipboard belongs to the whole application and outlives the fixture. A picture left in
    // it would reach the next test, and the "empty clipboard" row puts nothing there itself: it
    // counts on finding it empty.
    ~Import() { QGuiApplication::clipboard()->clear(); }

    // Writes into the test's own folder and returns the path, ready to be typed into a path field.
    // PNG loses nothing, so the colours read back are those of the image given. The same name
    // overwrites the earlier file.
    QString save(const QString& name, const QImage& image) const
    {
        const QString p = path(name);
        image.save(p, "PNG");
        return p;
    }
    // Looks the button up inside the import window. The sprite editor has controls of the same
    // names, Command18 for one, so the parent matters. A click on a disabled button has no effect
    // and reports nothing.
    void click(const char* name) const
    {
        QTest::mouseClick(child(window, QLatin1String(name)), Qt::LeftButton);
    }
    QLineEdit* field(const char* name) const
    {
        return child<QLineEdit>(window, QLatin1String(name));
    }
    // Entries 0 to 15 are the colour map itself. Label1(16) is a further label that shows the
    // reserved colour and is no part of the map.
    QLabel* mapEntry(int i) const
    {
        return child<QLabel>(window, QStringLiteral("Label1(%1)").arg(i));
    }
    // "Establecer" on a palette picture.
    void setPalette(const QImage& image) const
    {
        // The path has to be in the field before the click, because the button loads what the
        // field names at that moment. One file name serves each call, so a later palette replaces
        // the earlier one on disk.
        field("Text1")->setText(save(QStringLiteral("paleta.png"), image));
        click("Command18");
    }
    // "Cargar" on a drawing; the reminder it shows goes to messages.
    void loadDrawing(const QImage& image) const
    {
        field("Text4")->setText(save(QStringLiteral("dibujo.png"), image));
        // "Cargar" is disabled until a first palette has been loaded, so setPalette() must come
        // first. A failed QVERIFY marks the test as failed but leaves just this helper, so the
        // calling test still runs on.
        QVERIFY(child<QWidget>(window, "Command8")->isEnabled());
        click("Command8");
    }
    // Takes texts instead of numbers so that tests can also enter what is no size at all, such as
    // "abc" or an empty field.
    void setSize(const QString& width, const QString& height) const
    {
        field("ancho_imagen")->setText(width);
        field("Alto_imagen")->setText(height);
    }
    // Writes the picture folder into the configuration file. Tests call it with the window already
    // open and expect the next save to use it, so the program has to look the folder up when it
    // saves. The folder itself is not made here.
    void setImageFolder(const QString& folder) const
    {
        WorkingFolders folders;
        folders[WorkingFolder::Imagenes] = folder.toStdString();
        QVERIFY(actualizar_rutas(configFileName(), folders).ok());
    }
    // A reference to the live model, which changes with each transfer. A test that compares before
    // and after must take a copy first, as the ones with a CellArray named before do.
    const CellArray& cells() const { return ws->model().sprite.cells(); }
    // Ctrl+Z with the focus in the import window.
    void undoByKeyboard()
    {
        // Keys reach a shortcut only in the active window, and activation comes from the window
        // system some time after the request, hence the wait.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        showChildWindow(window);
        // The focus goes to a button because a line edit takes Ctrl+Z for its own text, and the
        // key would then not reach the sprite's undo stack.
        QWidget* focus = child(window, "Command10");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    }
    // The texts of the map's own sixteen entries as a copy, without the reserved colour's label,
    // so that a test can hold them against a later state of the window.
    QStringList mapCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < ColourMap::kEntries; ++i)
            captions << mapEntry(i)->text();
        return captions;
    }
    // Picks name in the test's folder in the open chooser and presses "Aceptar".
    void accept(const QString& name) const
    {
        // The chooser must already be open, so a test first clicks one of the "..." buttons. That
        // click returns while the chooser is still showing; otherwise this line would not be
        // reached.
        test::acceptInChooser(frame.chooser(), dir.path(), name);
    }
};

// Reads the colour the widget is told to use and not what is painted on the screen, so it holds
// for a widget that is hidden or covered as well.
QColor background(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// The pens with inks that make every nearest search plain to follow.
PenTable testPens()
{
    PenTable pens;
    // Pen i gets the ink at place i: pen 0 ink 0, pen 2 ink 18, pen 4 ink 26. No ink comes twice,
    // so a search that ends at the wrong pen also ends at a different ink. The mask pen is not set
    // here.
    const int inks[PenTable::kDrawingPens] = {0, 6,  18, 2,  26, 3,  24, 20,
                                              8, 10, 12, 14, 16, 22, 25, 11};
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        pens.setInk(i, inks[i]);
    return pens;
}

// The expected result of a search among the first so many pens: 4 for mode 1, 16 for mode 0, 17
// with the mask pen. It uses the core's own nearestIndex(), so the tests here check which pens a
// button offers to the search and leave the distance itself to the core's tests.
Colour nearestOf(Colour c, const PenTable& pens, int candidates)
{
    std::vector<Colour> colours;
    for (int i = 0; i < candidates; ++i)
        colours.push_back(pens.colour(i));
    return pens.colour(nearestIndex(c, colours));
}

// A mode 0 byte: the left pixel's pen bits 0, 2, 1, 3 go to bits 7, 5, 3, 1, the right
// pixel's to 6, 4, 2, 0.
quint8 mode0Byte(int left, int right)
{
    // For example left pen 1 and right pen 2: bit 0 of the left pen goes to bit 7 (0x80), bit 1 of
    // the right pen goes to bit 2 (0x04), and the byte is 0x84.
    quint8 b = 0;
    const int pens[2] = {left, right};
    for (int n = 0; n < 2; ++n) {
        const int p = pens[n];
        // The left pixel's bits lie one place above the right pixel's, so k is 1 for the left and
        // 0 for the right, and the same four shifts serve both.
        const int k = 1 - n;
        b |= quint8(((p >> 0) & 1) << (6 + k));
        // Pen bits 1 and 2 swap their order on the way: bit 2 goes to the upper pair of places (5
        // and 4), bit 1 to the lower (3 and 2). Shifting them in plain order would give wrong
        // bytes for pens 2 to 5 and 10 to 13.
        b |= quint8(((p >> 2) & 1) << (4 + k));
        b |= quint8(((p >> 1) & 1) << (2 + k));
        b |= quint8(((p >> 3) & 1) << (0 + k));
    }
    return b;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// "_data". Each run builds its own Import, so no row sees the pens, map, files or undo steps of
// another.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void theWindowShowsEveryControlByItsNameAndCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // The last column is the state when the window opens, before anything is loaded. Command8,
        // Command7 and Command6 are enabled by the first palette; Command1 stays disabled.
        const struct
        {
            const char* name;
            const char* caption;
            bool enabled;
        } rows[] = {
            {"Command12", "...", true},
            {"Command18", "Establecer", true},
            {"Command13", "...", true},
            {"Command8", "Cargar", false},
            {"Command10", "8x16", true},
            {"Command11", "16x16", true},
            {"Command2", "P", true},
            {"Command14", "Copiar Paleta", true},
            {"Command15", "Transferir a TARVO", true},
            {"Command19", "resize", true},
            {"Command21", "Buscar Colores", true},
            {"Command20", "Transferir a TARVO", true},
            {"Command7", "Buscar Paleta", false},
            {"Command9", "Transferir Sprite", true},
            {"Command4", "Buscar Colores", true},
            {"Command6", "Buscar Paleta", false},
            {"Command5", "Exportar ASIC", true},
            {"Command1", "Salir", false},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption)
                                  << r.enabled;
    }

    void theWindowShowsEveryControlByItsNameAndCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        Import im;
        // Checked before anything else because each later line reaches into the window.
        QVERIFY(im.window);
        QCOMPARE(im.window->windowTitle(), QStringLiteral("Importar Imagen (Ojo, beta)"));
        auto* b = child<QAbstractButton>(im.window, name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->isEnabled(), enabled);
    }

    void theWindowOpensWithItsFieldsMapAndTabs()
    {
        Import im;
        QCOMPARE(im.field("Text1")->text(), QStringLiteral("d:\\paleta3.bmp"));
        QCOMPARE(im.field("Text4")->text(), QStringLiteral("d:\\paleta3.bmp"));
        QCOMPARE(im.field("ancho_imagen")->text(), QStringLiteral("16"));
        QCOMPARE(im.field("Alto_imagen")->text(), QStringLiteral("16"));
        // No search has run yet, so the entries are blank. After a search the unused ones show "0"
        // instead, which is how a test can tell the two states apart.
        QCOMPARE(im.window->colourMap().count(), 0);
        const QColor windowColour = background(im.window);
        for (int i = 0; i < ColourMap::kEntries; ++i) {
            QCOMPARE(im.mapEntry(i)->text(), QString());
            QCOMPARE(background(im.mapEntry(i)), windowColour);
        }
        // Two columns of eight: 0..7 on the left, 8..15 on the right.
        QCOMPARE(im.mapEntry(7)->x(), im.mapEntry(0)->x());
        // Positions are compared with each other and not with fixed numbers, so the check holds
        // for any font or scaling.
        QVERIFY(im.mapEntry(8)->x() > im.mapEntry(7)->x());
        QCOMPARE(im.mapEntry(8)->y(), im.mapEntry(0)->y());
        QCOMPARE(im.mapEntry(16)->text(), QStringLiteral("13012669"));
        QCOMPARE(background(im.mapEntry(16)), toQColor(kReserved));
        // The pink pair tells the pink transfer from the plain one.
        const QColor pink = toQColor(0x00FFC0FF);
        // The two buttons that work with the pink colour share it as their own. Two buttons have
        // the caption "Transferir a TARVO", so the colour is all that tells Command15 from
        // Command20 on the screen.
        for (const char* name : {"Command14", "Command15"})
            QCOMPARE(child<QWidget>(im.window, name)->palette().color(QPalette::Button), pink);
        QVERIFY(child<QWidget>(im.window, "Command20")->palette().color(QPalette::Button) != pink);

        auto* tabs = child<QTabWidget>(im.window, "SSTab1");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("CPC"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("CPC+"));
        // The by-map transfer and its search sit on the first page, the ASIC buttons on the
        // second. The test asks for the ancestor, so a frame or layout between page and button
        // does not matter.
        for (const char* name : {"Command7", "Command9"})
            QVERIFY(tabs->widget(0)->isAncestorOf(child(im.window, name)));
        for (const char* name : {"Command4", "Command5", "Command6"})
            QVERIFY(tabs->widget(1)->isAncestorOf(child(im.window, name)));
        // The working picture is as large as the largest transfer, 70 columns by 40 rows, so each
        // point a transfer may ask for exists in it.
        QCOMPARE(im.window->workingPicture()->drawingSize(), QSize(70, 40));
    }

    void thePresetsSetTheTransferSize_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("8x16") << "Command10"
                              << "8"
                              << "16";
        QTest::newRow("16x16") << "Command11"
                               << "16"
                               << "16";
    }

    void thePresetsSetTheTransferSize()
    {
        QFETCH(QString, button);
        QFETCH(QString, width);
        QFETCH(QString, height);
        Import im;
        // A size that is neither preset. The window opens at 16 x 16, so without this the "16x16"
        // row would pass even if its button did nothing.
        im.setSize("3", "5");
        QTest::mouseClick(child(im.window, button), Qt::LeftButton);
        QCOMPARE(im.field("ancho_imagen")->text(), width);
        QCOMPARE(im.field("Alto_imagen")->text(), height);
    }

    void establecerLoadsThePaletteAndSearchesItsFirstRow_data()
    {
        QTest::addColumn<QImage>("palette");
        QTest::addColumn<QStringList>("captions");
        // Read from the left, row 0 is red, green, green, blue, then red up to the end. The
        // entries follow the order of first appearance: 255, 65280, 16711680. The two odd colours
        // on row 1 must not show up.
        QTest::addColumn<int>("count");
        // Row 0 holds three colours, one of them twice; row 1 is never read.
        const QImage wide = pictureOf(16, 2, 0x000000FF,
                                      {{1, 0, 0x0000FF00},
                                       {2, 0, 0x0000FF00},
                                       {3, 0, 0x00FF0000},
                                       {0, 1, 0x00123456},
                                       {5, 1, 0x00654321}});
        // Once a search has run, an entry it did not reach reads "0" and not an empty text, hence
        // the thirteen zeros after the three colours.
        QTest::newRow("16 wide") << wide
                                 << QStringList{"255", "65280", "16711680", "0", "0", "0", "0", "0",
                                                "0",   "0",     "0",        "0", "0", "0", "0", "0"}
                                 << 3;
        // A palette narrower than 16 pixels reads -1 for the missing points.
        QTest::newRow("8 wide") << pictureOf(8, 1, 0x00000080, {{7, 0, 0x00008000}})
                                << QStringList{"128", "32768", "-1", "0", "0", "0", "0", "0",
                                               "0",   "0",     "0",  "0", "0", "0", "0", "0"}
                                << 3;
    }

    void establecerLoadsThePaletteAndSearchesItsFirstRow()
    {
        QFETCH(QImage, palette);
        QFETCH(QStringList, captions);
        QFETCH(int, count);
        Import im;
        test::MessageCatcher messages;
        im.setPalette(palette);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QCOMPARE(im.mapCaptions(), captions);
        QCOMPARE(im.window->colourMap().count(), count);
        QCOMPARE(background(im.mapEntry(0)), palette.pixelColor(0, 0));
        // Entry 2 is the blue of pixel 3 in the wide palette. In the narrow one it holds -1, which
        // is no colour, so the label goes back to the window's own.
        QCOMPARE(background(im.mapEntry(2)),
                 captions[2] == "-1" ? background(im.window) : palette.pixelColor(3, 0));
        // The first palette that loads enables these three.
        for (const char* name : {"Command8", "Command7", "Command6"})
            QVERIFY2(child<QWidget>(im.window, name)->isEnabled(), name);
        // The source at its own size, the working picture stretched over all of 70 x 40.
        QCOMPARE(im.window->sourcePicture()->size(), palette.size());
        QCOMPARE(im.window->sourcePicture()->pixel(0, 0), colourAt(palette, 0, 0));
        PictureBox* working = im.window->workingPicture();
        QCOMPARE(working->pixel(0, 0), colourAt(palette, 0, 0));
        // The far corner shows the palette's last pixel only if the picture was stretched over the
        // whole area. Drawn at its own size, an 8 x 1 palette would end far short of it.
        QCOMPARE(working->pixel(69, 39),
                 colourAt(palette, palette.width() - 1, palette.height() - 1));
    }

    void thePicturesLoadByTheirContent_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("BMP") << "BMP"
                             << "p.bmp";
        QTest::newRow("PNG") << "PNG"
                             << "p.png";
        QTest::newRow("JPEG") << "JPEG"
                              << "p.jpg";
        // The two rows after JPEG have a misleading name or none, so a loader that went by the
        // ending would fail them.
        QTest::newRow("PNG named .bmp") << "PNG"
                                        << "p.bmp";
        QTest::newRow("BMP without an ending") << "BMP"
                                               << "p";
        // Qt cannot write TGA: the test writes its bytes. The older kind has no footer.
        QTest::newRow("TGA") << "TGA"
                             << "p.tga";
        QTest::newRow("TGA without its footer") << "TGA 1"
                                                << "p.tga";
    }

    void thePicturesLoadByTheirContent()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        Import im;
        test::MessageCatcher messages;
        // Flat colour, so that even JPEG gives it back exactly.
        const QImage palette = pictureOf(16, 8, kWhite);
        // Both TGA rows start with "TGA", and the second argument is true just for the plain one,
        // which asks for the footer. The bytes come from the picture tests' helper.
        if (format.startsWith(QStringLiteral("TGA")))
            test::writeAll(im.path(name), QByteArray::fromStdString(testing::tgaBytes(
                                              palette, format == QStringLiteral("TGA"))));
        else
            QVERIFY(palette.save(im.path(name), format.toLatin1().constData()));
        // The field is set by hand because setPalette() saves as PNG under one fixed name, and
        // here format and name are what is tested.
        im.field("Text1")->setText(im.path(name));
        im.click("Command18");
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QCOMPARE(im.window->sourcePicture()->size(), QSize(16, 8));
        // White is 0xFFFFFF, 16777215 in decimal. The caption shows that the picture was decoded
        // and searched, and not merely opened.
        QCOMPARE(im.mapEntry(0)->text(), QStringLiteral("16777215"));

        // The window keeps what it holds while it is open: "Importar. Beta" shows it again.
        QTest::mouseClick(child(im.editor, "Command18"), Qt::LeftButton);
        // The second click must bring back the same window with its map. A new one would have
        // blank entries, and two at once would make the frame's lookup ambiguous.
        QCOMPARE(im.frame.importWindow(false), im.window);
        QCOMPARE(im.frame.findChildren<FormImportar*>().size(), 1);
        QCOMPARE(im.mapEntry(0)->text(), QStringLiteral("16777215"));
    }

    void cargarLoadsTheDrawingAndReminds()
    {
        Import im;
        test::MessageCatcher messages;
        im.setPalette(pictureOf(16, 1, 0x000000FF, {{1, 0, 0x0000FF00}}));
        // Taken before the drawing is loaded: a drawing is to be matched against the map, so
        // loading it must leave the map alone.
        const QStringList map = im.mapCaptions();
        const QImage drawing = gradient(16, 16);
        im.loadDrawing(drawing);
        QCOMPARE(messages.texts, QStringList{kCheckSize});
        QCOMPARE(im.window->sourcePicture()->size(), QSize(16, 16));
        QCOMPARE(im.window->sourcePicture()->pixel(15, 15), colourAt(drawing, 15, 15));
        // Stretched over the whole working area, not drawn at its own size.
        PictureBox* working = im.window->workingPicture();
        QCOMPARE(working->pixel(69, 39), colourAt(drawing, 15, 15));
        QCOMPARE(working->pixel(0, 0), colourAt(drawing, 0, 0));
        QCOMPARE(im.mapCaptions(), map);
    }

    void aPictureThatCannotBeTakenIsToldAndChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The %1 stands for the path as the user sees it and is filled in by the test. The two
        // clipboard messages have no such place.
        QTest::newRow("missing") << "missing"
                                 << "No existe la imagen %1.";
        QTest::newRow("not a picture") << "text"
                                       << "%1 no es una imagen que se pueda leer, o está dañada.";
        QTest::newRow("a folder") << "folder"
                                  << "%1 no es un archivo de imagen.";
        // The limit is 8192 on either side. The row uses 8193 x 1, so one side over the limit has
        // to be enough, however small the picture is in all.
        QTest::newRow("too large")
            << "large"
            << "La imagen %1 mide más de 8192 x 8192 píxeles: no se puede importar.";
        QTest::newRow("empty clipboard") << "clipboard"
                                         << "El portapapeles no tiene ninguna imagen.";
        QTest::newRow("too large clipboard")
            << "large clipboard"
            << "La imagen del portapapeles mide más de 8192 x 8192 píxeles: no se puede importar.";
    }

    void aPictureThatCannotBeTakenIsToldAndChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Import im;
        test::MessageCatcher messages;
        // A good palette first, so that there is a source, a working picture and a map that a
        // failed load could damage. It also enables "Cargar" for the second half.
        const QImage palette = pictureOf(16, 1, 0x000000FF, {{1, 0, 0x0000FF00}});
        im.setPalette(palette);
        // The pens in the map: a search run anyway would put captions "0" there.
        QTest::mouseClick(child(im.editor, "Option1(1)"), Qt::LeftButton);
        im.click("Command14");
        // With mode 1 chosen the copy puts four pens at the start of the map, over what the
        // palette search left there.
        const QStringList map = im.mapCaptions();
        const QImage working = im.window->workingPicture()->picture();
        // Whatever the preparation said is dropped, so the lists compared below hold the failure's
        // message and no other.
        messages.texts.clear();

        // For the "missing" row this is all: the name is typed but no file is made.
        QString bad = im.path("bad.png");
        if (kind == "text") {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("hola, no soy una imagen");
        } else if (kind == "folder") {
            // A folder at the path exists and so is not "missing", yet there is nothing in it to
            // decode, which is why it has a message of its own.
            bad = im.path("carpeta");
            QVERIFY(QDir().mkpath(bad));
        } else if (kind == "large") {
            QVERIFY(pictureOf(8193, 1, kWhite).save(bad, "PNG"));
        } else if (kind == "large clipboard") {
            // Too high this time instead of too wide, so between them the two rows test both
            // sides. The plain "clipboard" row sets nothing and pastes from an empty clipboard.
            QGuiApplication::clipboard()->setImage(pictureOf(1, 8193, kWhite));
        }
        if (kind.contains("clipboard")) {
            im.click("Command2");
        } else {
            im.field("Text1")->setText(bad);
            im.click("Command18");
        }
        // The path goes in just for files: arg() on a text without a place for it would print a
        // warning. The separators are those of the system, as the program shows them.
        const QString told =
            kind.contains("clipboard") ? message : message.arg(QDir::toNativeSeparators(bad));
        QCOMPARE(messages.texts, QStringList{told});
        // All three parts have to survive: the source, the stretched working picture and the map.
        // A load that cleared or drew before it had checked the picture would fail here.
        QCOMPARE(im.window->sourcePicture()->picture(), palette);
        QCOMPARE(im.window->workingPicture()->picture(), working);
        QCOMPARE(im.mapCaptions(), map);

        // "Cargar" alike: told, and no reminder after it.
        if (!kind.contains("clipboard")) {
            messages.texts.clear();
            im.field("Text4")->setText(bad);
            im.click("Command8");
            // A list of exactly one text, so the check-the-size reminder, which follows a good
            // load, must be absent.
            QCOMPARE(messages.texts, QStringList{told});
            QCOMPARE(im.window->sourcePicture()->picture(), palette);
        }
    }

    void pasteReplacesTheSourceAndLeavesTheWorkingPicture_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("P") << false;
        QTest::newRow("menu Pegar") << true;
    }

    void pasteReplacesTheSourceAndLeavesTheWorkingPicture()
    {
        QFETCH(bool, byMenu);
        Import im;
        test::MessageCatcher messages;
        im.setPalette(pictureOf(16, 1, 0x000000FF));
        // Kept to show that a paste replaces the source alone. The transfers that read the working
        // picture go on seeing the older one.
        const QImage working = im.window->workingPicture()->picture();
        // Neither side is the palette's or the working picture's size, so the size check below
        // cannot pass by chance.
        const QImage pasted = gradient(20, 12);
        QGuiApplication::clipboard()->setImage(pasted);
        if (byMenu) {
            QMenu* menu = im.window->pasteMenu();
            QCOMPARE(menu->objectName(), QStringLiteral("menu_copiar_pegar"));
            QVERIFY(!menu->isVisible());
            // Releasing a button over the source picture opens the menu there.
            release(im.window->sourcePicture(), Qt::RightButton, {3, 3});
            QVERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Pegar"));
            // Triggers the entry directly instead of clicking it. That does not close the menu, so
            // it is hidden by hand: an open popup would take the mouse events that follow.
            menu->actions()[0]->trigger();
            menu->hide();
        } else {
            im.click("Command2");
        }
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QCOMPARE(im.window->sourcePicture()->size(), pasted.size());
        QCOMPARE(im.window->sourcePicture()->picture(), pasted);
        QCOMPARE(im.window->workingPicture()->picture(), working);
    }

    void copyPaletteTakesThePensOfTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("copied");
        // Mode 0 draws with 16 pens and mode 1 with 4, so in mode 1 entries 4 to 15 have to stay
        // as they were.
        QTest::newRow("mode 0") << 0 << 16;
        QTest::newRow("mode 1") << 1 << 4;
    }

    void copyPaletteTakesThePensOfTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, copied);
        Import im;
        // Sixteen colours of no pen in the map first.
        QImage palette(16, 1, QImage::Format_RGB32);
        // Red runs 1, 17, 33 and on to 241, so the sixteen colours all differ and the first search
        // fills each entry. An entry left alone can then be told from one that was overwritten.
        for (int x = 0; x < 16; ++x)
            palette.setPixelColor(x, 0, QColor(x * 16 + 1, 3, 5));
        im.setPalette(palette);
        const QStringList before = im.mapCaptions();
        // The mode is chosen in the sprite editor, not in the import window. The copy reads it
        // from there at the moment of the click.
        QTest::mouseClick(child(im.editor, QStringLiteral("Option1(%1)").arg(mode)),
                          Qt::LeftButton);
        im.click("Command14");
        const PenTable& pens = im.ws->model().pens;
        for (int i = 0; i < ColourMap::kEntries; ++i) {
            if (i < copied) {
                QCOMPARE(im.mapEntry(i)->text(), QString::number(pens.colour(i)));
                QCOMPARE(background(im.mapEntry(i)), toQColor(pens.colour(i)));
            } else {
                QCOMPARE(im.mapEntry(i)->text(), before[i]);
                QCOMPARE(background(im.mapEntry(i)), palette.pixelColor(i, 0));
            }
        }
    }

    void buscarColoresSetsThePensAsOneUndoStep()
    {
        Import im;
        test::MessageCatcher messages;
        // A copy, since the search changes the model's pens and the undo is later checked against
        // this.
        const PenTable before = im.ws->model().pens;
        // Column by column from (0, 0): green, then white; the reserved colour and black are
        // passed over, and green met again is not listed twice. Only the source is read.
        QGuiApplication::clipboard()->setImage(pictureOf(
            70, 40, kBlack, {{0, 0, kGreen}, {0, 1, kWhite}, {1, 0, kReserved}, {9, 9, kGreen}}));
        // Pasted rather than loaded, so just the source holds this picture. A search that read the
        // working picture instead would not find these colours.
        im.click("Command2");
        const int steps = im.ws->undoStack()->count();
        im.click("Command21");
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));

        const PenTable& pens = im.ws->model().pens;
        // The map keeps the colour as found, 0x0000FF00, while the pen takes the nearest ink:
        // number 18, whose colour is 0x0000F400. White is an ink exactly, so there the two agree.
        QCOMPARE(pens.pen(0), (Pen{0x0000F400, "18"}));
        QCOMPARE(pens.pen(1), (Pen{kWhite, "26"}));
        QCOMPARE(pens.pen(2), (Pen{kBlack, "0"})); // the entry after the colours found
        for (int i = 3; i < PenTable::kCount; ++i)
            QCOMPARE(pens.pen(i), before.pen(i));
        // The fourth caption is still blank because no palette was loaded here, and the search
        // wrote the two colours and the entry after them, nothing more.
        QCOMPARE(im.mapCaptions().mid(0, 4), (QStringList{"65280", "16777215", "0", ""}));
        QCOMPARE(background(im.mapEntry(0)), toQColor(kGreen));
        QCOMPARE(child<QLabel>(im.editor, "LabelCPC(0)")->text(), QStringLiteral("18"));

        // One step on the sprite editor's stack; one Ctrl+Z in this window takes it back.
        QCOMPARE(im.ws->undoStack()->count(), steps + 1);
        // Three pens were changed, and one press must take all of them back. Had each pen been its
        // own step, this would leave two of them behind.
        im.undoByKeyboard();
        QCOMPARE(im.ws->model().pens, before);
        // The editor shows the pens put back.
        QCOMPARE(child<QLabel>(im.editor, "LabelCPC(0)")->text(),
                 QString::fromStdString(before.firmware(0)));
    }

    void eachTransferWritesTheGridAsOneUndoStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        // Each transfer meets the same 70 x 40 drawing, loaded so that source and working
        // picture hold it pixel for pixel.
        QTest::newRow("pink, mode 0") << "Command15" << 0;
        QTest::newRow("pink, mode 1") << "Command15" << 1;
        QTest::newRow("plain, mode 0") << "Command20" << 0;
        QTest::newRow("plain, mode 1") << "Command20" << 1;
        QTest::newRow("by colour map") << "Command9" << 0;
    }

    void eachTransferWritesTheGridAsOneUndoStep()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        Import im;
        test::MessageCatcher messages;
        // Setting the pens may itself add to the undo stack, so the steps are counted later, just
        // before the transfer.
        im.ws->setPens(testPens());
        QTest::mouseClick(child(im.editor, QStringLiteral("Option1(%1)").arg(mode)),
                          Qt::LeftButton);
        const PenTable pens = im.ws->model().pens;
        // Pen 9 lies outside the four pens of mode 1, so its colour must change in the pink
        // transfer there and may stay in mode 0. Pen 1 is within both.
        const Colour pen9 = pens.colour(9);
        const Colour pen1 = pens.colour(1);
        // The map: entry 0 pen 9's colour, entry 1 pen 1's.
        im.setPalette(pictureOf(2, 1, pen9, {{1, 0, pen1}}));
        // The five dots are one case each: a pen's own colour, the reserved colour, a grey, the
        // mask colour, and a colour with no special part. The rest is pen 1's colour, which each
        // transfer should leave as it is.
        im.loadDrawing(pictureOf(70, 40, pen1,
                                 {{0, 0, pen9},
                                  {1, 0, kReserved},
                                  {2, 0, kGrey},
                                  {3, 0, kMaskColour},
                                  {4, 0, 0x00102030}}));
        // Just wide enough for the five cases, with a second row to show that the transfer moves
        // on down the picture.
        im.setSize("5", "2");
        const CellArray before = im.cells();
        const int steps = im.ws->undoStack()->count();
        // Drops the reminder of the drawing's load, which is expected and not part of the
        // transfer.
        messages.texts.clear();
        im.click(button.toLatin1().constData());
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));

        const int drawing = mode == 1 ? 4 : 16;
        std::array<Colour, 5> expected{};
        if (button == "Command15") {
            // The pink transfer lets the reserved colour through untouched and matches the others
            // against the drawing pens of the mode. The mask colour gets no such favour: it goes
            // to the nearest drawing pen too.
            expected = {mode == 1 ? nearestOf(pen9, pens, 4) : pen9, kReserved,
                        nearestOf(kGrey, pens, drawing), nearestOf(kMaskColour, pens, drawing),
                        nearestOf(0x00102030, pens, drawing)};
            // Guards the test itself. If pen 9's colour were also among the first four pens, this
            // row could not tell a search of 4 pens from one of 16.
            if (mode == 1)
                QVERIFY(expected[0] != pen9);
        } else if (button == "Command20") {
            // All 17 pens in either mode, the mask pen included; no reserved colour.
            expected = {pen9, nearestOf(kReserved, pens, 17), nearestOf(kGrey, pens, 17),
                        kMaskColour, nearestOf(0x00102030, pens, 17)};
        } else {
            // The map index's pen; a colour in no entry takes the mask pen.
            expected = {pens.colour(0), kMaskColour, kMaskColour, kMaskColour, kMaskColour};
        }
        // cellIndex() takes the row first and the column second, the other way round from the
        // picture's x and y.
        for (int x = 0; x < 5; ++x)
            QCOMPARE(im.cells()[std::size_t(cellIndex(0, x))], expected[std::size_t(x)]);
        // Row 1 of the drawing is pen 1's colour throughout.
        const Colour row1 = button == "Command9" ? pens.colour(1) : pen1;
        for (int x = 0; x < 5; ++x)
            QCOMPARE(im.cells()[std::size_t(cellIndex(1, x))], row1);
        // Only the 5 x 2 rectangle is written.
        QCOMPARE(im.cells()[std::size_t(cellIndex(0, 5))], before[std::size_t(cellIndex(0, 5))]);
        QCOMPARE(im.cells()[std::size_t(cellIndex(2, 0))], before[std::size_t(cellIndex(2, 0))]);

        // Ten cells were written, yet the stack has grown by one, so a single Ctrl+Z has to
        // restore the whole grid.
        QCOMPARE(im.ws->undoStack()->count(), steps + 1);
        im.undoByKeyboard();
        QCOMPARE(im.cells(), before);
    }

    void theTransferByMapReadsTheSourceAtItsOwnSize()
    {
        Import im;
        test::MessageCatcher messages;
        const PenTable& pens = im.ws->model().pens;
        im.setPalette(pictureOf(2, 1, 0x00000011, {{1, 0, 0x00000022}}));
        // A 3 x 1 drawing: a wider transfer reads -1 past it, which is the mask pen.
        QGuiApplication::clipboard()->setImage(
            pictureOf(3, 1, 0x00000022, {{1, 0, 0x00000011}, {2, 0, 0x00000033}}));
        // The paste gives a source of 3 x 1 and leaves the palette in the working picture. Reading
        // the wrong picture, or a stretched copy, would give other cells.
        im.click("Command2");
        im.setSize("4", "1");
        im.click("Command9");
        // Traced cell by cell: 0x22 is entry 1 and gives pen 1, 0x11 is entry 0 and gives pen 0,
        // 0x33 is in no entry, and column 3 lies outside the picture.
        const Colour expected[] = {pens.colour(1), pens.colour(0), kMaskColour, kMaskColour};
        for (int x = 0; x < 4; ++x)
            QCOMPARE(im.cells()[std::size_t(cellIndex(0, x))], expected[x]);
    }

    void anEmptyColourMapGivesTheMaskPen()
    {
        Import im;
        test::MessageCatcher messages;
        // No palette has been loaded, so the map has no entries at all. The picture's colours all
        // differ, and still each of the 64 cells must get the mask pen.
        QGuiApplication::clipboard()->setImage(gradient(8, 8));
        im.click("Command2");
        im.setSize("8", "8");
        im.click("Command9");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(im.cells()[std::size_t(cellIndex(y, x))], kMaskColour);
    }

    void aSizeThatIsNotAWholeNumberInRangeIsToldAndChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        const QString badWidth =
            QStringLiteral("El ancho «%1» no vale: escribe un número entero del 1 al 70.");
        const QString badHeight =
            QStringLiteral("El alto «%1» no vale: escribe un número entero del 1 al 40.");
        const struct
        {
            const char* width;
            const char* height;
            // One side is bad in each row, and this tells which message to expect.
            bool widthBad;
        } sizes[] = {
            {"0", "16", true},   {"71", "16", true},    {"abc", "16", true}, {"", "16", true},
            {"8.5", "16", true}, {"-3", "16", true},    {"16", "41", false}, {"16", "0", false},
            {"16", "x", false},  {"70", "40.5", false},
        };
        // Four buttons by ten sizes make forty rows. "resize" is among them because it reads the
        // same two fields as the transfers.
        for (const char* b : {"Command9", "Command15", "Command20", "Command19"})
            for (const auto& s : sizes)
                QTest::addRow("%s %s x %s", b, s.width, s.height)
                    << QString::fromLatin1(b) << QString::fromLatin1(s.width)
                    << QString::fromLatin1(s.height)
                    << (s.widthBad ? badWidth.arg(QLatin1String(s.width))
                                   : badHeight.arg(QLatin1String(s.height)));
    }

    void aSizeThatIsNotAWholeNumberInRangeIsToldAndChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        Import im;
        test::MessageCatcher messages;
        // Palette and drawing are good, so the size is the one thing that can stop the button.
        im.setPalette(pictureOf(16, 1, 0x00000011, {{1, 0, 0x00000022}}));
        im.loadDrawing(pictureOf(70, 40, 0x00000022));
        const CellArray before = im.cells();
        const int steps = im.ws->undoStack()->count();
        const QImage working = im.window->workingPicture()->picture();
        messages.texts.clear();
        im.setSize(width, height);
        im.click(button.toLatin1().constData());
        QCOMPARE(messages.texts, QStringList{message});
        QCOMPARE(im.cells(), before);
        // An unchanged stack matters as much as unchanged cells: an empty step would make the
        // user's next Ctrl+Z seem to do nothing.
        QCOMPARE(im.ws->undoStack()->count(), steps);
        QCOMPARE(im.window->workingPicture()->picture(), working);
        // "resize" must check the size before it writes its file. No folder is set here, so this
        // is where the file would have gone.
        QVERIFY(!QFile::exists(im.path("imagenes/myfile.bmp")));
    }

    void resizeDrawsAtTheTransferSizeAndSavesInTheImageFolder_data()
    {
        QTest::addColumn<QString>("folder"); // the "imagenes" value, inside the test's folder
        QTest::addColumn<QString>("file");
        QTest::newRow("no folder set: our own beside tarvo.cfg") << ""
                                                                 << "imagenes/myfile.bmp";
        QTest::newRow("the folder set") << "fotos"
                                        << "fotos/myfile.bmp";
    }

    void resizeDrawsAtTheTransferSizeAndSavesInTheImageFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        Import im;
        test::MessageCatcher messages;
        // An empty name leaves the configuration as it is, and the program falls back to its own
        // folder. A folder that is set has to exist first, so the test makes it.
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(im.path(folder)));
            im.setImageFolder(im.path(folder));
        }
        const QImage drawing = gradient(8, 8);
        // Puts the 8 x 8 picture in as the source. "resize" needs a source, and which button
        // loaded it makes no difference.
        im.setPalette(drawing);
        messages.texts.clear();
        im.click("Command11"); // 16 x 16
        im.click("Command19");
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        // 16 x 66 / 40 by 16 x 111 / 70, rounded.
        PictureBox* working = im.window->workingPicture();
        // 16 x 66 / 40 is 26.4 and 16 x 111 / 70 is about 25.37, so 26 by 25. The area is larger
        // than the 16 x 16 picture drawn into it, and the saved file has the size of the area.
        QCOMPARE(working->drawingSize(), QSize(26, 25));
        QImage saved;
        // The format is named, so the file must really hold a BMP and not just end in .bmp.
        QVERIFY2(saved.load(im.path(file), "BMP"), qPrintable(im.path(file)));
        QCOMPARE(saved.size(), QSize(26, 25));
        // The source stretched into 16 x 16: each pixel twice as large.
        QCOMPARE(colourAt(saved, 15, 15), colourAt(drawing, 7, 7));
        // Halved and rounded down: (2, 5) comes from (1, 2), as (15, 15) comes from (7, 7). The
        // two differ in x and y, so an exchange of the axes would show.
        QCOMPARE(colourAt(saved, 2, 5), colourAt(drawing, 1, 2));
        QCOMPARE(working->pixel(15, 15), colourAt(drawing, 7, 7));
        // The next load draws the whole 70 x 40 again.
        im.loadDrawing(drawing);
        // The smaller area must not outlast the resize, or later transfers would read past its
        // edge.
        QCOMPARE(working->drawingSize(), QSize(70, 40));
        QCOMPARE(working->pixel(69, 39), colourAt(drawing, 7, 7));
    }

    void aResizeThatCannotBeSavedIsToldAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("missingFolder");
        QTest::newRow("the folder set does not exist") << true;
        QTest::newRow("the write fails") << false;
    }

    void aResizeThatCannotBeSavedIsToldAndKeepsTheOldFile()
    {
        QFETCH(bool, missingFolder);
        Import im;
        test::MessageCatcher messages;
        QString target = im.path("imagenes/myfile.bmp");
        if (missingFolder) {
            im.setImageFolder(im.path("no/existe"));
            target = im.path("no/existe/myfile.bmp");
        } else {
            // This row has a folder that can be written and an older file in it, so the failure
            // has to come from the fault set up below.
            QVERIFY(QDir().mkpath(im.path("imagenes")));
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("antes");
        }
        im.setPalette(gradient(8, 8));
        messages.texts.clear();
        {
            // The function returns the error for a stage, or 0 to let it go on. Failing the rename
            // means that the new content has already been prepared, the last moment at which the
            // old file could be lost. With the missing folder it returns 0 throughout, and the
            // failure is the folder's own. The inner braces end the fault before the file is read
            // again.
            detail::ScopedWriteFault fault([missingFolder](detail::WriteStage stage) {
                return !missingFolder && stage == detail::WriteStage::Rename ? EACCES : 0;
            });
            im.click("Command19");
        }
        QCOMPARE(messages.texts.size(), 1);
        // Only the start is compared, because what follows the line break is the reason for the
        // failure and depends on the system.
        QVERIFY2(
            messages.texts[0].startsWith(
                QStringLiteral("No se puede guardar %1.\n").arg(QDir::toNativeSeparators(target))),
            qPrintable(messages.texts[0]));
        if (missingFolder)
            QVERIFY(!QDir(im.path("no")).exists()); // a folder the value names is never made
        else
            QCOMPARE(readAll(target), QByteArray("antes"));
    }

    void theCpcPlusSearchesFillTheAsicEditorHiddenAndTheMapFromASquare()
    {
        Import im;
        test::MessageCatcher messages;
        // No ASIC editor exists yet, so the one found later was made by the export.
        QVERIFY(!im.frame.asic(false));
        // The map from the palette's first row: entry 0 red, entry 1 blue.
        im.setPalette(pictureOf(2, 1, 0x000000FF, {{1, 0, 0x00FF0000}}));
        // 16 wide, 15 high: the last row of the ASIC sprite lies outside the picture.
        QGuiApplication::clipboard()->setImage(
            pictureOf(16, 15, 0x00336699, {{0, 0, 0x00FF0000}, {1, 0, 0x000000FF}}));
        im.click("Command2");
        im.click("Command4");
        FormAsic* asic = im.frame.asic(false);
        QVERIFY2(asic, "the export makes the ASIC editor");
        QVERIFY(!childWindowOf(asic)->isVisible());
        const AsicEditorModel& m = asic->model();
        // Pixels count along the rows, 16 to a row. The first is blue, which is entry 1, so its
        // pen is "1"; the second is red, entry 0. The fill is in no entry and gives "16", keeping
        // its own colour.
        QCOMPARE(m.pixel(0), (AsicPixel{"1", 0x00FF0000}));
        QCOMPARE(m.pixel(1), (AsicPixel{"0", 0x000000FF}));
        QCOMPARE(m.pixel(2), (AsicPixel{"16", 0x00336699}));
        // Row 14, column 15 is the last pixel inside the picture, number 239. The next one, 240,
        // starts the row that the picture lacks.
        QCOMPARE(m.pixel(16 * 14 + 15), (AsicPixel{"16", 0x00336699}));
        // Past the picture: the map index of -1, and the pixel keeps its colour.
        QCOMPARE(m.pixel(16 * 15).pen, std::string("16"));
        QCOMPARE(m.pixel(16 * 15).colour, m.pen(0).colour);

        // Shown now, it is overwritten again and stays as it is.
        im.frame.showAsic();
        // A full 16 x 16 this time, all red, so pixel 240 gets a value where before there was
        // none.
        QGuiApplication::clipboard()->setImage(pictureOf(16, 16, 0x000000FF));
        im.click("Command2");
        im.click("Command4");
        // The second export must fill the editor that is already open. A second editor would leave
        // the user looking at the old pixels.
        QCOMPARE(im.frame.asic(false), asic);
        QCOMPARE(asic->model().pixel(16 * 15), (AsicPixel{"0", 0x000000FF}));
        QVERIFY(childWindowOf(asic)->isVisible());

        // The square search reads 16 x 16 row by row, numbering afresh from entry 0: green,
        // then the yellow of row 5; entry 2 keeps its colour and shows "0".
        im.field("Text1")->setText(
            im.save("cuadro.png", pictureOf(16, 16, kGreen, {{3, 5, 0x0000FFFF}})));
        // Calls the window's load directly, without the "Establecer" button, and checks by its
        // result that the picture Text1 names was taken.
        QVERIFY(im.window->cargar());
        im.click("Command6");
        // 65280 is green and 65535 is yellow. The yellow dot is at column 3 of row 5, so a search
        // that stopped after the first row, as the palette's does, would miss it.
        QCOMPARE(im.mapCaptions().mid(0, 4), (QStringList{"65280", "65535", "0", "0"}));
        QCOMPARE(im.window->colourMap().count(), 2);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void exportarAsicDoesNothingAndSalirCannotBePressed()
    {
        Import im;
        test::MessageCatcher messages;
        // With a palette loaded there is a map and a source, so the button would have something to
        // export if it did anything.
        im.setPalette(pictureOf(16, 1, 0x000000FF));
        const QStringList map = im.mapCaptions();
        const CellArray cells = im.cells();
        const int steps = im.ws->undoStack()->count();
        const int windows = im.frame.area()->subWindowList().size();
        im.click("Command5");
        QCOMPARE(im.mapCaptions(), map);
        QCOMPARE(im.cells(), cells);
        QCOMPARE(im.ws->undoStack()->count(), steps);
        QCOMPARE(im.frame.area()->subWindowList().size(), windows);
        // Unlike Command4, this button must not make an ASIC editor either.
        QVERIFY(!im.frame.asic(false));
        QVERIFY(messages.texts.isEmpty());
        // Loading a palette has enabled other buttons by now, but not this one.
        QVERIFY(!child<QWidget>(im.window, "Command1")->isEnabled());
    }

    void thePickerShowsThePointerAndTheCellUnderIt()
    {
        Import im;
        test::MessageCatcher messages;
        im.frame.findChild<QAction*>("Imagen")->trigger();
        auto* picker = im.frame.findChild<FormImagen*>("FormImagen");
        QVERIFY2(picker, "Imagen opens the cell picker");
        QVERIFY(childWindowOf(picker)->isVisible());
        QCOMPARE(picker->windowTitle(), QStringLiteral("Imagen"));
        // The fields start with placeholder texts, and the first move of the pointer replaces
        // them.
        QCOMPARE(child<QLineEdit>(picker, "TextCx")->text(), QStringLiteral("Text1"));
        QCOMPARE(child<QLineEdit>(picker, "TextCy")->text(), QStringLiteral("Text1"));
        QCOMPARE(child<QLineEdit>(picker, "TextEscala")->text(), QStringLiteral("1"));
        QCOMPARE(child<QAbstractButton>(picker, "Command1")->text(), QStringLiteral("Command1"));
        QCOMPARE(child<QAbstractButton>(picker, "Command2")->text(), QStringLiteral("x2"));
        QCOMPARE(child<QLabel>(picker, "Label1")->text(), QStringLiteral("8x16"));

        // Larger than one 8 x 16 cell in both directions, with each pixel different, so a cell
        // taken from the wrong place cannot look right.
        const QImage shot = gradient(64, 48);
        QGuiApplication::clipboard()->setImage(shot);
        QTest::mouseClick(child(picker, "Command1"), Qt::LeftButton);
        PictureBox* view = picker->view();
        QCOMPARE(view->size(), shot.size());
        QCOMPARE(view->picture(), shot);

        struct Case
        {
            QPoint pointer;
            QPoint cell; // in the unmagnified picture
        };
        // Moves the pointer, then compares the two fields and all 128 pixels of the preview. A
        // failed QCOMPARE leaves just this lambda, so the cases after it still run.
        const auto check = [&](const Case& c) {
            moveTo(view, c.pointer);
            QCOMPARE(child<QLineEdit>(picker, "TextCx")->text(), QString::number(c.pointer.x()));
            QCOMPARE(child<QLineEdit>(picker, "TextCy")->text(), QString::number(c.pointer.y()));
            const QImage preview = picker->cellPreview()->picture();
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x)
                    QCOMPARE(colourAt(preview, x, y),
                             colourAt(shot, c.cell.x() + x, c.cell.y() + y));
        };
        // At scale 1 the pointer and the cell's top left corner are the same point.
        check({{20, 18}, {20, 18}});
        // After "x2" the cell under the pointer is at half its position.
        QTest::mouseClick(child(picker, "Command2"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(picker, "TextEscala")->text(), QStringLiteral("2"));
        QCOMPARE(view->size(), QSize(128, 96));
        QCOMPARE(colourAt(view->picture(), 127, 95), colourAt(shot, 63, 47));
        check({{40, 36}, {20, 18}});
        // Odd positions round down: 81 / 2 gives 40 and 61 / 2 gives 30. The cell ends at (47,
        // 45), still inside the 64 x 48 picture.
        check({{81, 61}, {40, 30}});
        // Each press doubles the box again; the scale stays 2.
        QTest::mouseClick(child(picker, "Command2"), Qt::LeftButton);
        QCOMPARE(view->size(), QSize(256, 192));
        QCOMPARE(child<QLineEdit>(picker, "TextEscala")->text(), QStringLiteral("2"));
        // The box is now four times the picture's size, but the pointer is still divided by the
        // scale 2, so (40, 36) gives the cell at (20, 18) as before.
        check({{40, 36}, {20, 18}});
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void aPickSavesTheCellAndHandsItToTheImportWindow_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("no folder set: our own beside tarvo.cfg") << ""
                                                                 << "imagenes/temp.bmp";
        QTest::newRow("the folder set") << "fotos"
                                        << "fotos/temp.bmp";
    }

    void aPickSavesTheCellAndHandsItToTheImportWindow()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        Import im;
        test::MessageCatcher messages;
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(im.path(folder)));
            im.setImageFolder(im.path(folder));
        }
        const QImage palette = pictureOf(16, 1, 0x000000FF, {{1, 0, 0x0000FF00}});
        // The pick makes the import window load its palette field, and the initial path there does
        // not exist. Without a good path the empty list of messages checked below would not hold.
        im.field("Text1")->setText(im.save("paleta.png", palette));
        // Another window in front: the pick brings the import window back.
        FormImagen* picker = im.frame.showImagePicker();
        const QImage shot = gradient(64, 48);
        QGuiApplication::clipboard()->setImage(shot);
        QTest::mouseClick(child(picker, "Command1"), Qt::LeftButton);
        PictureBox* view = picker->view();
        // The other button picks nothing.
        QTest::mouseClick(view, Qt::RightButton, {}, {30, 10});
        QVERIFY(!QFile::exists(im.path(file)));
        // The preview follows the pointer, so it is moved there first, as a person's hand would.
        moveTo(view, {30, 10});
        QTest::mouseClick(view, Qt::LeftButton, {}, {30, 10});
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));

        QCOMPARE(picker->cellPreview()->size(), QSize(8, 16));
        QImage cell;
        // Reads the file back and not the preview, so the check covers what "Cargar" will later
        // find.
        QVERIFY2(cell.load(im.path(file), "BMP"), qPrintable(im.path(file)));
        QCOMPARE(cell.size(), QSize(8, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(colourAt(cell, x, y), colourAt(shot, 30 + x, 10 + y));

        // The import window shows, loads its palette picture, and names the cell as its
        // drawing, so that "Cargar" loads it.
        QCOMPARE(im.frame.area()->activeSubWindow(), childWindowOf(im.window));
        QCOMPARE(im.window->sourcePicture()->picture(), palette);
        // The palette is 16 x 1 and stretched over 70 x 40, so the far corner shows its last
        // pixel, (15, 0).
        QCOMPARE(im.window->workingPicture()->pixel(69, 39), colourAt(palette, 15, 0));
        QCOMPARE(im.field("Text4")->text(), QDir::toNativeSeparators(im.path(file)));
        im.click("Command18"); // "Cargar" waits for the first "Establecer"
        im.click("Command8");
        // The reminder alone: both the palette and the saved cell could be read.
        QCOMPARE(messages.texts, QStringList{kCheckSize});
        QCOMPARE(im.window->sourcePicture()->picture(), cell);

        // A second pick overwrites the file.
        moveTo(view, {1, 2});
        // The cell at (1, 2) ends at (1 + 7, 2 + 15), which is (8, 17) in the picture. Had the
        // first file been kept, this pixel would still be that of the cell at (30, 10).
        QTest::mouseClick(view, Qt::LeftButton, {}, {1, 2});
        QVERIFY(cell.load(im.path(file), "BMP"));
        QCOMPARE(colourAt(cell, 7, 15), colourAt(shot, 8, 17));
    }

    void aPickBeforeAnyPasteAndAPickThatCannotBeSaved()
    {
        Import im;
        test::MessageCatcher messages;
        im.setImageFolder(im.path("no/existe"));
        const QImage palette = pictureOf(16, 1, 0x000000FF);
        // A good palette path, but typed into the window that is about to be closed. The new
        // window must not be expected to know it.
        im.field("Text1")->setText(im.save("paleta.png", palette));
        // The initial drawing path, kept to show that the new window starts with the same one.
        const QString drawing = im.field("Text4")->text();
        // Closed, the import window is made anew by the pick.
        closeChildWindow(im.window);
        // A closed window is deleted later, by the event loop, which does not get to that while
        // the test is running. This carries the deletion out now; afterwards im.window no longer
        // points to a window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!im.frame.importWindow(false));

        FormImagen* picker = im.frame.showImagePicker();
        // Nothing has been pasted, so the view is still empty, and the click counts as a pick all
        // the same.
        QTest::mouseClick(picker->view(), Qt::LeftButton, {}, {5, 5});
        // Two messages in a fixed order: the cell that could not be saved, then the palette that
        // the new window could not load. The first failure does not keep the window from opening.
        QCOMPARE(messages.texts.size(), 2);
        QVERIFY2(messages.texts[0].startsWith(
                     QStringLiteral("No se puede guardar %1.\n")
                         .arg(QDir::toNativeSeparators(im.path("no/existe/temp.bmp")))),
                 qPrintable(messages.texts[0]));
        // The new window's palette field holds its initial path, which cannot be read.
        QCOMPARE(messages.texts[1], QStringLiteral("No existe la imagen d:\\paleta3.bmp."));
        FormImportar* window = im.frame.importWindow(false);
        QVERIFY(window && childWindowOf(window)->isVisible());
        // A cell that was not saved must not be named as the drawing, or "Cargar" would look for a
        // file that is not there.
        QCOMPARE(child<QLineEdit>(window, "Text4")->text(), drawing);
    }

    void aPngBecomesSpriteCellsAndAListingThatAssembles()
    {
        // The assembler is a separate program, looked up in the search path. Where it is absent
        // the test is skipped and does not fail.
        if (QStandardPaths::findExecutable(QStringLiteral("pasmo")).isEmpty())
            QSKIP("pasmo is not installed");
        Import im;
        test::MessageCatcher messages;
        // Pens 0..3 by the palette picture's first row; an 8 x 4 drawing in those colours.
        const Colour colours[4] = {0x00101010, 0x00202080, 0x00208020, 0x00802020};
        // Four pixels of four colours put pens 0 to 3 at entries 0 to 3 of the map. The colours
        // need not be those of the pens: the by-map transfer goes by the entry's number.
        QImage palette(4, 1, QImage::Format_RGB32);
        for (int x = 0; x < 4; ++x)
            palette.setPixelColor(x, 0, toQColor(colours[x]));
        im.save("paleta.png", palette);
        const int pens[4][8] = {{0, 1, 2, 3, 3, 2, 1, 0},
                                {1, 1, 1, 1, 2, 2, 2, 2},
                                {3, 0, 3, 0, 3, 0, 3, 0},
                                {0, 0, 0, 0, 0, 0, 0, 0}};
        QImage drawing(8, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                drawing.setPixelColor(x, y, toQColor(colours[pens[y][x]]));
        im.save("nave.png", drawing);

        // Opens the palette's chooser, where accept() picks the file, so here the paths come from
        // the choosers and not from texts typed by the test. Command13 does the same for the
        // drawing.
        QTest::mouseClick(child(im.window, "Command12"), Qt::LeftButton);
        im.accept("paleta.png");
        im.click("Command18");
        QTest::mouseClick(child(im.window, "Command13"), Qt::LeftButton);
        im.accept("nave.png");
        im.click("Command8");
        QCOMPARE(messages.texts, QStringList{kCheckSize});
        im.setSize("8", "4");
        im.click("Command9");
        // The transfer fills cells but does not set the sprite's own size. The listing covers this
        // size, so it must be 8 x 4 to match the drawing.
        im.ws->setWidthText("8");
        im.ws->setHeightText("4");

        // Brings the listing up to date with the cells and the size before it is read.
        im.editor->rebuildListing();
        QFile source(im.path("nave.asm"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(im.editor->listing().toLatin1());
        // Closing flushes the text to disk, and the assembler must find it complete.
        source.close();
        QProcess pasmo;
        // The file names passed on are relative, so the program has to run in the test's folder to
        // find the source and leave its result there.
        pasmo.setWorkingDirectory(im.dir.path());
        pasmo.start(QStringLiteral("pasmo"), {"--bin", "nave.asm", "nave.bin"});
        // Waits without a time limit, so a slow machine does not fail the test.
        QVERIFY(pasmo.waitForFinished(-1));
        QVERIFY2(pasmo.exitCode() == 0, pasmo.readAllStandardError().constData());

        QByteArray expected;
        // Mode 0 packs two pixels into a byte, so 8 pixels make 4 bytes a row. With 4 rows the two
        // sizes are the same number, and their order shows only in the code.
        expected.append(char(4)).append(char(4)); // bytes a row, rows
        // Row 0 holds the pairs (0, 1), (2, 3), (3, 2) and (1, 0), which come to 40 4C 8C 80. With
        // the two size bytes the whole file is 2 + 4 x 4 = 18 bytes.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; x += 2)
                expected.append(char(mode0Byte(pens[y][x], pens[y][x + 1])));
        // Compared as hex text so that a failure shows which byte differs.
        QCOMPARE(readAll(im.path("nave.bin")).toHex(' '), expected.toHex(' '));
    }
};

// Makes the application object that widgets need and runs the slots of the class. The class is
// declared in a .cpp file, so the output of moc for it has to be included below.
QTEST_MAIN(TestImport)
#include "test_import.moc"
