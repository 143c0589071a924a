// The import window's "Conversión" group as a person drives it: the picture, fitted into
// the size fields' box with its shape kept, turned into pens with the chosen table, distance,
// dithering, strength and palette, shown before it goes into the sprite grid, and the transfer
// taken back by one Ctrl+Z. Each button is pressed by its name, so a button left unconnected fails
// here.

#include "core/encoding/sprite_file.h"
#include "core/files/tarvo_config.h"
#include "core/import/conversion_size.h"
#include "core/import/colour_tables.h"
#include "core/import/import_geometry.h"
#include "core/import/picture_conversion.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/files/form_archivo.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/import/form_importar.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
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
    // Format_RGB32 holds no alpha, so the pixels are plain colours. The inks list is emptied first
    // because the caller's vector may hold an earlier picture.
    QImage image(kWorkingWidth, kWorkingHeight, QImage::Format_RGB32);
    inks.clear();
    for (int y = 0; y < kWorkingHeight; ++y)
        for (int x = 0; x < kWorkingWidth; ++x) {
            // The index grows by one each 3 columns and each 5 rows and wraps after the 8 inks. At
            // x = 5, y = 7 it is 5/3 + 7/5 = 1 + 1 = 2, which is ink 20.
            const int ink = kDrawnInks[(x / 3 + y / 5) % std::size(kDrawnInks)];
            // Inks are kept row by row, so the ink of pixel (x, y) is found again at y *
            // kWorkingWidth + x. Swapping the two loops would break the tests that index it so.
            inks.push_back(ink);
            image.setPixelColor(x, y, toQColor(firmwareColours(table)[std::size_t(ink)]));
        }
    return image;
}

// A picture drawn for mode 0, whose pixels are twice as wide as high: each column twice.
QImage twiceAsWide(const QImage& image)
{
    // The default scaling of QImage ignores the aspect ratio and blends nothing, so each column is
    // repeated exactly. Smooth scaling would mix neighbouring inks into colours that belong to no
    // pen.
    return image.scaled(image.width() * 2, image.height());
}

// A warm ramp with no CPC colour in it: every match and dither shows.
QImage warmGradient()
{
    // On a 70 x 40 picture the ramp runs from (60, 30, 20) at the top left to (198, 147, 56) at
    // the bottom right, so no channel reaches 255 and no two neighbours in a row are equal.
    QImage image(kWorkingWidth, kWorkingHeight, QImage::Format_RGB32);
    for (int y = 0; y < kWorkingHeight; ++y)
        for (int x = 0; x < kWorkingWidth; ++x)
            image.setPixelColor(x, y, QColor(60 + x * 2, 30 + y * 3, 20 + (x + y) / 3));
    return image;
}

// The import window opened by the sprite editor's "Importar. Beta".
struct Conversion : test::FrameInFolder
{
    // Set by the constructor and used by nearly every helper below. The struct only points at the
    // window and never deletes it.
    FormImportar* window = nullptr;

    // The base has already built the frame and the editor, so the window can be opened by the
    // editor's own button and then asked of the frame. A button left unconnected shows up here,
    // before the test proper begins.
    Conversion()
    {
        // The import window has a button of this same name, which setWorking() presses. The parent
        // given to child() tells the two apart.
        QTest::mouseClick(child(editor, "Command18"), Qt::LeftButton);
        window = frame.importWindow(false);
    }

    void click(const char* name) const
    {
        // The name is looked up under the import window only. Buttons of the editor or of the
        // chooser need a child() call of their own.
        QTest::mouseClick(child(window, QLatin1String(name)), Qt::LeftButton);
    }
    QComboBox* combo(const char* name) const
    {
        return child<QComboBox>(window, QLatin1String(name));
    }
    // Picks the entry whose caption is text, as the list does.
    void choose(const char* name, const QString& text) const
    {
        // The entry is found by its whole caption, case included, so a caption changed in the
        // window fails the test. The failed check leaves only this helper: the test is marked as
        // failed but goes on with the old choice. Choosing the entry that is already current
        // raises no change signal.
        QComboBox* c = combo(name);
        const int index = c->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        c->setCurrentIndex(index);
    }
    // "Establecer" on a picture: it becomes the source the conversion reads.
    void setWorking(const QImage& image) const
    {
        // The same file name serves every call, so a second call in one test overwrites the first
        // picture. The window then has to read the file again although the path in its field has
        // not changed.
        const QString path = dir.filePath(QStringLiteral("trabajo.png"));
        QVERIFY(image.save(path, "PNG"));
        child<QLineEdit>(window, "Text1")->setText(path);
        click("Command18");
        // Comparing one pixel off the edges shows that the picture was really loaded, not merely
        // that the button was pressed. Without it a failed load would surface later as a puzzling
        // conversion result.
        QCOMPARE(window->sourcePicture()->picture().pixelColor(5, 7).rgb(),
                 image.pixelColor(5, 7).rgb());
    }
    void setSize(int width, int height) const
    {
        // The two fields are a box to fit into, not the final size: the picture keeps its shape
        // inside it. Width is counted in sprite columns, which in mode 0 are twice as wide as
        // high.
        child<QLineEdit>(window, "ancho_imagen")->setText(QString::number(width));
        child<QLineEdit>(window, "Alto_imagen")->setText(QString::number(height));
    }
    void setWholeSize() const
    {
        // 70 x 40 is the whole working grid, the largest box these tests use.
        child<QLineEdit>(window, "ancho_imagen")->setText(QStringLiteral("70"));
        child<QLineEdit>(window, "Alto_imagen")->setText(QStringLiteral("40"));
    }
    // The picture is returned by value, so a copy kept as "before" stays as it was when the window
    // draws a new preview.
    QImage preview() const { return window->conversionPicture()->picture(); }
    QLineEdit* paletteFile() const { return child<QLineEdit>(window, "TextPaletaConversion"); }
    QCheckBox* lock(int pen) const
    {
        // Pens count from 0, and the number is part of the control's name: pen 3 is
        // "CheckFijar(3)".
        return child<QCheckBox>(window, QStringLiteral("CheckFijar(%1)").arg(pen));
    }
    // A palette file of inks, one per pen, in the test's folder.
    QString writePalette(const QString& name, const std::vector<int>& inks) const
    {
        // The fields are joined by commas on one line, the first being pen 0. The list is written
        // as given, without a check of its length, so a wrong count makes a bad file.
        QStringList fields;
        for (int ink : inks)
            fields << QString::number(ink);
        // The name may hold a subfolder, as "paletas/fria.pal" does, which must exist already. The
        // returned path uses forward slashes, so it needs QDir::toNativeSeparators before it is
        // compared with what the chooser put in the field.
        const QString path = dir.filePath(name);
        test::writeAll(path, fields.join(',').toLatin1() + "\r\n");
        return path;
    }
    // One press of the strength box's up or down arrow.
    void stepStrength(QStyle::SubControl arrow) const
    {
        // The arrows of a spin box are not widgets of their own, so they cannot be found by name.
        // The style is asked where it draws the arrow, and the click goes to the centre of that
        // rectangle, in the spin box's coordinates.
        auto* spin = child<QSpinBox>(window, "SpinIntensidad");
        // The option is filled by hand because QSpinBox keeps its own initStyleOption protected.
        // Both steps are marked as enabled so that the style treats either arrow as live.
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect at = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
        // A style that gives no rectangle for the arrow would send the click somewhere else, so it
        // is refused first.
        QVERIFY(at.isValid());
        QTest::mouseClick(spin, Qt::LeftButton, {}, at.center());
    }
    // Picks name in the test's folder in the open chooser and presses "Aceptar".
    void accept(const QString& name) const
    {
        // The chooser must be open already, through the browse button. The file need not exist:
        // one test accepts a name that was never written.
        test::acceptInChooser(frame.chooser(), dir.path(), name);
    }
    // This and pens() give references into the live model, which change with the next transfer or
    // undo. A test that needs the earlier state has to copy it into a CellArray or a PenTable of
    // its own.
    const CellArray& cells() const { return ws->model().sprite.cells(); }
    const PenTable& pens() const { return ws->model().pens; }
    void undoByKeyboard()
    {
        // Keyboard shortcuts and focus work only in an active window, so the key is held back
        // until the frame has become active.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        showChildWindow(window);
        // The focus goes to a button on purpose: a line edit would take Ctrl+Z as the undo of its
        // own text and the sprite would stay as it is.
        QWidget* focus = child(window, "CommandConvertir");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    }
};

// Inks for palette files: warm ones a warm picture takes, and cold ones it would not.
const std::vector<int> kFileInks = {0, 3, 6, 15, 24, 25, 26, 12, 13, 14, 9, 10, 11, 4, 5, 2};
// Position is the pen, as in kFileInks. The two lists share some inks, such as 0, 13 and 26, but
// differ enough for the warm ramp to give another preview.
const std::vector<int> kColdInks = {0, 1, 2, 10, 11, 19, 20, 21, 22, 23, 13, 26, 14, 5, 8, 17};

// What changes under a preview.
enum class Change
{
    Table,
    Distance,
    Dither,
    StrengthArrow,
    PaletteChoice,
    PaletteFile,
    Lock,
    // This one and Pens are made through the workspace, not through a control of the import
    // window, so they show that the window listens to the editor as well.
    Mode,
    Working,
    Pens,
};
// Every value of Change has to stand in this list, or the test that nothing converts before the
// first "Convertir" passes without trying it. A new change also needs its case in make() and its
// row in the data of the test that converts again.
constexpr Change kChanges[] = {Change::Table,         Change::Distance,      Change::Dither,
                               Change::StrengthArrow, Change::PaletteChoice, Change::PaletteFile,
                               Change::Lock,          Change::Mode,          Change::Working,
                               Change::Pens};

// The settings a change starts from, made before the conversion.
void prepare(Conversion& c, Change change)
{
    switch (change) {
    case Change::StrengthArrow:
        // Strength matters only while a dithering is chosen, and 50 leaves room to step down. The
        // arrow then moves it from 50 to 49.
        c.choose("ComboTramado", QStringLiteral("Floyd–Steinberg"));
        child<QSpinBox>(c.window, "SpinIntensidad")->setValue(50);
        break;
    case Change::PaletteFile:
        // The file choice and a good warm file come first, so the change itself is only the other
        // path typed into the field.
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        c.paletteFile()->setText(c.writePalette(QStringLiteral("calida.pal"), kFileInks));
        break;
    case Change::Lock:
        // Of four pens, one locked to a cold ink leaves the picture three of its own.
        c.ws->selectMode(1);
        // The pen locks are enabled only under the automatic palette, so without this choice the
        // later click on the lock would do nothing.
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        break;
    case Change::PaletteChoice:
    case Change::Pens:
        // Both changes need to start from the current pens: one moves away from them to the
        // automatic inks, and the other alters them, which shows only while they are the palette
        // in use.
        c.choose("ComboPaleta", QStringLiteral("Lápices actuales"));
        break;
    default:
        break;
    }
}

// The change itself, as a person makes it.
void make(Conversion& c, Change change)
{
    switch (change) {
    case Change::Table:
        c.choose("ComboTabla", QStringLiteral("Plus"));
        break;
    case Change::Distance:
        c.choose("ComboDistancia", QStringLiteral("RGB"));
        break;
    case Change::Dither:
        c.choose("ComboTramado", QStringLiteral("Floyd–Steinberg"));
        break;
    case Change::StrengthArrow: {
        auto* spin = child<QSpinBox>(c.window, "SpinIntensidad");
        const int was = spin->value();
        c.stepStrength(QStyle::SC_SpinBoxDown);
        // Checks that the click really hit the arrow. A miss would leave the strength alone and
        // look like a preview that failed to follow.
        QCOMPARE(spin->value(), was - 1);
        break;
    }
    case Change::PaletteChoice:
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        break;
    case Change::PaletteFile: {
        const QString cold = c.writePalette(QStringLiteral("fria.pal"), kColdInks);
        // Selecting everything makes the first typed letter replace the old path. The path is
        // typed and ended with Enter because Enter is the moment at which the window reads it.
        c.paletteFile()->selectAll();
        QTest::keyClicks(c.paletteFile(), cold);
        QTest::keyClick(c.paletteFile(), Qt::Key_Return);
        break;
    }
    case Change::Lock:
        // The pen is 0, which is in use in both modes. The lock holds the ink that the pens have
        // in the editor now, not the one the last preview chose.
        QTest::mouseClick(c.lock(0), Qt::LeftButton);
        QVERIFY(c.lock(0)->isChecked());
        break;
    case Change::Mode:
        // Mode 0 goes to 1 and mode 1 goes back to 0, so there is a change wherever it starts.
        // When the changes run one after another in a single window, the lock's preparation has
        // left mode 1 and this returns to 0.
        c.ws->selectMode(c.ws->model().sprite.mode() == 0 ? 1 : 0);
        break;
    case Change::Working:
        // Turned half round, the ramp has the same colours in other places, so the preview must
        // differ. Pixel (5, 7) goes from (70, 51, 24) to (188, 126, 52), which lets setWorking()
        // tell the new picture from the old one.
        c.setWorking(warmGradient().mirrored(true, true));
        break;
    case Change::Pens: {
        // Pen 15's sky blue becomes an orange the warm picture takes.
        PenTable pens = c.pens();
        // The arguments are the pen and then the ink. The change is made on a copy and handed over
        // as a whole table, so the workspace is told of it.
        pens.setInk(15, 15);
        c.ws->setPens(pens);
        break;
    }
    }
}

// The pen of pens whose ink is ink, -1 without one.
int penOfInk(const PenTable& pens, int ink)
{
    // Inks are compared as decimal text, since that is how the table gives them. If two pens hold
    // the same ink the lower one is returned. The mask pen lies outside the loop.
    for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
        if (pens.firmware(pen) == std::to_string(ink))
            return pen;
    return -1;
}

// What tarvo-convert import writes as a sprite file for picture with options; empty after
// failing the test.
QByteArray convertedByCommand(const QString& picture, const QStringList& options,
                              const QString& out)
{
    // The folder of the built programs comes from the environment, so the test has to be started
    // with it set.
    const QString bin = qEnvironmentVariable("TARVO_BIN");
    if (bin.isEmpty()) {
        // The check macros leave with a bare return, which a function with a result cannot use.
        // The failure is recorded by hand and an empty array returned, which the caller must test
        // for before comparing.
        QTest::qFail("TARVO_BIN names no folder of built programs", __FILE__, __LINE__);
        return {};
    }
    QProcess command;
    command.start(bin + QStringLiteral("/tarvo-convert"),
                  QStringList{QStringLiteral("import"), picture} + options +
                      QStringList{QStringLiteral("-o"), out});
    // The wait also ends in failure when the program could not be started or ran past the default
    // 30 seconds. The program's own error text becomes the failure message.
    if (!command.waitForFinished() || command.exitCode() != 0) {
        QTest::qFail(command.readAllStandardError().constData(), __FILE__, __LINE__);
        return {};
    }
    QFile file(out);
    // An output file that cannot be opened gives an empty array as well, without a message of its
    // own. The caller's check for an empty result turns it into a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test builds its own Conversion, so no test depends on the settings, pens or files of
// another. A slot whose name ends in _data fills the rows with which Qt Test runs the slot of the
// same name.
class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void theGroupHoldsItsChoicesWithSpanishCaptions()
    {
        Conversion c;
        auto* group = child<QGroupBox>(c.window, "FrConversion");
        QCOMPARE(group->title(), QStringLiteral("Conversión"));
        // The group's geometry is in the window's coordinates, so it can be held against the
        // window's rectangle directly.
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
        QCOMPARE(child<QPushButton>(c.window, "CommandPaletaConversion")->text(),
                 QStringLiteral("..."));
        QCOMPARE(child<QLabel>(c.window, "LabelFijar")->text(), QStringLiteral("Fijar lápices"));
        // Reached by Tab after the tabs, in the order of the work: the palette, the pens it
        // keeps, then the commands.
        QStringList expected{
            "ComboTabla",  "ComboDistancia",       "ComboTramado",           "SpinIntensidad",
            "ComboPaleta", "TextPaletaConversion", "CommandPaletaConversion"};
        // With the 7 controls before the locks, the 16 locks and the 3 after them, 26 names are
        // expected.
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen) {
            expected << QStringLiteral("CheckFijar(%1)").arg(pen);
            QCOMPARE(c.lock(pen)->text(), QString::number(pen));
        }
        expected << "CheckMascara"
                 << "CommandConvertir"
                 << "CommandTransferirConversion";
        QWidget* w = child(c.window, "SSTab1");
        QStringList reached;
        // The focus chain is a ring, so the walk is bounded at 80 steps and a missing control ends
        // in a failed comparison, not an endless loop.
        for (int i = 0; i < 80 && reached.size() < expected.size(); ++i) {
            w = w->nextInFocusChain();
            // The chain also passes through labels and the inner parts of controls. Only direct
            // children of the group that take Tab count, so the line edit inside the spin box is
            // not listed beside the spin box.
            if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == group)
                reached << w->objectName();
        }
        QCOMPARE(reached, expected);
        // The pen locks lie in one row inside the group, none over another control.
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen) {
            const QRect at = c.lock(pen)->geometry();
            QVERIFY(group->rect().contains(at));
            // A box narrower than its size hint would cut off the pen number. Four pixels of slack
            // are allowed.
            QVERIFY(at.width() >= c.lock(pen)->sizeHint().width() - 4);
            for (QWidget* other : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != c.lock(pen))
                    QVERIFY2(!other->geometry().intersects(at), qPrintable(other->objectName()));
        }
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
        // The column holds the table as an int because the rows carry plain types. The test casts
        // it back to ColourTable.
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
        // In mode 0 a picture of 140 x 40 has exactly the shape of 70 columns by 40 rows. Each
        // column then comes from two equal pixels and nothing has to be blended.
        c.setWorking(twiceAsWide(stripesIn(ColourTable(table), inks)));
        c.setWholeSize();
        c.choose("ComboTabla", caption);
        c.choose("ComboPaleta", palette);
        c.click("CommandConvertir");
        // The preview shows each pixel's own ink in the chosen table's colours.
        const FirmwareColours& colours = firmwareColours(ColourTable(table));
        // Taken once before the loops, so the 2800 comparisons read one and the same picture.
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
                // The pens are read after the transfer, because the automatic palette may have put
                // the inks on other pens. An ink that no pen holds gives -1 and fails on the next
                // line.
                const int pen = penOfInk(c.pens(), inks[std::size_t(y * kWorkingWidth + x)]);
                QVERIFY(pen >= 0);
                // cellIndex takes the row first and the column second, the reverse of pixelColor.
                // Mixing them up here would compare cells of different places.
                QCOMPARE(c.cells()[std::size_t(cellIndex(y, x))], c.pens().colour(pen));
            }
    }

    // Each setting, changed under a preview, makes it again at once: the picture and the
    // transfer then take exactly what a fresh "Convertir" gives.
    void aSettingChangedUnderAPreviewConvertsAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("table") << int(Change::Table);
        QTest::newRow("distance") << int(Change::Distance);
        QTest::newRow("dithering") << int(Change::Dither);
        QTest::newRow("strength by the arrow") << int(Change::StrengthArrow);
        QTest::newRow("palette choice") << int(Change::PaletteChoice);
        QTest::newRow("palette file, Enter") << int(Change::PaletteFile);
        QTest::newRow("pen lock") << int(Change::Lock);
        QTest::newRow("mode") << int(Change::Mode);
        QTest::newRow("working picture") << int(Change::Working);
        QTest::newRow("pens, current pens") << int(Change::Pens);
    }
    void aSettingChangedUnderAPreviewConvertsAgain()
    {
        QFETCH(int, change);
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        // The starting settings go in before the first conversion, so that the preview kept as
        // "before" differs from the next one by the change alone.
        prepare(c, Change(change));
        c.click("CommandConvertir");
        const QImage before = c.preview();
        // Messages are caught from here on, so one raised by the change or by either transfer
        // fails the test at its end.
        test::MessageCatcher messages;
        make(c, Change(change));
        const QImage followed = c.preview();
        // Without this check a window that ignores the change would pass, since the "Convertir"
        // below would have to be the one to notice it.
        QVERIFY(followed != before);
        c.click("CommandTransferirConversion");
        // A copy is needed: cells() refers to the live grid, which the second transfer writes
        // again.
        const CellArray transferred = c.cells();
        // Nothing is changed between the two conversions but the first transfer, which may have
        // set new pens. The result has to be the same even so.
        c.click("CommandConvertir");
        QCOMPARE(c.preview(), followed);
        c.click("CommandTransferirConversion");
        QCOMPARE(c.cells(), transferred);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void beforeTheFirstConversionASettingChangeConvertsNothing()
    {
        Conversion c;
        c.setWorking(warmGradient());
        const QImage blank = c.preview();
        test::MessageCatcher messages;
        // One window takes all the changes in turn, so the settings pile up and the later ones are
        // tried on a window that is no longer in its first state.
        for (Change change : kChanges) {
            prepare(c, change);
            make(c, change);
            QVERIFY2(c.preview() == blank, qPrintable(QString::number(int(change))));
        }
        // Neither a typed palette file nor a chosen one is read before then.
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        c.paletteFile()->selectAll();
        // This file is never written. Reading it would raise a message, so the silence at the end
        // shows that Enter alone does not read it before a first conversion.
        QTest::keyClicks(c.paletteFile(), c.dir.filePath(QStringLiteral("no.pal")));
        QTest::keyClick(c.paletteFile(), Qt::Key_Return);
        c.click("CommandPaletaConversion");
        c.accept(QStringLiteral("otra.pal"));
        QCOMPARE(c.paletteFile()->text(), QDir::toNativeSeparators(c.dir.filePath("otra.pal")));
        QCOMPARE(c.preview(), blank);
        // The conversion button has not been pressed, so there is still nothing to transfer after
        // all these changes.
        QVERIFY(!child(c.window, "CommandTransferirConversion")->isEnabled());
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void aPaletteFileTypedIsReadOnEnterAndABadOneIsToldOnce()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        c.paletteFile()->setText(c.writePalette(QStringLiteral("buena.pal"), kFileInks));
        c.click("CommandConvertir");
        const QImage before = c.preview();
        const QString bad = c.dir.filePath(QStringLiteral("mala.pal"));
        // Three inks are too few for the pens, so the file exists and can be opened but is refused
        // for its contents.
        test::writeAll(bad, "1,2,3\r\n");
        test::MessageCatcher messages;
        // Typed letter by letter: no half-written path is read.
        c.paletteFile()->selectAll();
        QTest::keyClicks(c.paletteFile(), bad);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        // Enter is the first moment at which the path is read, and it brings exactly one message.
        QTest::keyClick(c.paletteFile(), Qt::Key_Return);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QStringLiteral("mala.pal")),
                 qPrintable(messages.texts[0]));
        // A palette that cannot be read leaves the last good preview standing; it is not cleared.
        QCOMPARE(c.preview(), before);
        // The focus leaving and later changes meet the same file: told once is enough.
        c.frame.activateWindow();
        // Focus events reach the controls only in an active window. Without this wait the field
        // would never lose the focus and that path would go untested.
        QVERIFY(QTest::qWaitForWindowActive(&c.frame));
        showChildWindow(c.window);
        c.paletteFile()->setFocus();
        child(c.window, "CommandConvertir")->setFocus();
        // Each of these two changes asks for a new conversion and meets the bad file again. The
        // count has to stay at 1 and the preview as it was.
        c.choose("ComboTramado", QStringLiteral("Atkinson"));
        child<QSpinBox>(c.window, "SpinIntensidad")->setValue(60);
        QCOMPARE(messages.texts.size(), 1);
        QCOMPARE(c.preview(), before);
        // "Convertir" is asked for by a person: it tells again.
        c.click("CommandConvertir");
        // The count tells the two paths apart: a conversion that follows a setting keeps silent
        // about a problem already told, while the button tells it every time.
        QCOMPARE(messages.texts.size(), 2);
        // Another file is another problem.
        c.paletteFile()->selectAll();
        QTest::keyClicks(c.paletteFile(), c.dir.filePath(QStringLiteral("no.pal")));
        QTest::keyClick(c.paletteFile(), Qt::Key_Return);
        // The silence belongs to one problem, not to the field: another path is reported even
        // though the one before it was bad too.
        QCOMPARE(messages.texts.size(), 3);
        QVERIFY(messages.texts[2].contains(QStringLiteral("no.pal")));
        QCOMPARE(c.preview(), before);
        // A good file again shows its conversion, with no message.
        c.paletteFile()->selectAll();
        QTest::keyClicks(c.paletteFile(), c.dir.filePath(QStringLiteral("buena.pal")));
        QTest::keyClick(c.paletteFile(), Qt::Key_Return);
        QCOMPARE(messages.texts.size(), 3);
        // The file is the same good one as at the start, yet the preview differs from the first,
        // because Atkinson at strength 60 was chosen in between and could not be shown until now.
        QVERIFY(c.preview() != before);
    }

    void theBrowseButtonPutsTheChosenPaletteInTheField()
    {
        Conversion c;
        const QString folder = c.dir.filePath(QStringLiteral("paletas"));
        QVERIFY(QDir().mkpath(folder));
        WorkingFolders folders;
        // The palette folder is written to the configuration before the button is pressed, so that
        // the chooser has to open there and not in the folder of the test.
        folders[WorkingFolder::Paleta] = QDir::toNativeSeparators(folder).toStdString();
        QVERIFY(actualizar_rutas(configFileName(), folders).ok());
        const QString path = c.writePalette(QStringLiteral("paletas/calida.pal"), kFileInks);
        c.setWorking(warmGradient());
        c.setWholeSize();
        c.click("CommandConvertir");
        const QImage before = c.preview();
        test::MessageCatcher messages;

        // The chooser is driven step by step this first time, to check its tag, pattern and
        // folder. The second time the shared helper is enough.
        c.click("CommandPaletaConversion");
        FormArchivo* chooser = c.frame.chooser()->openChooser();
        QVERIFY2(chooser && chooser->isVisible(), "the button opens the chooser");
        QCOMPARE(chooser->tag(), QStringLiteral("CargaPaletaConversion"));
        QCOMPARE(chooser->pattern(), QStringLiteral("*.pal"));
        QCOMPARE(chooser->folder(), QDir::toNativeSeparators(folder));
        chooser->setFileName(QStringLiteral("calida.pal"));
        QTest::mouseClick(child(chooser, "Command1"), Qt::LeftButton);
        // Accepting closes the chooser, so none may be open before the field is read.
        QVERIFY(!c.frame.chooser()->openChooser());

        QCOMPARE(c.paletteFile()->text(), QDir::toNativeSeparators(path));
        // Nobody touched the palette list: accepting a file has to move it to the file choice by
        // itself, and that also enables the field.
        QCOMPARE(c.combo("ComboPaleta")->currentText(), QStringLiteral("Archivo de paleta…"));
        QVERIFY(c.paletteFile()->isEnabled());
        // The preview shown follows the file at once, and the transfer takes its inks.
        QVERIFY(c.preview() != before);
        c.click("CommandTransferirConversion");
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
            QCOMPARE(c.pens().firmware(pen), std::to_string(kFileInks[std::size_t(pen)]));
        // Chosen again with the file choice already taken, the preview follows too.
        const QString other = c.writePalette(QStringLiteral("paletas/fria.pal"), kColdInks);
        // The first file's preview is kept to compare with. This time the list stands on the file
        // choice already and does not change, so the new path alone has to bring the new preview.
        const QImage warm = c.preview();
        c.click("CommandPaletaConversion");
        c.accept(QStringLiteral("paletas/fria.pal"));
        QCOMPARE(c.paletteFile()->text(), QDir::toNativeSeparators(other));
        QVERIFY(c.preview() != warm);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void theLocksServeTheAutomaticInksOfTheModesPens()
    {
        Conversion c;
        // Gives the numbers of the enabled locks in rising order, read afresh at every call, so
        // whole states can be compared in one line.
        const auto enabled = [&c] {
            QList<int> pens;
            for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
                if (c.lock(pen)->isEnabled())
                    pens << pen;
            return pens;
        };
        QList<int> all;
        for (int pen = 0; pen < PenTable::kDrawingPens; ++pen)
            all << pen;
        QCOMPARE(enabled(), QList<int>{});
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        QCOMPARE(enabled(), all);
        c.ws->selectMode(1);
        // Mode 1 draws with four pens, so only the locks 0 to 3 mean anything there.
        QCOMPARE(enabled(), (QList<int>{0, 1, 2, 3}));
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        // A palette file decides every ink itself and leaves nothing for a lock to protect.
        QCOMPARE(enabled(), QList<int>{});
        c.ws->selectMode(0);
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        // Coming back to mode 0 has to enable the locks 4 to 15 again, not only the four that were
        // in use last.
        QCOMPARE(enabled(), all);
        // Each lock tells the ink it keeps, as the pens hold it now.
        PenTable pens = c.pens();
        pens.setInk(7, 21);
        c.ws->setPens(pens);
        // The space before the number keeps a longer number that merely ends in 21 from matching.
        QVERIFY2(c.lock(7)->toolTip().contains(QStringLiteral(" 21")),
                 qPrintable(c.lock(7)->toolTip()));
    }

    // A locked pen keeps the ink the editor gives it while the free pens take the inks
    // that suit the picture.
    void aLockedPenKeepsItsInkThroughAnAutomaticConversion_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("locked");
        QTest::newRow("mode 0, pen 0") << 0 << QList<int>{0};
        QTest::newRow("mode 0, pens 3 and 12") << 0 << QList<int>{3, 12};
        QTest::newRow("mode 1, pen 0") << 1 << QList<int>{0};
        QTest::newRow("mode 1, pen 3") << 1 << QList<int>{3};
    }
    void aLockedPenKeepsItsInkThroughAnAutomaticConversion()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, locked);
        Conversion c;
        c.ws->selectMode(mode);
        // Cold inks the warm picture would never choose, not the pens' first ones.
        PenTable start = c.pens();
        for (int pen : locked)
            start.setInk(pen, pen % 2 == 0 ? 13 : 11);
        // Even pens got ink 13 and odd ones 11, so the row with pens 3 and 12 starts from 11 and
        // 13. They are in place before any lock is set, because a lock keeps the ink found in the
        // editor.
        c.ws->setPens(start);
        c.setWorking(warmGradient());
        c.setWholeSize();
        c.choose("ComboPaleta", QStringLiteral("Automática"));
        // The number of pens the conversion may change in this mode. The ones from here up to
        // kCount have to stay as they were.
        const int count = mode == 0 ? PenTable::kDrawingPens : 4;

        // Free, the automatic choice gives every locked pen another ink.
        c.click("CommandConvertir");
        // This run without locks is the control. If the automatic choice kept these inks anyway,
        // the locked run below would prove nothing.
        c.click("CommandTransferirConversion");
        const PenTable free = c.pens();
        for (int pen : locked)
            QVERIFY2(free.firmware(pen) != start.firmware(pen), qPrintable(QString::number(pen)));
        // The first transfer replaced the pens, so the starting ones are put back. Otherwise the
        // locks would keep the inks chosen by the free run.
        c.ws->setPens(start);

        for (int pen : locked)
            QTest::mouseClick(c.lock(pen), Qt::LeftButton);
        for (int pen : locked)
            QVERIFY(c.lock(pen)->isChecked());
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        bool anotherChanged = false;
        for (int pen = 0; pen < PenTable::kCount; ++pen) {
            // Locked pens and pens the mode does not use are compared whole, not just by their ink
            // number.
            if (locked.contains(pen) || pen >= count)
                QCOMPARE(c.pens().pen(pen), start.pen(pen));
            else
                anotherChanged = anotherChanged || c.pens().firmware(pen) != start.firmware(pen);
        }
        // At least one free pen must have changed, or a conversion that leaves all the pens alone
        // would pass.
        QVERIFY(anotherChanged);
        // The grid shows what the preview showed.
        QCOMPARE(fromQColor(c.preview().pixelColor(10, 10)),
                 c.cells()[std::size_t(cellIndex(10, 10))]);
    }

    void ditheringAndItsStrengthChangeTheCells()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        // The return type is deduced without the reference, so each call gives a copy of the grid.
        // Returning the reference would make all the results the same live grid and equal to one
        // another.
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
        // The strength goes back to full before Bayer is tried. Left at 0, the pattern would have
        // nothing to show.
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

    // The window and tarvo-convert go through the same conversion: a photograph, dithered,
    // gives the same sprite file from the window's transfer and from the command.
    void theWindowAndTheCommandGiveTheSameSprite_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QStringList>("captions"); // table, distance, dither, palette
        QTest::addColumn<int>("strength");
        QTest::addColumn<QStringList>("options");
        // Fills one row with its columns in the declared order. The captions drive the window and
        // the options drive the command, and both have to describe the same settings.
        const auto row = [](const char* name, int mode, QSize box, QStringList captions,
                            int strength, QStringList options) {
            QTest::newRow(name) << mode << box << captions << strength << options;
        };
        // The table, the distance and the strength are not passed to the command, so the row also
        // checks that its defaults agree with TARVO, CIEDE2000 and 100.
        row("mode 0, Floyd-Steinberg, automatic inks", 0, {70, 40},
            {"TARVO", "CIEDE2000", "Floyd–Steinberg", "Automática"}, 100,
            {"--dither", "floyd-steinberg", "--palette", "auto"});
        // The box is 41 columns wide, an odd number, so that the fitted picture can need a column
        // added to make the width even.
        row("mode 1, Atkinson at 60, automatic inks, widened", 1, {41, 40},
            {"Plus", "OKLab", "Atkinson", "Automática"}, 60,
            {"--table", "plus", "--distance", "oklab", "--dither", "atkinson", "--strength",
             "60", "--palette", "auto"});
        // PALETTE stands for a path that is known only when the test has its folder. The test puts
        // the real one in its place.
        row("mode 0, Bayer 4x4, a palette file", 0, {50, 30},
            {"Medida en monitor", "RGB", "Bayer 4×4", "Archivo de paleta…"}, 80,
            {"--table", "measured", "--distance", "rgb", "--dither", "bayer4", "--strength",
             "80", "--palette", "PALETTE"});
        // No palette is named, so the command has to fall back on the same pens the editor starts
        // with.
        row("mode 1, Sierra Lite, the current pens", 1, {70, 40},
            {"Ideal", "CIEDE2000", "Sierra Lite", "Lápices actuales"}, 100,
            {"--table", "ideal", "--dither", "sierra-lite"});
    }
    void theWindowAndTheCommandGiveTheSameSprite()
    {
        QFETCH(int, mode);
        QFETCH(QSize, box);
        QFETCH(QStringList, captions);
        QFETCH(int, strength);
        QFETCH(QStringList, options);
        const QString picture = QStringLiteral(TARVO_FIXTURES_DIR "/import/landscape.png");
        const QImage image(picture);
        // Read here as well because the size given to the command is worked out from the picture's
        // own size below.
        QVERIFY(!image.isNull());

        Conversion c;
        c.ws->selectMode(mode);
        child<QLineEdit>(c.window, "Text1")->setText(picture);
        c.click("Command18");
        c.setSize(box.width(), box.height());
        c.choose("ComboTabla", captions[0]);
        c.choose("ComboDistancia", captions[1]);
        c.choose("ComboTramado", captions[2]);
        child<QSpinBox>(c.window, "SpinIntensidad")->setValue(strength);
        const QString palette = c.writePalette(QStringLiteral("paisaje.pal"), kFileInks);
        // The match is case-sensitive, so the option "--palette" itself stays whole. The rows
        // without the word are left as they are.
        options.replaceInStrings(QStringLiteral("PALETTE"), palette);
        // The path goes in before the file choice is made, so the field is not empty when that
        // choice takes effect.
        if (captions[3] == QStringLiteral("Archivo de paleta…"))
            c.paletteFile()->setText(palette);
        c.choose("ComboPaleta", captions[3]);
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        const auto byWindow = GuardaSprite(c.ws->model());
        QVERIFY(byWindow.ok());

        // The command is given the size the window fitted the picture to.
        const PixelSize drawn =
            fittedInside(image.width(), image.height(), mode, box.width(), box.height());
        // The sprite may be a column wider than the fitted picture, since the editor's widths are
        // even. The comparison is therefore with the whole width, not the drawn one.
        QCOMPARE(c.ws->model().sprite.size().width(),
                 conversionSize(drawn, mode, ConversionTarget::Grid)->whole.width);
        // The command gets the size before the widening and has to add the extra column itself, as
        // the window does.
        options << QStringLiteral("--mode") << QString::number(mode) << QStringLiteral("--width")
                << QString::number(drawn.width) << QStringLiteral("--height")
                << QString::number(drawn.height);
        const QByteArray byCommand =
            convertedByCommand(picture, options, c.path(QStringLiteral("paisaje.spt")));
        QVERIFY(!byCommand.isEmpty());
        // The files are compared byte for byte, so the size, mode, pens and cells have to agree
        // and not only the look.
        QCOMPARE(QByteArray::fromStdString(*byWindow.value), byCommand);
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
        // A single press has to bring back both cells and pens. Were they recorded as two steps,
        // one of the two comparisons below would fail.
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
        // With the current pens the transfer writes only cells. The pens have to be equal already
        // before the undo.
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
        // The pens from 4 up, the mask pen among them, are not drawn with in mode 1 and must come
        // out whole.
        for (int pen = 4; pen < PenTable::kCount; ++pen)
            QCOMPARE(c.pens().pen(pen), before.pen(pen));
        QSet<Colour> used;
        // A 70 x 40 picture in mode 1 fills the grid exactly, so every cell was written by the
        // transfer and can be checked.
        for (int y = 0; y < kWorkingHeight; ++y)
            for (int x = 0; x < kWorkingWidth; ++x)
                used.insert(c.cells()[std::size_t(cellIndex(y, x))]);
        // A grid of one colour would pass the check below without showing that the picture
        // arrived.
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
        // Read after the change of mode and before the transfer, so that only what the transfer
        // does is measured.
        const PenTable before = c.pens();
        c.click("CommandTransferirConversion");
        // A result made for 16 pens and sent as it is would give new inks to the pens from 4 up.
        // This loop and the one over the cells both catch that.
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
        // The mask drops the alpha byte, so only red, green and blue are compared.
        QCOMPARE(shown.pixelColor(5, 7).rgb() & 0xFFFFFF,
                 toQColor(c.cells()[std::size_t(cellIndex(7, 5))]).rgb() & 0xFFFFFF);
    }

    // The transfer fills the size fields' box as far as the picture's shape lets it, the
    // editor's size set to that, and one undo gives back the cells and the size before.
    void theTransferKeepsThePicturesShapeAndSetsTheEditorsSize_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("sprite");
        // A mode 0 pixel is twice as wide as high: a square picture is half as many
        // columns as rows.
        QTest::newRow("mode 0, square, whole grid")
            << 0 << QSize(100, 100) << QSize(70, 40) << QSize(20, 40);
        QTest::newRow("mode 1, square, whole grid")
            << 1 << QSize(100, 100) << QSize(70, 40) << QSize(40, 40);
        // The width is the limit here: 140 columns go into 70, so the 40 rows are halved to 20.
        QTest::newRow("mode 1, wide, whole grid")
            << 1 << QSize(140, 40) << QSize(70, 40) << QSize(70, 20);
        // The 16 rows are the limit, and 16 rows of a square picture are 8 columns at double
        // width.
        QTest::newRow("mode 0, 16 x 16 box") << 0 << QSize(64, 64) << QSize(16, 16) << QSize(8, 16);
        QTest::newRow("mode 1, 16 x 16 box, tall")
            << 1 << QSize(30, 60) << QSize(16, 16) << QSize(8, 16);
        // 7 columns are widened to 8, the editor's widths being even.
        QTest::newRow("mode 1, odd width") << 1 << QSize(7, 40) << QSize(70, 40) << QSize(8, 40);
    }
    void theTransferKeepsThePicturesShapeAndSetsTheEditorsSize()
    {
        QFETCH(int, mode);
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, sprite);
        Conversion c;
        c.ws->selectMode(mode);
        // A known size that none of the rows ends with, so the final check shows that the undo
        // really put it back.
        c.ws->applyPreset(16, 16);
        // Left half red, right half blue: the split shows the shape kept.
        QImage image(picture, QImage::Format_RGB32);
        // Sharp halves make a lost or shifted column visible. With a width of 7 the blue starts at
        // column 3, just as the check further down expects.
        image.fill(QColor(255, 0, 0));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                image.setPixelColor(x, y, QColor(0, 0, 255));
        c.setWorking(image);
        c.setSize(box.width(), box.height());
        const CellArray cellsBefore = c.cells();
        // A reference into the live sprite, read again after the transfer and after the undo. The
        // cells above are a copy because their old state is needed.
        const SpriteSize& size = c.ws->model().sprite.size();
        QCOMPARE(size.width(), 16);
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        QCOMPARE(QSize(size.width(), size.height()), sprite);
        // The width is kept as text too, which has to follow the number.
        QCOMPARE(size.widthText(), std::to_string(sprite.width()));
        // Only an odd picture that was widened has fewer drawn columns than the sprite: 7 of 8 in
        // the last row. In the other rows the two are equal.
        const int drawn = picture.width() % 2 == 1 && sprite.width() > picture.width()
                              ? picture.width()
                              : sprite.width();
        // The two reference colours come from opposite corners of the drawn part. The added column
        // is left out, or the last row would take its colour for the blue half.
        const Colour left = c.cells()[std::size_t(cellIndex(0, 0))];
        const Colour right = c.cells()[std::size_t(cellIndex(sprite.height() - 1, drawn - 1))];
        QVERIFY(left != right);
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < drawn; ++x)
                QCOMPARE(c.cells()[std::size_t(cellIndex(y, x))], x < drawn / 2 ? left : right);
        // The columns added to an odd width are pen 0.
        for (int x = drawn; x < sprite.width(); ++x)
            QCOMPARE(c.cells()[std::size_t(cellIndex(0, x))], c.pens().colour(0));
        c.undoByKeyboard();
        QCOMPARE(c.cells(), cellsBefore);
        QCOMPARE(QSize(size.width(), size.height()), QSize(16, 16));
    }

    // The fields changed after "Convertir" make the transfer convert again for them.
    void aBoxChangedAfterTheConversionIsTheOneTransferred()
    {
        Conversion c;
        c.setWorking(warmGradient());
        c.setWholeSize();
        // This conversion is made for 70 x 40 and is out of date as soon as the fields change. The
        // button is not pressed again, so the transfer has to notice it.
        c.click("CommandConvertir");
        c.setSize(8, 16);
        c.click("CommandTransferirConversion");
        const SpriteSize& size = c.ws->model().sprite.size();
        // 70 x 40 square pixels, 8 columns of mode 0: 8 x 9 at most, and the shape keeps 8.
        QCOMPARE(QSize(size.width(), size.height()), QSize(8, 9));
        QCOMPARE(fromQColor(c.preview().pixelColor(7, 8)), c.cells()[std::size_t(cellIndex(8, 7))]);
        // Column 8 is the first one past the sprite. Finding the window's background there shows
        // that the preview was drawn again at the smaller size.
        QCOMPARE(fromQColor(c.preview().pixelColor(8, 8)),
                 fromQColor(c.window->palette().color(QPalette::Window)));
    }

    // "Transparentes a máscara": transparent pixels take the mask pen, as --mask-alpha does,
    // and so do the columns that make an odd width even.
    void theMaskBoxGivesTransparentPixelsTheMaskPen()
    {
        Conversion c;
        c.ws->selectMode(1);
        // The format needs an alpha channel, as the transparent column is the whole point. PNG
        // keeps it on the way through the file.
        QImage image(7, 4, QImage::Format_ARGB32);
        image.fill(QColor(255, 255, 0));
        for (int y = 0; y < 4; ++y)
            image.setPixelColor(0, y, QColor(0, 0, 0, 0));
        c.setWorking(image);
        // The box is the picture's own size, so columns keep their numbers: 0 is transparent, 1 to
        // 6 are yellow, and 7 is the one added to reach 8.
        c.setSize(7, 4);
        auto* mask = child<QCheckBox>(c.window, "CheckMascara");
        QCOMPARE(mask->text(), QStringLiteral("Transparentes a máscara"));
        QVERIFY(!mask->isChecked());
        c.click("CommandConvertir");
        c.click("CommandTransferirConversion");
        const Colour maskPen = c.pens().colour(PenTable::kMaskPen);
        // With the box unticked a transparent pixel is matched like any other, and the added
        // column is pen 0. These are the values that the tick has to change.
        QVERIFY(c.cells()[std::size_t(cellIndex(0, 0))] != maskPen);
        QCOMPARE(c.cells()[std::size_t(cellIndex(0, 7))], c.pens().colour(0));
        QTest::mouseClick(mask, Qt::LeftButton);
        QVERIFY(mask->isChecked());
        // The preview follows the box, as every other setting.
        QCOMPARE(fromQColor(c.preview().pixelColor(0, 0)), maskPen);
        c.click("CommandTransferirConversion");
        for (int y = 0; y < 4; ++y) {
            QCOMPARE(c.cells()[std::size_t(cellIndex(y, 0))], maskPen);
            // An opaque pixel must not be caught by the mask, so column 3 is checked beside the
            // two that change.
            QVERIFY(c.cells()[std::size_t(cellIndex(y, 3))] != maskPen);
            QCOMPARE(c.cells()[std::size_t(cellIndex(y, 7))], maskPen);
        }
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
            // The inner block closes the file, which writes it out before the window reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QStringList fields;
            for (int ink : fileInks)
                fields << QString::number(ink);
            // There is no line end this time, unlike in writePalette(), so both forms of the file
            // are covered.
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
        // A good conversion comes first, so that there is a preview which the bad file could
        // spoil.
        c.click("CommandConvertir");
        const QString path = c.dir.filePath(QStringLiteral("mala.pal"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1,2,3");
        }
        c.choose("ComboTramado", QStringLiteral("Atkinson"));
        c.choose("ComboPaleta", QStringLiteral("Archivo de paleta…"));
        // Kept after the dithering was changed, as that change has already made the preview again.
        const QImage before = c.preview();
        child<QLineEdit>(c.window, "TextPaletaConversion")->setText(path);
        // Catching starts once the path is in place, so the count covers what the presses of
        // "Convertir" tell.
        test::MessageCatcher messages;
        c.click("CommandConvertir");
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QStringLiteral("mala.pal")),
                 qPrintable(messages.texts[0]));
        QCOMPARE(c.preview(), before);
        // Setting the text reads nothing by itself: with the press that follows, the count goes up
        // by exactly one. This path has no file, where the one before had a file with wrong
        // contents.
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
        // The button is disabled and a click would not reach the code behind it, so the method is
        // called directly. It has to refuse by itself, with one message and a false result.
        QVERIFY(!c.window->transferConversion());
        QCOMPARE(messages.texts.size(), 1);
        QCOMPARE(c.cells(), before);
        c.click("CommandConvertir");
        QVERIFY(child(c.window, "CommandTransferirConversion")->isEnabled());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestConversion)
#include "test_conversion.moc"
