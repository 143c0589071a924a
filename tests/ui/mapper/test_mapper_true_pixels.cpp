// "Píxeles reales" in the mapper: the cells show each block drawn from its sub-blocks'
// bytes in the sprite editor's pens, as tarvo-convert png draws the screen; the choice is
// remembered in the user's settings.

#include "core/formats/file_formats.h"
#include "support/frame_in_folder.h"
#include "support/test_settings.h"
#include "support/ui_test_support.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/mapper/form_mapeador.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTest>

using namespace tarvo;

namespace {

// Sub-blocks of differing rows and columns; blocks of mixed and missing quarters.
void writeMap(const QDir& data)
{
    // The number is padded to three digits with zeros, which gives subb000.asm to subb002.asm.
    for (int s = 0; s < 3; ++s)
        test::writeAll(data.filePath(QStringLiteral("subb%1.asm").arg(s, 3, 10, QChar('0'))),
                       test::subBlockAsm(s));
    // No block has the same sub-block in all four quarters, and the three orders differ, so a
    // quarter drawn in the wrong place shows up in the comparison.
    test::writeAll(data.filePath("bloq000.asm"), "bloq000  db 0,1,2,0\r\n");
    test::writeAll(data.filePath("bloq001.asm"), "bloq001  db 2,2,1,0\r\n");
    test::writeAll(data.filePath("bloq002.asm"), "bloq002  db 1,0,0,2\r\n");
    // Block 9 has no file: its cells stay see-through in the picture.
    QByteArray screen = "mapa003  db ";
    // Cells 0 to 6 get 0, 1, 2, 0, 1, 2, 9, and every seventh cell after that is a 9 again. That
    // makes 6 empty cells of 45, in a different column on each row, and 39 drawn ones. Cell 0
    // takes no comma because the text before it already ends in "db ".
    for (int k = 0; k < 45; ++k)
        screen += QByteArray(k ? "," : "") + QByteArray::number(k % 7 == 6 ? 9 : k % 3);
    test::writeAll(data.filePath("map003.asm"), screen + "\r\n");
}

QImage grabbed(QWidget* w)
{
    // RGB32 gives each pixel an alpha of 0xFF, which is what the comparison with the converted
    // picture counts on.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The mapper's picture is checked against a second drawing of the same data: the test runs
// tarvo-convert on the same folder and the same inks and compares pixel by pixel. The other tests
// cover the check box itself, its remembered state and its place in the window. The state lives in
// the settings, so these are cleared before each test.
class TestMapperTruePixels : public QObject
{
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    // Qt Test calls this before every test function. Without it a box left on by one test would
    // break the "off by default" check of another.
    void init() { test::TestSettings::clear(); }

    void showsTheScreenAsTheConvertProgramDrawsIt()
    {
        test::FrameInFolder f;
        const QDir data(f.path(QStringLiteral("mapa/asm")));
        QVERIFY(QDir().mkpath(data.path()));
        writeMap(data);

        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        FormMapeador* mapper = f.frame.mapper(false);
        QVERIFY(mapper);
        // Screen 3 is the one writeMap fills, and the converter is given the same number below.
        QVERIFY(mapper->selectScreen(3));
        QCheckBox* box = test::child<QCheckBox>(mapper, "CheckPixelesReales");
        QVERIFY(box);
        QVERIFY2(!box->isChecked(), "off by default");
        // With the box off the cells stand 30 pixels apart. With it on, the grid has to measure 32
        // a cell, as the size comparison below demands.
        QCOMPARE(mapper->cellGrid()->cellRect(1).left() - mapper->cellGrid()->cellRect(0).left(),
                 30);
        box->click();

        // Pens changed once the window is open, and the palette file of the same inks.
        const std::array<int, 16> inks{3, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 1, 5};
        PenTable pens = f.ws->model().pens;
        for (int p = 0; p < 16; ++p)
            QVERIFY(pens.setInk(p, inks[std::size_t(p)]));
        f.ws->setPens(pens);
        const QString pal = f.path(QStringLiteral("pens.pal"));
        QVERIFY(kPaletteFile.save(pal.toStdString(), PaletteInks(inks)).ok());

        const QString png = f.path(QStringLiteral("screen.png"));
        QProcess convert;
        // TARVO_BIN must name the folder holding tarvo-convert. If the program cannot be started,
        // waitForFinished returns false and the test stops there instead of reading a missing
        // picture.
        convert.start(qEnvironmentVariable("TARVO_BIN") + QStringLiteral("/tarvo-convert"),
                      {QStringLiteral("png"), QStringLiteral("--screen"), QStringLiteral("3"),
                       QStringLiteral("--palette"), pal, QStringLiteral("--data"), data.path(),
                       QStringLiteral("-o"), png});
        QVERIFY(convert.waitForFinished(60000));
        QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
        // The format keeps alpha, as transparent pixels are how the converter marks cells without
        // a block.
        const QImage want = QImage(png).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(want.size(), QSize(9 * 32, 5 * 32));

        const QImage shown = grabbed(mapper->cellGrid());
        QCOMPARE(shown.size(), want.size());
        int drawn = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb w = want.pixel(x, y);
                if (qAlpha(w) != 255)
                    continue; // a cell without a block: the cell's own colour
                ++drawn;
                if (shown.pixel(x, y) != (w | 0xFF000000))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) shows %3, the picture %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)
                                         .arg(w, 8, 16)));
            }
        // The loop skips transparent pixels, so an empty picture would pass it unnoticed. 39 drawn
        // cells give 39 * 1024 = 39936 pixels, well over the 30720 asked for.
        QVERIFY2(drawn > 30 * 32 * 32, "the blocks are drawn");

        // Off again: the cells go back to the drawings' pitch.
        box->click();
        QCOMPARE(mapper->cellGrid()->cellRect(1).left() - mapper->cellGrid()->cellRect(0).left(),
                 30);
    }

    // The first frame is gone before the second is made, because of the inner block. The box can
    // then be on only through what was stored, not through a window still open.
    void theChoiceIsRemembered()
    {
        {
            test::FrameInFolder f;
            f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
            QCheckBox* box = test::child<QCheckBox>(f.frame.mapper(false), "CheckPixelesReales");
            QVERIFY(box && !box->isChecked());
            box->click();
        }
        test::FrameInFolder f;
        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        QVERIFY(test::child<QCheckBox>(f.frame.mapper(false), "CheckPixelesReales")->isChecked());
    }

    // A box laid over another control would hide it or take its clicks.
    void theBoxCoversNoOtherControl()
    {
        test::FrameInFolder f;
        f.frame.findChild<QAction*>("Mapeador(2)")->trigger();
        QCheckBox* box = test::child<QCheckBox>(f.frame.mapper(false), "CheckPixelesReales");
        QVERIFY(box);
        // Direct children only: their geometry is in the same parent's coordinates as the box's,
        // while that of deeper widgets is not and could not be compared. isVisibleTo leaves out
        // controls hidden on purpose, which may share the place.
        for (QWidget* other : box->parentWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (other != box && other->isVisibleTo(box->parentWidget()))
                QVERIFY2(!other->geometry().intersects(box->geometry()),
                         qPrintable(other->objectName()));
    }
};

QTEST_MAIN(TestMapperTruePixels)
#include "test_mapper_true_pixels.moc"
