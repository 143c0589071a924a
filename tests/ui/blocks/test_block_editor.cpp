// The block editor as a user drives it: the strip of sub-block slots, storing sprites into
// it, the four quarters, the block picture, the transfer and its question, the collected
// files, the folders it works in, and writes that fail.

#include "core/blocks/block_record.h"
#include "core/blocks/map_names.h"
#include "core/files/tarvo_config.h"
#include "files/double_click.h"
#include "files/tab_chain.h"
#include "support/ui_test_support.h"
#include "ui/blocks/form_bloques.h"
#include "ui/blocks/map_picture.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/documents/map_workspace.h"
#include "ui/documents/workspace.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::MessageCatcher;

namespace {

using test::readAll;
using test::readPicture;
using test::writeAll;

// The two fixtures belong together: kSprite is the file that CargaSpriteSub loads, 8 wide and 16
// high, and kSpriteData is the assembler text a store of it must produce. Tests compare that text
// byte for byte, so a change of line ends in either file fails them.
const QString kSprite = QStringLiteral(TARVO_FIXTURES_DIR "/blocks/sub-block-8x16/sprite.spt");
const QString kSpriteData = QStringLiteral(TARVO_FIXTURES_DIR "/blocks/sub-block-8x16/subb.asm");

// A slot-sized picture: colour on top, below (rows 14 and on) another, so that what
// covers what shows.
void writePicture(const QString& path, const QColor& top, const QColor& bottom = {},
                  QSize size = {14, 17})
{
    // The whole image takes the lower colour first, then the top 14 rows are painted over it.
    // Without a bottom colour the default QColor is invalid and top fills everything. At the usual
    // 14 x 17 size the lower colour is left in rows 14 to 16.
    QImage image(size, QImage::Format_RGB32);
    image.fill(bottom.isValid() ? bottom : top);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted on when it is saved.
    QPainter(&image).fillRect(0, 0, size.width(), 14, top);
    // The format is named because callers pass paths ending in ".gif", and without it Qt would
    // choose the format from the suffix. A failed QVERIFY here leaves just this helper; the
    // calling test records the failure but runs on.
    QVERIFY(image.save(path, "BMP"));
}

qint64 rgb(const QColor& c)
{
    return qint64(fromQColor(c));
}

// A point outside the image gives -1, so pixelColor is not asked for a pixel that does not exist.
qint64 pixelOf(const QImage& image, int x, int y)
{
    return image.valid(x, y) ? rgb(image.pixelColor(x, y)) : -1;
}

// Everything in a folder but the dot entries.
QStringList entries(const QString& folder)
{
    // Sorting by name lets callers compare the result with a written-out list. Hidden entries
    // count, so a leftover dot file would show up. A folder that does not exist also gives an
    // empty list, the same as an empty one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The block editor in an MDI area, with "tarvo.cfg" and every file in the test's folder.
// Folder values are relative to that folder; empty ones mean our own folders.
struct Editor
{
    // Declared first and so destroyed last: the folder callback in maps reads it, and the other
    // members may still be at work while they are torn down.
    QTemporaryDir dir;
    Workspace ws;
    // The callback captures this and asks for the folder's path at each call, so an Editor has to
    // stay where it was built.
    MapWorkspace maps{[this] { return dir.path().toStdString(); }};
    QMdiArea area;
    // A QPointer turns null by itself if the window is destroyed some other way, for example by
    // its MDI parent.
    QPointer<FormBloques> form;
    // What the sprite editor's preview gives the next load for a sub-block.
    QImage preview;

    // Builds a shown window that is not yet loaded. Tests first put their pictures into the
    // folders and then call load(), since load() is what reads the configuration and the strip's
    // files.
    explicit Editor(const QString& images = QStringLiteral("gif/"),
                    const QString& assembler = QStringLiteral("asm/"))
    {
        // Both folders are made whatever the arguments are, so a prefix such as "gif/img" finds
        // its parent folder in place. The "mapa" folders used for empty values are not made here;
        // the code under test has to create them.
        QDir(dir.path()).mkpath(QStringLiteral("gif"));
        QDir(dir.path()).mkpath(QStringLiteral("asm"));
        WorkingFolders folders;
        folders[WorkingFolder::MapaGif] = value(images);
        folders[WorkingFolder::MapaAsm] = value(assembler);
        // The configuration must be on disk before load() is called, because the folders are read
        // at that moment.
        writeAll(path("tarvo.cfg"), QByteArray::fromStdString(configText(folders)));
        // Much larger than the 14 x 14 thumbnail, so that tests can tell a cut from the top left
        // corner apart from a picture scaled down to fit.
        preview = QImage(280, 80, QImage::Format_RGB32);
        preview.fill(QColor(200, 10, 10));
        ws.start();
        area.resize(900, 600);
        area.show();
        form = new FormBloques(&ws, &maps);
        // The lambda hands out the preview as it is when it is called, so a test may repaint
        // e.preview after construction and the next sprite load sees the change.
        form->setPreviewSource([this] { return preview; });
        addChildWindow(&area, form, ChildBorder::FixedTool);
        showChildWindow(form);
    }
    // The window goes before the members it was given pointers to. The destructor body runs ahead
    // of member destruction, so ws, maps and area are still alive here; if the window is already
    // gone, the pointer is null and delete does nothing.
    ~Editor() { delete form; }

    std::string value(const QString& v) const
    {
        // Plain joining, with no cleaning of the path: "gif/" stays a folder with its slash and
        // "gif/img" stays a file name prefix. An empty value is passed on empty, since that is the
        // case that selects the program's own folders.
        return v.isEmpty() ? std::string() : (dir.path() + QLatin1Char('/') + v).toStdString();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString gif(const QString& name) const { return path(QStringLiteral("gif/") + name); }
    QString asmFile(const QString& name) const { return path(QStringLiteral("asm/") + name); }

    // The window's load, after the test has put its files in place.
    void load() { form->load(); }

    QLineEdit* text(const QString& name) const { return child<QLineEdit>(form.data(), name); }
    QScrollBar* scroll(const char* name) const
    {
        return child<QScrollBar>(form.data(), QLatin1String(name));
    }
    // The point (5, 5) lies inside the border in every picture box, the smallest being 16 x 16.
    void clickSlot(int k) { QTest::mouseClick(form->slot(k), Qt::LeftButton, {}, {5, 5}); }
    void storeInSlot(int k) { test::doubleClick(form->slot(k), {5, 5}); }
    void clickQuarter(int q) { QTest::mouseClick(form->quarter(q), Qt::LeftButton, {}, {5, 5}); }
    void transfer() { test::doubleClick(form->blockPicture(), {5, 5}); }
    void setFirst(int first) { scroll("VScroll1")->setValue(first); }
    // Fills quarter q from slot k.
    void fill(int q, int k)
    {
        // The order matters: the first click selects the slot, and the click on the quarter then
        // takes whatever slot is selected.
        clickSlot(k);
        clickQuarter(q);
    }
    // Slot pictures for sub-blocks 12..15 and the strip at 11, so that slots 1..4 hold them.
    void fillFourQuarters()
    {
        // The names are right for two-digit numbers alone, as "subb0%1" supplies one leading zero.
        // Each number gets its own shade of red, 120 for sub-block 12 up to 150 for 15.
        for (int n = 12; n <= 15; ++n)
            writePicture(gif(QStringLiteral("subb0%1.gif").arg(n)), QColor(n * 10, 0, 0));
        // The pictures are in place before the load. With the strip at 11, slot k stands for
        // sub-block 11 + k, so quarter q, filled from slot q + 1, gets 12 + q: quarters 0 to 3
        // hold 12, 13, 14 and 15.
        load();
        setFirst(11);
        for (int q = 0; q < 4; ++q)
            fill(q, q + 1);
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in "_data" supplies the rows for the
// one it is named after. Every test builds its own Editor, or a bare MapWorkspace in one case,
// over a new temporary folder, so no files or settings pass from one to the next.
class TestBlockEditor : public QObject
{
    Q_OBJECT

private slots:
    void everyControlByNameSizeAndCaption()
    {
        Editor e;
        e.load();
        FormBloques* f = e.form;
        QCOMPARE(f->windowTitle(), QStringLiteral("Bloques"));
        QCOMPARE(f->size(), QSize(256, 347));
        // Equal minimum and maximum sizes are how a widget is kept from being resized.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        auto* strip = child<QGroupBox>(f, "FrameSP");
        QCOMPARE(strip->title(), QStringLiteral(" Sprites "));
        // The strip in the right two thirds, the composition in the left third.
        QVERIFY(strip->geometry().left() >= 256 / 3 - 2);
        QVERIFY(strip->geometry().right() < 256);
        for (int q = 0; q < 4; ++q)
            QVERIFY(f->quarter(q)->geometry().right() < 256 / 3);
        QVERIFY(f->blockPicture()->geometry().right() < 256 / 3);

        // The size of the box and the size of what it draws are checked apart: a box is 2 larger
        // each way, one pixel of border on each side.
        struct Picture
        {
            QString name;
            QSize size;
            QSize drawing;
        };
        QList<Picture> pictures{{"PictureSp(0)", {16, 16}, {14, 14}},
                                {"PictureActual", {16, 16}, {14, 14}},
                                {"PictureBloque(0)", {30, 30}, {28, 28}}};
        // Slots 1 to 6 draw 17 rows while slot 0 draws 14. Stored pictures take the height of
        // their slot, so these sizes also decide what is written to disk.
        for (int k = 1; k < 7; ++k)
            pictures.append({QStringLiteral("PictureSp(%1)").arg(k), {16, 19}, {14, 17}});
        for (int q = 0; q < 4; ++q)
            pictures.append({QStringLiteral("PictureSub(%1)").arg(q), {16, 16}, {14, 14}});
        for (const Picture& p : pictures) {
            auto* box = child<MapPicture>(f, p.name);
            QVERIFY2(box, qPrintable(p.name));
            QCOMPARE(box->size(), p.size);
            QCOMPARE(box->drawingSize(), p.drawing);
            QCOMPARE(box->picture().size(), p.drawing);
        }
        // The quarters make a square: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
        const QPoint tl = f->quarter(0)->pos();
        // The step of 16 is the full outer size of a quarter, so the four boxes touch without a
        // gap or an overlap.
        QCOMPARE(f->quarter(1)->pos(), tl + QPoint(16, 0));
        QCOMPARE(f->quarter(2)->pos(), tl + QPoint(0, 16));
        QCOMPARE(f->quarter(3)->pos(), tl + QPoint(16, 16));
        QVERIFY(f->blockPicture()->y() > f->quarter(2)->geometry().bottom());
        // The slots top to bottom.
        for (int k = 1; k < 7; ++k)
            QVERIFY(f->slot(k)->y() > f->slot(k - 1)->geometry().bottom());

        // The hidden fields are checked as well, because other tests read the window's state
        // through them. A visible field counts as visible only when its parents are shown, which
        // the Editor constructor sees to.
        struct Field
        {
            const char* name;
            const char* text;
            bool shown;
        };
        const Field fields[] = {
            {"TextIndiceContador", "0", false}, {"TextSeleccion", "Text1", false},
            {"TextBloque", "0", true},          {"TextNSub(0)", "", false},
            {"TextNSub(3)", "", false},         {"TextNumeroSub(0)", "0", true},
            {"TextNumeroSub(6)", "6", true},
        };
        for (const Field& field : fields) {
            QLineEdit* t = e.text(QLatin1String(field.name));
            QVERIFY2(t, field.name);
            QCOMPARE(t->text(), QLatin1String(field.text));
            QCOMPARE(t->isVisible(), field.shown);
        }
        // The end value of 255 applies to the strip's first number too, so the strip can run past
        // it: at 255 its last slot stands for 261.
        for (const char* name : {"VScroll1", "HScroll1"}) {
            QScrollBar* s = e.scroll(name);
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 255);
            QCOMPARE(s->value(), 0);
        }
        QCOMPARE(e.scroll("VScroll1")->orientation(), Qt::Vertical);
        QCOMPARE(e.scroll("HScroll1")->orientation(), Qt::Horizontal);

        QCOMPARE(child<QPushButton>(f, "Command7")->text(),
                 QStringLiteral("Generar Subbloques ASM"));
        QCOMPARE(child<QPushButton>(f, "Command6")->text(),
                 QStringLiteral("Generar Fichero Bloques para ASM"));
        QVERIFY(child<QToolButton>(f, "Command3")->icon().isNull() == false);
        QVERIFY(child<QToolButton>(f, "Command4"));
        auto* beta = child<QLabel>(f, "Label1");
        QCOMPARE(beta->text(), QStringLiteral("Atención: Versión BETA 6"));
        QVERIFY(beta->font().bold());
        QVERIFY(beta->autoFillBackground());
        // This label is looked up by its text among all the labels, so the test does not depend on
        // its object name.
        bool spriteLabel = false;
        for (QLabel* l : f->findChildren<QLabel*>())
            spriteLabel |= l->text() == QLatin1String("Sprite:");
        QVERIFY(spriteLabel);
    }

    void theOpenButtonAsksForASpriteAndTheSaveButtonDoesNothing()
    {
        Editor e;
        e.load();
        // The save button is clicked first, so the count of zero belongs to it alone. The open
        // button then sends one request, whose first argument is the name of the form's method
        // that takes the chosen sprite.
        QSignalSpy requests(e.form.data(), &FormBloques::fileRequested);
        QTest::mouseClick(child(e.form.data(), "Command4"), Qt::LeftButton);
        QCOMPARE(requests.count(), 0);
        QTest::mouseClick(child(e.form.data(), "Command3"), Qt::LeftButton);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("CargaSpriteSub"));
    }

    void everyControlAPersonActsOnIsNamedAndInTabOrder()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.area));
        e.load();
        // The list does two jobs: each name must exist and have an accessible name, and the whole
        // list must equal the tab chain from Command3. A new control that can take the focus
        // therefore has to be added here at its place in the order.
        const QStringList acted{
            "Command3",         "Command4",      "VScroll1",         "PictureSp(0)",
            "TextNumeroSub(0)", "PictureSp(1)",  "TextNumeroSub(1)", "PictureSp(2)",
            "TextNumeroSub(2)", "PictureSp(3)",  "TextNumeroSub(3)", "PictureSp(4)",
            "TextNumeroSub(4)", "PictureSp(5)",  "TextNumeroSub(5)", "PictureSp(6)",
            "TextNumeroSub(6)", "PictureSub(0)", "PictureSub(1)",    "PictureSub(2)",
            "PictureSub(3)",    "TextBloque",    "HScroll1",         "PictureBloque(0)",
            "ComboSintaxis",    "Command7",      "Command6",         "CheckPixelesReales"};
        for (const QString& name : acted) {
            QWidget* w = child(e.form.data(), name);
            QVERIFY2(w && !w->accessibleName().isEmpty(), qPrintable(name));
        }
        QCOMPARE(test::tabChain(child(e.form.data(), "Command3")), acted);
        // The slots tell screen readers the number they show.
        e.setFirst(40);
        QCOMPARE(e.form->slot(2)->accessibleName(), QStringLiteral("Subbloque 42"));
    }

    void theWindowShowsTheFoldersItWorksIn_data()
    {
        QTest::addColumn<QString>("images");
        QTest::addColumn<QString>("assembler");
        QTest::addColumn<QString>("imagesShown");
        QTest::addColumn<QString>("assemblerShown");
        QTest::addColumn<QString>("pictureWritten");
        QTest::addColumn<QString>("dataWritten");
        // A value that is set is a plain prefix; empty values are our folders beside
        // "tarvo.cfg".
        QTest::newRow("folders") << "gif/"
                                 << "asm/"
                                 << "gif/"
                                 << "asm/"
                                 << "gif/subb000.gif"
                                 << "asm/subb000.asm";
        // These values have no closing slash, so the file name is joined straight on: "gif/img"
        // and "subb000.gif" give "gif/imgsubb000.gif" inside "gif".
        QTest::newRow("prefixes") << "gif/img"
                                  << "asm/dat"
                                  << "gif/img"
                                  << "asm/dat"
                                  << "gif/imgsubb000.gif"
                                  << "asm/datsubb000.asm";
        QTest::newRow("empty values") << ""
                                      << ""
                                      << "mapa/gif/"
                                      << "mapa/asm/"
                                      << "mapa/gif/subb000.gif"
                                      << "mapa/asm/subb000.asm";
    }

    void theWindowShowsTheFoldersItWorksIn()
    {
        QFETCH(QString, images);
        QFETCH(QString, assembler);
        QFETCH(QString, imagesShown);
        QFETCH(QString, assemblerShown);
        QFETCH(QString, pictureWritten);
        QFETCH(QString, dataWritten);
        Editor e(images, assembler);
        MessageCatcher messages;
        e.load();
        const QString tip = e.form->toolTip();
        // The tooltip must hold the full path, with the temporary folder in front, and not just
        // the value's last part.
        QVERIFY2(tip.contains(e.path(imagesShown)), qPrintable(tip));
        QVERIFY2(tip.contains(e.path(assemblerShown)), qPrintable(tip));
        e.form->CargaSpriteSub(kSprite);
        e.storeInSlot(0);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        // A BMP file begins with the letters "BM", so this checks that the content is BMP although
        // the name ends in ".gif".
        QVERIFY(readAll(e.path(pictureWritten)).startsWith("BM"));
        QCOMPARE(readAll(e.path(dataWritten)), readAll(kSpriteData));
    }

    void theFoldersAreReadAtLoad()
    {
        Editor e(QStringLiteral("gif/a"), QStringLiteral("asm/a"));
        e.load();
        QVERIFY(e.form->toolTip().contains(e.path("gif/a")));
        // The file changed while the window lives: only the next load reads it.
        WorkingFolders folders;
        folders[WorkingFolder::MapaGif] = e.value(QStringLiteral("gif/b"));
        writeAll(e.path("tarvo.cfg"), QByteArray::fromStdString(configText(folders)));
        // No sprite was loaded, yet the store still writes a picture. The old prefix "gif/a" must
        // be used, giving "gif/asubb000.gif", although the file on disk already names "gif/b".
        e.storeInSlot(0);
        QVERIFY(QFile::exists(e.path("gif/asubb000.gif")));
        e.load();
        QVERIFY(e.form->toolTip().contains(e.path("gif/b")));
    }

    void theStripShowsFirstToFirstPlusSix_data()
    {
        QTest::addColumn<int>("first");
        QTest::newRow("start") << 0;
        QTest::newRow("middle") << 100;
        // At 250 the seven slots run from 250 to 256, so the last one already stands for a number
        // that cannot be stored. At 255 they run up to 261.
        QTest::newRow("last first number") << 250;
        QTest::newRow("scroll bar's end") << 255;
    }

    void theStripShowsFirstToFirstPlusSix()
    {
        QFETCH(int, first);
        Editor e;
        // The number is padded to three digits, so first 0 gives "subb003.gif". For first 255 the
        // file is "subb258.gif": a number above 255 can still be shown, although it cannot be
        // stored.
        writePicture(e.gif(QStringLiteral("subb%1.gif").arg(first + 3, 3, 10, QLatin1Char('0'))),
                     Qt::blue);
        e.load();
        e.setFirst(first);
        // The hidden field and the strip object both hold the first number, and they must agree
        // after a scroll.
        QCOMPARE(e.text("TextIndiceContador")->text(), QString::number(first));
        QCOMPARE(e.form->strip().first(), first);
        for (int k = 0; k < 7; ++k)
            QCOMPARE(e.text(QStringLiteral("TextNumeroSub(%1)").arg(k))->text(),
                     QString::number(first + k));
        // Slot 3 shows sub-block first + 3, and only slot 3 does.
        for (int k = 0; k < 7; ++k)
            QCOMPARE(e.form->slot(k)->pixel(5, 5) == rgb(Qt::blue), k == 3);
    }

    void storingASubBlockInASlot_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("number");
        // The height expected follows the slot, not the number: 14 rows for slot 0 and 17 for the
        // others.
        QTest::addColumn<int>("height");
        QTest::newRow("slot 0") << 0 << 0 << 0 << 14;
        QTest::newRow("slot 3") << 0 << 3 << 3 << 17;
        // With the strip at 250, slot 5 stands for 250 + 5 = 255, the highest number a store
        // accepts.
        QTest::newRow("255, the last collected") << 250 << 5 << 255 << 17;
    }

    void storingASubBlockInASlot()
    {
        QFETCH(int, first);
        QFETCH(int, slot);
        QFETCH(int, number);
        QFETCH(int, height);
        Editor e;
        MessageCatcher messages;
        // The preview: its top left 14 x 14 becomes the thumbnail, nothing right or below.
        QPainter(&e.preview).fillRect(0, 0, 14, 14, QColor(0, 90, 200));
        e.load();
        e.setFirst(first);
        // The thumbnail is taken from the preview during this call, so the preview has to be
        // painted before it.
        e.form->CargaSpriteSub(kSprite);
        // The slot's number field typed over: the double click stores under first + k.
        e.text(QStringLiteral("TextNumeroSub(%1)").arg(slot))->setText(QStringLiteral("77"));
        e.storeInSlot(slot);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        const QString name = QString::fromStdString(fileNumber(number));
        QCOMPARE(readAll(e.asmFile("subb" + name + ".asm")), readAll(kSpriteData));
        // A file under 77 would mean that the typed text, and not the slot's position, had chosen
        // the number.
        QVERIFY(!QFile::exists(e.asmFile("subb077.asm")));
        const QByteArray bytes = readAll(e.gif("subb" + name + ".gif"));
        QVERIFY(bytes.startsWith("BM"));
        const QImage saved = readPicture(e.gif("subb" + name + ".gif"));
        QCOMPARE(saved.size(), QSize(14, height));
        // The thumbnail covers 14 rows. In a 17-row slot the remaining three must be saved in the
        // slot's background colour, and not left over from an earlier picture.
        const qint64 background = rgb(e.form->slot(slot)->background());
        QCOMPARE(pixelOf(saved, 0, 0), rgb(QColor(0, 90, 200)));
        // Pixel (13, 13) is the thumbnail's last one, so together with (0, 0) it shows that the
        // full 14 x 14 part was copied at its own size.
        QCOMPARE(pixelOf(saved, 13, 13), rgb(QColor(0, 90, 200)));
        if (height > 14)
            QCOMPARE(pixelOf(saved, 0, 14), background);
        // The slot shows it; the number is the slot's own again.
        QCOMPARE(e.form->slot(slot)->pixel(13, 13), rgb(QColor(0, 90, 200)));
        QCOMPARE(e.text(QStringLiteral("TextNumeroSub(%1)").arg(slot))->text(),
                 QString::number(number));
    }

    void aSubBlockAbove255IsRefusedAndNothingWritten()
    {
        Editor e;
        MessageCatcher messages;
        e.load();
        // Slot 6 now stands for 250 + 6 = 256, one past the highest number that can be stored.
        e.setFirst(250);
        e.form->CargaSpriteSub(kSprite);
        // Kept to compare after the refusal: the slot must not show a sprite that was not saved.
        const QImage before = e.form->slot(6)->picture();
        e.storeInSlot(6);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY2(messages.texts[0].contains(QLatin1String("256")), qPrintable(messages.texts[0]));
        QCOMPARE(entries(e.path("gif")), QStringList());
        QCOMPARE(entries(e.path("asm")), QStringList());
        QCOMPARE(e.form->slot(6)->picture(), before);
    }

    void theFocusShowsInTheBorderAndNeverOnTheDrawing()
    {
        Editor e;
        e.load();
        e.area.activateWindow();
        // A widget has the keyboard focus only while its window is active, so without this wait
        // the hasFocus check below could fail at random.
        QVERIFY(QTest::qWaitForWindowActive(&e.area));
        MapPicture* slot = e.form->slot(2);
        const QColor plain = slot->palette().color(QPalette::WindowText);
        const QColor focused = slot->palette().color(QPalette::Highlight);
        // With equal colours the border checks would pass whatever the slot drew, so the palette
        // is tested first.
        QVERIFY(plain != focused);
        // grab() renders the whole widget, so (0, 0) is the corner of its border, while
        // slot->pixel(0, 0) reads the first pixel of the drawing inside. The two are compared
        // apart.
        const auto border = [slot] { return QColor(slot->grab().toImage().pixel(0, 0)); };
        const qint64 drawing = slot->pixel(0, 0);
        QCOMPARE(border(), plain);
        slot->setFocus();
        QVERIFY(slot->hasFocus());
        QCOMPARE(border(), focused);
        QCOMPARE(slot->pixel(0, 0), drawing);
        e.form->slot(3)->setFocus();
        QCOMPARE(border(), plain);
        // The sprite in hand is shown, never picked.
        QCOMPARE(child<MapPicture>(e.form.data(), QStringLiteral("PictureActual"))->focusPolicy(),
                 Qt::NoFocus);
    }

    void aClickRenumbersAndSelectsTheSlot()
    {
        Editor e;
        e.load();
        e.setFirst(20);
        // Two fields are typed over but one slot is clicked. Slot 4 goes back to 20 + 4 = 24 and
        // field 5 keeps its "98", so a click renumbers its own slot and no other.
        e.text("TextNumeroSub(4)")->setText(QStringLiteral("99"));
        e.text("TextNumeroSub(5)")->setText(QStringLiteral("98"));
        e.clickSlot(4);
        QCOMPARE(e.text("TextNumeroSub(4)")->text(), QStringLiteral("24"));
        QCOMPARE(e.text("TextNumeroSub(5)")->text(), QStringLiteral("98"));
        QCOMPARE(e.text("TextSeleccion")->text(), QStringLiteral("4"));
        // The selection is a position in the strip from 0 to 6, not a sub-block number. That is
        // why it can stay at 2 when scrolling to 30 makes the slot stand for another sub-block.
        QCOMPARE(e.form->strip().selected(), std::optional<int>(4));
        // From the keyboard: Space picks the slot that has the focus.
        e.form->slot(2)->setFocus();
        QTest::keyClick(e.form->slot(2), Qt::Key_Space);
        QCOMPARE(e.text("TextSeleccion")->text(), QStringLiteral("2"));
        // Scrolling keeps the selection.
        e.setFirst(30);
        QCOMPARE(e.text("TextSeleccion")->text(), QStringLiteral("2"));
    }

    void aSlotWithoutItsPictureShowsBlankOrNothing_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::newRow("blank.gif in the folder") << true;
        QTest::newRow("no blank.gif") << false;
    }

    void aSlotWithoutItsPictureShowsBlankOrNothing()
    {
        QFETCH(bool, blank);
        Editor e;
        writePicture(e.gif("subb000.gif"), Qt::red);
        writePicture(e.gif("subb002.gif"), Qt::blue);
        if (blank)
            writePicture(e.gif("blank.gif"), Qt::green);
        e.load();
        QCOMPARE(e.form->slot(0)->pixel(5, 5), rgb(Qt::red));
        // Slot 0 now holds sub-block 1, which has no picture; slot 1 holds 2, which has.
        e.setFirst(1);
        const qint64 shown = e.form->slot(0)->pixel(5, 5);
        // The red picture of sub-block 0 must not linger in slot 0 after the scroll.
        QVERIFY(shown != rgb(Qt::red));
        QCOMPARE(shown, blank ? rgb(Qt::green) : rgb(e.form->slot(0)->background()));
        QCOMPARE(e.form->slot(1)->pixel(5, 5), rgb(Qt::blue));
        // An empty slot gives its quarter nothing: the block keeps what it showed.
        e.fill(0, 1);
        QCOMPARE(e.form->blockPicture()->pixel(5, 5), rgb(Qt::blue));
        e.fill(0, 0);
        QCOMPARE(e.form->blockPicture()->pixel(5, 5), blank ? rgb(Qt::green) : rgb(Qt::blue));
        // Quarter and block part ways here. Without "blank.gif" the quarter shows its bare
        // background while the block still shows blue from the earlier fill; with it, green is an
        // ordinary picture and reaches both.
        QCOMPARE(e.form->quarter(0)->pixel(5, 5),
                 blank ? rgb(Qt::green) : rgb(e.form->quarter(0)->background()));
    }

    void loadingASpriteForASubBlock()
    {
        Editor e;
        MessageCatcher messages;
        e.load();
        // One yellow pixel at the last place of the 14 x 14 cut. Scaling the 280 x 80 preview
        // down, or cutting it one pixel off, would lose it.
        QPainter(&e.preview).fillRect(13, 13, 1, 1, Qt::yellow);
        // The count is taken after load(), so the one extra step found later belongs to the sprite
        // alone.
        const int steps = e.ws.undoStack()->count();
        e.form->CargaSpriteSub(kSprite);
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(e.ws.model().spriteWidth(), 8);
        QCOMPARE(e.ws.model().spriteHeight(), 16);
        QCOMPARE(e.ws.undoStack()->count(), steps + 1);
        MapPicture* current = e.form->currentSprite();
        QCOMPARE(current->picture().size(), QSize(14, 14));
        QCOMPARE(current->pixel(0, 0), rgb(QColor(200, 10, 10)));
        QCOMPARE(current->pixel(13, 13), rgb(Qt::yellow));

        // A bad file is told and changes nothing: sprite, history or thumbnail.
        writeAll(e.path("bad.spt"), "nave\r\nno,numbers\r\n");
        // The preview turns black before the failing load. If the window asked for the preview in
        // spite of the error, the thumbnail would lose its yellow corner.
        e.preview.fill(Qt::black);
        e.form->CargaSpriteSub(e.path("bad.spt"));
        QCOMPARE(messages.texts, QStringList{"Archivo Incorrecto"});
        QCOMPARE(e.ws.undoStack()->count(), steps + 1);
        QCOMPARE(e.ws.model().spriteWidth(), 8);
        QCOMPARE(current->pixel(13, 13), rgb(Qt::yellow));
        // The load is one step of the sprite editor's history.
        e.ws.undoStack()->undo();
        // 70 is the sprite's width from before the load, so one undo takes the sprite all the way
        // back.
        QCOMPARE(e.ws.model().spriteWidth(), 70);
    }

    void theQuartersComposeTheBlockInTheirOrder()
    {
        Editor e;
        MessageCatcher messages(true);
        // Rows 14 to 16 of each picture are green. Any green in the finished block would therefore
        // show a quarter drawn too low or covered in the wrong order.
        for (int n = 12; n <= 15; ++n)
            writePicture(e.gif(QStringLiteral("subb0%1.gif").arg(n)), QColor(n * 10, 0, 0),
                         QColor(0, n * 10, 0));
        e.load();
        e.setFirst(11);
        // Filled last to first: each click repaints all four, 0 to 3.
        for (int q = 3; q >= 0; --q)
            e.fill(q, q + 1);
        // Each quarter keeps the number of its sub-block in a hidden field, and the transfer
        // writes those numbers.
        QCOMPARE(e.text("TextNSub(0)")->text(), QStringLiteral("12"));
        QCOMPARE(e.text("TextNSub(3)")->text(), QStringLiteral("15"));
        // The quarter shows the top 14 rows of its slot's picture.
        QCOMPARE(e.form->quarter(1)->pixel(13, 13), rgb(QColor(130, 0, 0)));
        e.scroll("HScroll1")->setValue(7);
        e.transfer();
        QCOMPARE(messages.texts.size(), 1);
        // The data goes column by column, not in the order of the quarters: top left, bottom left,
        // top right, bottom right. With quarters 0 to 3 holding 12, 13, 14 and 15 this gives
        // 12,14,13,15.
        QCOMPARE(readAll(e.asmFile("bloq007.asm")), QByteArray("bloq007  db 12,14,13,15\r\n"));
        QVERIFY(readAll(e.gif("bloq007.gif")).startsWith("BM"));
        const QImage block = readPicture(e.gif("bloq007.gif"));
        QCOMPARE(block.size(), QSize(28, 28));
        struct Spot
        {
            int x, y, sub;
        };
        // A quarter's rows below 14 are covered by the quarter painted after it.
        const Spot spots[] = {{0, 0, 12},  {13, 13, 12}, {14, 0, 13},  {27, 13, 13},
                              {0, 14, 14}, {13, 16, 14}, {14, 14, 15}, {27, 27, 15}};
        // The telling spot is (13, 16). It is row 16 of quarter 0's picture, which is green, but
        // also row 2 of quarter 2, painted later, so it must be the red of 14. Quarter 0 was
        // clicked last, so painting it alone would have left green there.
        for (const Spot& s : spots)
            QVERIFY2(pixelOf(block, s.x, s.y) == rgb(QColor(s.sub * 10, 0, 0)),
                     qPrintable(QStringLiteral("(%1, %2)").arg(s.x).arg(s.y)));
        // What reaches beyond the block picture is cut: quarter 2 ends with its 14th row.
        QCOMPARE(pixelOf(block, 0, 27), rgb(QColor(140, 0, 0)));

        // Refilling one quarter changes only its own part.
        e.fill(1, 1);
        // Slot 1 holds sub-block 12, so the top right part changes from 130 to 120 while the
        // points in the other three parts keep 120, 140 and 150.
        QCOMPARE(e.form->blockPicture()->pixel(20, 5), rgb(QColor(120, 0, 0)));
        QCOMPARE(e.form->blockPicture()->pixel(5, 5), rgb(QColor(120, 0, 0)));
        QCOMPARE(e.form->blockPicture()->pixel(5, 20), rgb(QColor(140, 0, 0)));
        QCOMPARE(e.form->blockPicture()->pixel(20, 20), rgb(QColor(150, 0, 0)));
    }

    void theQuestionNamesTheNumberWritten_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        // The scroll bar writes its value into the number field, so what is typed afterwards wins:
        // 3 is replaced by 12.
        QTest::newRow("typed after scrolling") << 3 << "12" << 12;
        // An empty text here means that nothing is typed, so the field keeps the 9 that the scroll
        // bar put there.
        QTest::newRow("scroll bar alone") << 9 << "" << 9;
        // The text is read as a number, so " 007" counts as 7 in the question and in the file
        // name.
        QTest::newRow("typed with blanks and zeros") << 0 << " 007" << 7;
    }

    void theQuestionNamesTheNumberWritten()
    {
        QFETCH(int, scroll);
        QFETCH(QString, typed);
        QFETCH(int, number);
        Editor e;
        e.fillFourQuarters();
        // Scrolling has to come before typing, because a move of the scroll bar overwrites the
        // field.
        e.scroll("HScroll1")->setValue(scroll);
        if (!typed.isEmpty())
            e.text("TextBloque")->setText(typed);
        MessageCatcher messages(true);
        e.transfer();
        // The whole list is compared, so the question must be the single message, and a successful
        // transfer says nothing more.
        QCOMPARE(
            messages.texts,
            QStringList{
                QStringLiteral("Ojo, ¿deseas transferir el bloque a posición %1 ?").arg(number)});
        const QString name = QString::fromStdString(fileNumber(number));
        // The record's label must carry the same padded number as the file's name, since it is the
        // label that goes into the assembler source.
        QVERIFY(readAll(e.asmFile("bloq" + name + ".asm")).startsWith("bloq" + name.toLatin1()));
        QVERIFY(QFile::exists(e.gif("bloq" + name + ".gif")));
        // A second file here would mean that something was also written under the scroll bar's
        // number.
        QCOMPARE(entries(e.path("asm")), QStringList{"bloq" + name + ".asm"});
    }

    void answeringNoWritesNothingAndLeavesTheMapperAlone()
    {
        Editor e;
        e.fillFourQuarters();
        // The spies start after the quarters are filled, so they count signals from the transfers
        // alone.
        QSignalSpy refreshed(&e.maps, &MapWorkspace::blockPicturesChanged);
        QSignalSpy moved(&e.maps, &MapWorkspace::blockListFirstChanged);
        {
            MessageCatcher no(false);
            e.transfer();
            QCOMPARE(no.texts.size(), 1);
            QVERIFY(no.texts[0].startsWith(QLatin1String("Ojo")));
        }
        QCOMPARE(refreshed.count(), 0);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(entries(e.path("asm")), QStringList());
        // These are the four sub-block pictures put there by fillFourQuarters; no block picture
        // has joined them.
        QCOMPARE(entries(e.path("gif")),
                 (QStringList{"subb012.gif", "subb013.gif", "subb014.gif", "subb015.gif"}));
        // Yes writes and has the mapper read its block pictures again.
        MessageCatcher yes(true);
        // The inner scope has already ended the catcher that answers No, so this transfer meets
        // just the one that answers Yes. The quarters are still filled, and the number is the
        // field's starting 0.
        e.transfer();
        QCOMPARE(refreshed.count(), 1);
        QVERIFY(QFile::exists(e.asmFile("bloq000.asm")));
    }

    void aTransferThatCannotBeWrittenIsRefusedBeforeTheQuestion_data()
    {
        QTest::addColumn<int>("unfilled");  // a quarter left empty, or -1
        QTest::addColumn<QString>("typed"); // the block number field
        QTest::addColumn<bool>("sub256");   // quarter 3 from the strip's slot of 256
        QTest::addColumn<QString>("told");  // what the message must name
        // One row for each quarter, so that the message has to name the very quarter that is empty
        // and not just say that one is missing.
        for (int q = 0; q < 4; ++q)
            QTest::addRow("quarter %d unfilled", q)
                << q << "5" << false << QString::fromUtf8(quarterName(q).data());
        QTest::newRow("block 256") << -1 << "256" << false << "256";
        QTest::newRow("block -1") << -1 << "-1" << false << "-1";
        QTest::newRow("no number") << -1 << "doce" << false << "«doce»";
        // The block number 5 is valid in this row, so the 256 in the message can come only from
        // the sub-block.
        QTest::newRow("sub-block 256") << -1 << "5" << true << "256";
    }

    void aTransferThatCannotBeWrittenIsRefusedBeforeTheQuestion()
    {
        QFETCH(int, unfilled);
        QFETCH(QString, typed);
        QFETCH(bool, sub256);
        QFETCH(QString, told);
        Editor e;
        e.load();
        // With the strip at 250, quarter q gets 250 + q from slot q, which is at most 253 and
        // valid. Slot 6 stands for 256 and goes into quarter 3 for the sub-block row. No pictures
        // exist here, so the quarters carry numbers alone.
        e.setFirst(250);
        for (int q = 0; q < 4; ++q)
            if (q != unfilled)
                e.fill(q, sub256 && q == 3 ? 6 : q);
        e.text("TextBloque")->setText(typed);
        QSignalSpy refreshed(&e.maps, &MapWorkspace::blockPicturesChanged);
        // The catcher would answer Yes, so a question asked by mistake would show as an "Ojo"
        // message and could lead to files in the folders checked below.
        MessageCatcher messages(true);
        e.transfer();
        QCOMPARE(messages.texts.size(), 1); // the refusal; no question
        QVERIFY2(messages.texts[0].contains(told), qPrintable(messages.texts[0]));
        QVERIFY(!messages.texts[0].startsWith(QLatin1String("Ojo")));
        QCOMPARE(entries(e.path("asm")), QStringList());
        QCOMPARE(entries(e.path("gif")), QStringList());
        // Only No leaves the mapper alone.
        QCOMPARE(refreshed.count(), 1);
    }

    void aFailedWriteNamesTheFile_data()
    {
        // "store" and "transfer" stand for the double clicks; any other text is the object name of
        // the button to press.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("blocked"); // "gif" or "asm": a file in that folder's place
        QTest::addColumn<QString>("named");   // the file the message names
        QTest::newRow("sub-block picture") << "store"
                                           << "gif"
                                           << "subb000.gif";
        QTest::newRow("sub-block data") << "store"
                                        << "asm"
                                        << "subb000.asm";
        QTest::newRow("block data") << "transfer"
                                    << "asm"
                                    << "bloq000.asm";
        QTest::newRow("block picture") << "transfer"
                                       << "gif"
                                       << "bloq000.gif";
        QTest::newRow("subbloques.asm") << "Command7"
                                        << "asm"
                                        << "subbloques.asm";
        QTest::newRow("bloques.asm") << "Command6"
                                     << "asm"
                                     << "bloques.asm";
    }

    void aFailedWriteNamesTheFile()
    {
        QFETCH(QString, action);
        QFETCH(QString, blocked);
        QFETCH(QString, named);
        // The values name folders inside "gif" and "asm"; one of them is a file instead.
        Editor e(QStringLiteral("gif/in/"), QStringLiteral("asm/in/"));
        QDir(e.path("gif")).mkpath("in");
        QDir(e.path("asm")).mkpath("in");
        // With the strip at its starting 0, slots 0 to 3 hold these four sub-blocks and fill the
        // four quarters.
        for (int n = 0; n < 4; ++n)
            writePicture(e.gif(QStringLiteral("in/subb00%1.gif").arg(n)), Qt::red);
        e.load();
        e.form->CargaSpriteSub(kSprite);
        for (int q = 0; q < 4; ++q)
            e.fill(q, q);
        // The folder that stays usable is remembered with its contents, to see later whether half
        // of a pair was left in it.
        const QString other = blocked == QLatin1String("gif") ? "asm" : "gif";
        const QStringList otherBefore = entries(e.path(other + "/in"));
        // The folder is replaced after the load and the fills, which needed its pictures. A plain
        // file of the same name makes every write below it fail, whatever rights the user running
        // the test has.
        QVERIFY(QDir(e.path(blocked + "/in")).removeRecursively());
        writeAll(e.path(blocked + "/in"), "not a folder");
        MessageCatcher messages(true);
        if (action == QLatin1String("store"))
            e.storeInSlot(0);
        else if (action == QLatin1String("transfer"))
            e.transfer();
        else
            QTest::mouseClick(child(e.form.data(), action), Qt::LeftButton);
        QVERIFY(!messages.texts.isEmpty());
        // A transfer puts its question first, so the failure is the last message and not always
        // the first.
        const QString& told = messages.texts.last();
        QVERIFY2(told.contains(e.path(blocked + "/in/" + named)), qPrintable(told));
        QVERIFY2(told.startsWith(QLatin1String("No se puede guardar")), qPrintable(told));
        // The other file of a pair is not left behind either.
        QCOMPARE(entries(e.path(other + "/in")), otherBefore);
        // The file in the folder's place must survive: a failed write may not delete it to make
        // room.
        QCOMPARE(readAll(e.path(blocked + "/in")), QByteArray("not a folder"));
    }

    void theCollectionButtonsWriteTheirFiles()
    {
        Editor e;
        MessageCatcher messages(true);
        e.fillFourQuarters();
        e.form->CargaSpriteSub(kSprite);
        // This replaces the picture of sub-block 12 and writes its data file, the one sub-block
        // with data when the collection is made.
        e.storeInSlot(1); // sub-block 12
        e.scroll("HScroll1")->setValue(2);
        e.transfer();
        QTest::mouseClick(child(e.form.data(), "Command7"), Qt::LeftButton);
        const QList<QByteArray> subs = readAll(e.asmFile("subbloques.asm")).split('\n');
        // 4352 is 256 x 17: each sub-block takes a title line and sixteen more, whether or not it
        // was stored. Splitting at the last line end leaves one empty piece, hence the 1 added.
        QCOMPARE(subs.size(), 4352 + 1);
        QCOMPARE(subs[12 * 17], QByteArray("; subb012\r"));
        QCOMPARE(subs[12 * 17 + 1] + '\n', readAll(kSpriteData).split('\n')[0] + '\n');
        QVERIFY(!QFile::exists(e.asmFile("bloques.asm")));
        QTest::mouseClick(child(e.form.data(), "Command6"), Qt::LeftButton);
        const QList<QByteArray> blocks = readAll(e.asmFile("bloques.asm")).split('\n');
        // One line for each block, with the block's number as its line number, and one empty piece
        // after the last line end.
        QCOMPARE(blocks.size(), 256 + 1);
        QCOMPARE(blocks[2], QByteArray("bloq002  db 12,14,13,15\r"));
        // A block that was not stored still takes an empty line, which keeps the later ones at
        // their own numbers.
        QCOMPARE(blocks[0], QByteArray("\r"));
        QCOMPARE(messages.texts.size(), 1); // the transfer's question alone
    }

    void theMappingModelSignalsOnlyRealChanges()
    {
        QTemporaryDir dir;
        MapWorkspace maps([&dir] { return dir.path().toStdString(); });
        QSignalSpy moved(&maps, &MapWorkspace::blockListFirstChanged);
        QSignalSpy refreshed(&maps, &MapWorkspace::blockPicturesChanged);
        QSignalSpy folders(&maps, &MapWorkspace::foldersChanged);
        QVERIFY(maps.setBlockListFirst(255));
        // The return value says whether the number is allowed, not whether anything changed: the
        // same 255 again gives true but no signal.
        QVERIFY(maps.setBlockListFirst(255)); // the same value: no signal
        QVERIFY(!maps.setBlockListFirst(256));
        QVERIFY(!maps.setBlockListFirst(-1));
        // The refused 256 and -1 leave the last good value in place.
        QCOMPARE(maps.blockListFirst(), 255);
        QCOMPARE(moved.count(), 1);
        maps.notifyBlockStored(3);
        QCOMPARE(refreshed.count(), 1);
        // With no "tarvo.cfg" the values are empty: our own folders beside where it goes.
        maps.leerRutaMapa();
        QCOMPARE(folders.count(), 1);
        QCOMPARE(QString::fromStdString(maps.folders().prefix(MapFolder::Assembler)),
                 dir.filePath("mapa/asm/"));
    }

    void theBlockScrollBarMovesTheMappersListAndTypingDoesNot()
    {
        Editor e;
        e.load();
        QSignalSpy moved(&e.maps, &MapWorkspace::blockListFirstChanged);
        e.scroll("HScroll1")->setValue(5);
        QCOMPARE(e.text("TextBloque")->text(), QStringLiteral("5"));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved[0][0].toInt(), 5);
        QCOMPARE(e.maps.blockListFirst(), 5);
        // From the keyboard too.
        QTest::keyClick(e.scroll("HScroll1"), Qt::Key_Right);
        // Together with the key before it, this moves the bar 5, 6, 7, and the Left key brings it
        // back to 6.
        QTest::keyClick(e.scroll("HScroll1"), Qt::Key_Right);
        QTest::keyClick(e.scroll("HScroll1"), Qt::Key_Left);
        QCOMPARE(e.maps.blockListFirst(), 6);
        QCOMPARE(e.text("TextBloque")->text(), QStringLiteral("6"));
        QLineEdit* typed = e.text("TextBloque");
        typed->setFocus();
        // Selecting the text first makes the typed digits replace the 6; otherwise they would be
        // added to it.
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("40"));
        QCOMPARE(typed->text(), QStringLiteral("40"));
        // One signal from setValue and three from the keys make four, so typing "40" added none,
        // and both the mapper's list and the scroll bar stay at 6.
        QCOMPARE(moved.count(), 4);
        QCOMPARE(e.maps.blockListFirst(), 6);
        QCOMPARE(e.scroll("HScroll1")->value(), 6);
    }
};

// The macro supplies a main() with a QApplication, which the widgets need, and runs the class
// above. The class with Q_OBJECT is defined in a source file, so the generated ".moc" file has to
// be included after it.
QTEST_MAIN(TestBlockEditor)
#include "test_block_editor.moc"
