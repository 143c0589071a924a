// The picture box: a flat border around its drawing area, and picture files encoded in
// memory and written through the atomic writer.

#include "core/files/atomic_writer.h"
#include "support/ui_test_support.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/picture_box.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace tarvo;

namespace {

using test::readAll;

QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

qint64 rgb(const QColor& c)
{
    return qint64(fromQColor(c));
}

} // namespace

class TestPictureBox : public QObject
{
    Q_OBJECT

private slots:
    void theDrawingAreaLiesInsideTheBorder_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QSize>("drawing");
        QTest::newRow("16 x 16 with a border") << QSize(16, 16) << true << QSize(14, 14);
        QTest::newRow("16 x 19 with a border") << QSize(16, 19) << true << QSize(14, 17);
        QTest::newRow("30 x 30 with a border") << QSize(30, 30) << true << QSize(28, 28);
        QTest::newRow("no border") << QSize(16, 16) << false << QSize(16, 16);
    }

    void theDrawingAreaLiesInsideTheBorder()
    {
        QFETCH(QSize, size);
        QFETCH(bool, border);
        QFETCH(QSize, drawing);
        PictureBox box;
        box.setFixedSize(size);
        if (border)
            box.setFlatBorder(Qt::black);
        box.clear(Qt::white);
        box.fillRect({0, 0, 1, 1}, Qt::red);
        QCOMPARE(box.drawingSize(), drawing);
        QCOMPARE(box.picture().size(), drawing);
        QCOMPARE(box.pixel(0, 0), rgb(Qt::red));
        QCOMPARE(box.pixel(drawing.width(), 0), qint64(-1));
        // On screen the drawing starts inside the border.
        const QImage shown = box.grab().toImage();
        const int inset = border ? 1 : 0;
        QCOMPARE(rgb(shown.pixelColor(inset, inset)), rgb(Qt::red));
        if (border)
            QCOMPARE(rgb(shown.pixelColor(0, 0)), rgb(Qt::black));
        // Saved: the drawing area alone, border left out.
        const QImage saved = decode(box.bmpBytes());
        QCOMPARE(saved.size(), drawing);
        QCOMPARE(rgb(saved.pixelColor(0, 0)), rgb(Qt::red));
        QCOMPARE(rgb(saved.pixelColor(1, 0)), rgb(Qt::white));
    }

    void aPartOfTheDrawingIsEncodedAlone()
    {
        PictureBox box;
        box.setFixedSize(30, 30);
        box.setFlatBorder(Qt::black);
        box.clear(Qt::white);
        box.fillRect({13, 13, 1, 1}, Qt::blue);
        const QByteArray bytes = box.bmpBytes({0, 0, 14, 14});
        QVERIFY(bytes.startsWith("BM"));
        const QImage part = decode(bytes);
        QCOMPARE(part.size(), QSize(14, 14));
        QCOMPARE(rgb(part.pixelColor(13, 13)), rgb(Qt::blue));
    }

    void saveBmpWritesBitmapDataWhateverTheName()
    {
        QTemporaryDir dir;
        PictureBox box;
        box.setFixedSize(16, 16);
        box.setFlatBorder(Qt::black);
        box.clear(Qt::green);
        const QString path = dir.filePath("subb000.gif");
        QVERIFY(box.saveBmp(path));
        QCOMPARE(readAll(path), box.bmpBytes());
        QVERIFY(readAll(path).startsWith("BM"));
    }

    void aFailedSaveKeepsTheOldFileAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bloq000.gif");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        PictureBox box;
        box.setFixedSize(30, 30);
        box.clear(Qt::red);
        QString error;
        {
            // The rename that would put the new file in place fails.
            const detail::ScopedWriteFault fault([](detail::WriteStage stage) {
                return stage == detail::WriteStage::Rename ? EIO : 0;
            });
            QVERIFY(!box.saveBmp(path, &error));
        }
        QVERIFY2(error.contains(path), qPrintable(error));
        QCOMPARE(readAll(path), QByteArray("old picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"bloq000.gif"});
    }
};

QTEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
