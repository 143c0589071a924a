// The import window's "Conversión" group as a person drives it: the working picture turned
// into pens with the chosen table, distance, dithering, strength and palette, shown before
// it goes into the sprite grid, and the transfer taken back by one Ctrl+Z. Each button is
// pressed by its name, so a button left unconnected fails here.

#include "core/import/colour_tables.h"
#include "core/import/import_geometry.h"
#include "core/import/picture_conversion.h"
#include "support/ui_test_support.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_importar.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

namespace {

// The inks of the pens the editor starts with: a picture in these colours needs no search.
constexpr int kDrawnInks[] = {1, 24, 20, 6, 26, 0, 2, 8};

// Stripes of kDrawnInks as table shows them, each pixel's ink kept in inks.
QImage stripesIn(ColourTable table, std::vector<int>& inks)
{
    QImage image(kWorkingWidth, kWorkingHeight, QImage::Format_RGB32);
    inks.clear();
    for (int y = 0; y < kWorkingHeight; ++y)
        for (int x = 0; x < kWorkingWidth; ++x) {
            const int ink = kDrawnInks[(x / 3 + y / 5) % std::size(kDrawnInks)];
            inks.push_back(ink);
            image.setPixelColor(x, y, toQColor(firmwareColours(table)[std::size_t(ink)]));
        }
    return image;
}

// A warm ramp with no CPC colour in it: every match and dither shows.
QImage warmGradient()
{
    QImage image(kWorkingWidth, kWorkingHeight, QImage::Format_RGB32);
    for (int y = 0; y < kWorkingHeight; ++y)
        for (int x = 0; x < kWorkingWidth; ++x)
            image.setPixelColor(x, y, QColor(60 + x * 2, 30 + y * 3, 20 + (x + y) / 3));
    return image;
}

// The real frame with every file in the test's own folder and the import window opened by
// the sprite editor's "Importar. Beta".
struct Conversion
{
    QTemporaryDir dir;
    FormTarvoMdi frame;
    Workspace* ws = frame.workspace();
    FormTarvo* editor = frame.spriteEditor();
    FormImportar* window = nullptr;

    Conversion()
    {
        overrideConfigFolder(dir.path());
        frame.chooser()->actualizar_rutas();
        frame.show();
        QTest::mouseClick(child(editor, "Command18"), Qt::LeftButton);
        window = frame.importWindow(false);
    }
    ~Conversion() { overrideConfigFolder({}); }

    void click(const char* name) const
    {
        QTest::mouseClick(child(window, QLatin1String(name)), Qt::LeftButton);
    }
    QComboBox* combo(const char* name) const
    {
        return child<QComboBox>(window, QLatin1String(name));
    }
    // Picks the entry whose caption is text, as the list does.
    void choose(const char* name, const QString& text) const
    {
        QComboBox* c = combo(name);
        const int index = c->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        c->setCurrentIndex(index);
    }
    // "Establecer" on a picture: it becomes the 70 x 40 working picture.
    void setWorking(const QImage& image) const
    {
        const QString path = dir.filePath(QStringLiteral("trabajo.png"));
        QVERIFY(image.save(path, "PNG"));
        child<QLineEdit>(window, "Text1")->setText(path);
        click("Command18");
        QCOMPARE(window->workingPicture()->picture().pixelColor(5, 7), image.pixelColor(5, 7));
    }
    void setWholeSize() const
    {
        child<QLineEdit>(window, "ancho_imagen")->setText(QStringLiteral("70"));
        child<QLineEdit>(window, "Alto_imagen")->setText(QStringLiteral("40"));
    }
    QImage preview() const { return window->conversionPicture()->picture(); }
    const CellArray& cells() const { return ws->model().sprite.cells(); }
    const PenTable& pens() const { return ws->model().pens; }
    void undoByKeyboard()
    {
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        showChildWindow(window);
        QWidget* focus = child(window, "CommandConvertir");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    }
};

// The pen of pens whose ink is ink, -1 without one.
int penOfInk(const PenTable& pens, int ink)
{
    for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
        if (pens.firmware(pen) == std::to_string(ink))
            return pen;
    return -1;
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void theGroupHoldsItsChoicesWithSpanishCaptions()
    {
        Conversion c;
        auto* group = child<QGroupBox>(c.window, "FrConversion");
        QCOMPARE(group->title(), QStringLiteral("Conversión"));
        QVERIFY(c.window->rect().contains(group->geometry()));
        QCOMPARE(c.combo("ComboTabla")->count(), 4);
        QCOMPARE(c.combo("ComboDistancia")->currentText(), QStringLiteral("CIEDE2000"));
        QCOMPARE(c.combo("ComboTramado")->count(), 7);
        QCOMPARE(c.combo("ComboPaleta")->count(), 3);
        auto* strength = child<QSpinBox>(c.window, "SpinIntensidad");
        QCOMPARE(strength->value(), 100);
        QCOMPARE(strength->minimum(), 0);
        QCOMPARE(strength->maximum(), 100);
        QCOMPARE(child<QPushButton>(c.window, "CommandConvertir")->text(),
                 QStringLiteral("Convertir"));
        QCOMPARE(child<QPushButton>(c.window, "CommandTransferirConversion")->text(),
                 QStringLiteral("Transferir conversión"));
        QCOMPARE(c.window->conversionPicture()->drawingSize(),
                 QSize(kWorkingWidth, kWorkingHeight));
        // No control of the window lies under the group.
        for (QWidget* w : c.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != group && w->isVisible())
                QVERIFY2(!w->geometry().intersects(group->geometry()), qPrintable(w->objectName()));
        // Reached by Tab after the tabs, in the order of the work.
        QWidget* w = child(c.window, "SSTab1");
        QStringList reached;
        for (int i = 0; i < 40 && reached.size() < 8; ++i) {
            w = w->nextInFocusChain();
            if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == group)
                reached << w->objectName();
        }
        QCOMPARE(reached, (QStringList{"ComboTabla", "ComboDistancia", "ComboTramado",
                                       "SpinIntensidad", "ComboPaleta", "TextPaletaConversion",
                                       "CommandConvertir", "CommandTransferirConversion"}));
        for (const QString& name : reached)
            QVERIFY2(!child(c.window, name)->accessibleName().isEmpty(), qPrintable(name));
    }

    void aPictureInCpcColoursKeepsEveryPixelsInk_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("palette");
        const QString current = QStringLiteral("Lápices actuales");
        const QString automatic = QStringLiteral("Automática");
        QTest::newRow("tarvo") << int(ColourTable::Tarvo) << QStringLiteral("TARVO") << current;
        QTest::newRow("ideal") << int(ColourTable::Ideal) << QStringLiteral("Ideal") << current;
        QTest::newRow("plus") << int(ColourTable::Plus) << QStringLiteral("Plus") << current;
        QTest::newRow("measured") << int(ColourTable::Measured)
                                  << QStringLiteral("Medida en monitor") << current;
        QTest::newRow("ideal, automatic")
            << int(ColourTable::Ideal) << QStringLiteral("Ideal") << automatic;
        QTest::newRow("measured, automatic")
            << int(ColourTable::Measured) << QStringLiteral("Medida en monitor") << automatic;
    }
    void aPictureInCpcColoursKeepsEveryPixelsInk()
    {
        QFETCH(int, table);
        QFETCH(QString, caption);
        QFETCH(QString, palette);
        Conversion c;
        std::vector<int> inks;
        c.setWorking(stripesIn(ColourTable(table), inks));
        c.choose("ComboTabla", caption);
        c.choose("ComboPaleta", palette);
        c.click("CommandConvertir");
        // The preview shows each pixel's own ink in the chosen table's colours.
        const FirmwareColours& colours = firmwareColours(ColourTable(table));
        const QImage preview = c.preview();
        for (int y = 0; y < kWorkingHeight; ++y)
            for (int x = 0; x < kWorkingWidth; ++x)
                QCOMPARE(fromQColor(preview.pixelColor(x, y)),
                         colours[std::size_t(inks[std::size_t(y * kWorkingWidth + x)])]);
        // The grid takes the pen of each pixel's ink.
        c.setWholeSize();
        c.click("CommandTransferirConversion");
        for (int y = 0; y < kWorkingHeight; ++y)
            for (int x = 0; x < kWorkingWidth; ++x) {
                const int pen = penOfInk(c.pens(), inks[std::size_t(y * kWorkingWidth + x)]);
                QVERIFY(pen >= 0);
                QCOMPARE(c.cells()[std::size_t(cellIndex(y, x))], c.pens().colour(pen));
            }
    }

    void thePreviewFollowsTheTable()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.click("CommandConvertir");
        const QImage tarvo = c.preview();
        QVERIFY(tarvo.pixelColor(0, 0) != c.window->conversionPicture()->background());
        c.choose("ComboTabla", QStringLiteral("Plus"));
        QCOMPARE(c.preview(), tarvo); // nothing moves before "Convertir"
        c.click("CommandConvertir");
        QVERIFY(c.preview() != tarvo);
    }

    void ditheringAndItsStrengthChangeTheCells()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        const auto convertAndTransfer = [&c] {
            c.click("CommandConvertir");
            c.click("CommandTransferirConversion");
            return c.cells();
        };
        const CellArray plain = convertAndTransfer();
        c.choose("ComboTramado", QStringLiteral("Floyd–Steinberg"));
        const CellArray floyd = convertAndTransfer();
        QVERIFY(plain != floyd);
        child<QSpinBox>(c.window, "SpinIntensidad")->setValue(0);
        // Without its strength the dithering is not the full one.
        QVERIFY(convertAndTransfer() != floyd);
        child<QSpinBox>(c.window, "SpinIntensidad")->setValue(100);
        c.choose("ComboTramado", QStringLiteral("Bayer 4×4"));
        const CellArray bayer = convertAndTransfer();
        QVERIFY(bayer != plain);
        QVERIFY(bayer != floyd);
    }

    void theDistanceChangesTheMatch()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.click("CommandConvertir");
        const QImage ciede = c.preview();
        c.choose("ComboDistancia", QStringLiteral("RGB"));
        c.click("CommandConvertir");
        QVERIFY(c.preview() != ciede);
    }

    void oneUndoTakesBackTheTransferAndTheAutomaticInks()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        const CellArray cellsBefore = c.cells();
        const PenTable pensBefore = c.pens();
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        QVERIFY(c.cells() != cellsBefore);
        QVERIFY(c.pens() != pensBefore);
        // The cells are drawn with the new inks, as the preview shows them.
        QCOMPARE(fromQColor(c.preview().pixelColor(10, 10)),
                 c.cells()[std::size_t(cellIndex(10, 10))]);
        c.undoByKeyboard();
        QCOMPARE(c.cells(), cellsBefore);
        QCOMPARE(c.pens(), pensBefore);
    }

    void oneUndoTakesBackATransferWithTheCurrentPens()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        const CellArray before = c.cells();
        const PenTable pens = c.pens();
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        QVERIFY(c.cells() != before);
        QCOMPARE(c.pens(), pens);
        c.undoByKeyboard();
        QCOMPARE(c.cells(), before);
    }

    void inMode1TheAutomaticInksGoToTheFourPens()
    {
        Conversion c;
        c.ws->selectMode(1);
        c.setWorking(warmGradient());
        c.setWholeSize();
        const PenTable before = c.pens();
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        QVERIFY(c.pens() != before);
        for (int pen = 4; pen < PenTable::kCount; ++pen)
            QCOMPARE(c.pens().pen(pen), before.pen(pen));
        QSet<Colour> used;
        for (int y = 0; y < kWorkingHeight; ++y)
            for (int x = 0; x < kWorkingWidth; ++x)
                used.insert(c.cells()[std::size_t(cellIndex(y, x))]);
        QVERIFY(used.size() > 1);
        for (Colour colour : used) {
            bool ofAPen = false;
            for (int pen = 0; pen < 4; ++pen)
                ofAPen = ofAPen || c.pens().colour(pen) == colour;
            QVERIFY(ofAPen);
        }
    }

    void aConversionMadeInMode0IsMadeAgainForMode1()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        c.click("CommandConvertir");
        c.ws->selectMode(1);
        const PenTable before = c.pens();
        c.click("CommandTransferirConversion");
        for (int pen = 4; pen < PenTable::kCount; ++pen)
            QCOMPARE(c.pens().pen(pen), before.pen(pen));
        for (int y = 0; y < kWorkingHeight; ++y)
            for (int x = 0; x < kWorkingWidth; ++x) {
                const Colour colour = c.cells()[std::size_t(cellIndex(y, x))];
                bool ofAPen = false;
                for (int pen = 0; pen < 4; ++pen)
                    ofAPen = ofAPen || c.pens().colour(pen) == colour;
                QVERIFY2(ofAPen, qPrintable(QStringLiteral("cell %1, %2").arg(x).arg(y)));
            }
        // The preview shows what went into the grid.
        const QImage shown = c.window->conversionPicture()->picture();
        QCOMPARE(shown.pixelColor(5, 7).rgb() & 0xFFFFFF,
                 toQColor(c.cells()[std::size_t(cellIndex(7, 5))]).rgb() & 0xFFFFFF);
    }

    void theTransferKeepsToTheSizeFields()
    {
        Conversion c;
        c.setWorking(warmGradient());
        child<QLineEdit>(c.window, "ancho_imagen")->setText(QStringLiteral("8"));
        child<QLineEdit>(c.window, "Alto_imagen")->setText(QStringLiteral("4"));
        const CellArray before = c.cells();
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        QVERIFY(c.cells()[std::size_t(cellIndex(3, 7))] != before[std::size_t(cellIndex(3, 7))]);
        QCOMPARE(c.cells()[std::size_t(cellIndex(4, 7))], before[std::size_t(cellIndex(4, 7))]);
        QCOMPARE(c.cells()[std::size_t(cellIndex(3, 8))], before[std::size_t(cellIndex(3, 8))]);
    }

    void aPaletteFileGivesItsInks()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        const int fileInks[PenTable::kDrawingPens] = {0,  3,  6, 15, 24, 25, 26, 12,
                                                      13, 14, 9, 10, 11, 4,  5,  2};
        const QString path = c.dir.filePath(QStringLiteral("calida.pal"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QStringList fields;
            for (int ink : fileInks)
                fields << QString::number(ink);
            f.write(fields.join(',').toLatin1());
        }
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        auto* field = child<QLineEdit>(c.window, "TextPaletaConversion");
        QVERIFY(field->isEnabled());
        field->setText(path);
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
            QCOMPARE(c.pens().firmware(pen), std::to_string(fileInks[pen]));
    }

    void aBadPaletteFileIsToldAndChangesNothing()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.click("CommandConvertir");
        const QImage before = c.preview();
        const QString path = c.dir.filePath(QStringLiteral("mala.pal"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1,2,3");
        }
        c.choose("ComboTramado", QStringLiteral("Atkinson"));
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        child<QLineEdit>(c.window, "TextPaletaConversion")->setText(path);
        test::MessageCatcher messages;
        c.click("CommandConvertir");
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QStringLiteral("mala.pal")),
                 qPrintable(messages.texts[0]));
        QCOMPARE(c.preview(), before);
        child<QLineEdit>(c.window, "TextPaletaConversion")->setText(c.dir.filePath("no.pal"));
        c.click("CommandConvertir");
        QCOMPARE(messages.texts.size(), 2);
        QCOMPARE(c.preview(), before);
    }

    void nothingIsTransferredBeforeAConversion()
    {
        Conversion c;
        c.setWorking(warmGradient());
        QVERIFY(!child(c.window, "CommandTransferirConversion")->isEnabled());
        const CellArray before = c.cells();
        test::MessageCatcher messages;
        QVERIFY(!c.window->transferConversion());
        QCOMPARE(messages.texts.size(), 1);
        QCOMPARE(c.cells(), before);
        c.click("CommandConvertir");
        QVERIFY(child(c.window, "CommandTransferirConversion")->isEnabled());
    }
};

QTEST_MAIN(TestConversion)
#include "test_conversion.moc"
