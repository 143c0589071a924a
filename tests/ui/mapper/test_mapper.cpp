// The mapper as a user drives it: the cell grid and its layout, the block list, placing
// blocks by click and by drag, the screen number and the screen's files and picture, the
// coordinate view, the scheme and the map view, undo, the question before unsaved cells
// are replaced, and the refusals and failed writes each of them can meet.

#include "core/files/atomic_writer.h"
#include "core/files/tarvo_config.h"
#include "core/mapper/map_view.h"
#include "core/mapper/mapper_geometry.h"
#include "core/mapper/screen_layout.h"
#include "support/ui_test_support.h"
#include "ui/mapper/coordinate_view.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/documents/mapper_document.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/child_window.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cerrno>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::MessageCatcher;

namespace {

using test::readAll;
using test::readPicture;
using test::writeAll;

// A distinct colour for each block, so that a picture tells which block it shows.
QRgb blockColour(int n)
{
    // For block numbers 0 to 255 the red part alone tells blocks apart, since 37 is odd and n * 37
    // then takes a different value modulo 256 for each n: block 13 gives (225, 203, 187) and block
    // 255 gives (219, 49, 145). Blue stays between 101 and 200, so no block has the black
    // background's colour, nor the blank picture's (1, 2, 3) that a test below uses.
    return qRgb((n * 37) % 256, (n * 11 + 60) % 256, 200 - n % 100);
}

// A block picture as the block editor writes one: 28 × 28 BMP data named ".gif".
void writeBlockPicture(const QString& path, QRgb colour, QSize size = {28, 28})
{
    // The format is passed by name when saving because Qt would otherwise choose it from the
    // file's ending, and these files end in ".gif". A failed save marks the running test as
    // failed, but QVERIFY returns only from this helper, so the calling test goes on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// Answers every question with the answer given for it, in turn, and records all texts.
struct Answers
{
    // Holds the questions too, in the order they came, so a test can compare it with the questions
    // list to prove that nothing else was said.
    QStringList texts;
    QStringList questions;
    QList<bool> answers;
    explicit Answers(QList<bool> given = {}) : answers(std::move(given))
    {
        // The handler captures this object's address, so an Answers must stay where it was built
        // for as long as it is installed. A plain message is recorded and answered true; a yes/no
        // question is recorded in both lists and uses up the next answer.
        setMessageHandler([this](const QString& text, bool yesNo) {
            texts << text;
            if (!yesNo)
                return true;
            questions << text;
            // When the given answers run out, every further question gets Yes. A test that expects
            // exactly one question therefore has to check the size of the questions list, as an
            // extra one would not fail by itself.
            return answers.isEmpty() ? true : answers.takeFirst();
        });
    }
    // Takes the handler away before the lists it writes to are gone. Tests declare their Answers
    // after the Mapper, so it is destroyed first and the form is deleted with no handler of this
    // object left in place.
    ~Answers() { setMessageHandler({}); }
};

const QString kError = QStringLiteral("error");

// The mapper in an MDI area, with "tarvo.cfg" and every file inside the test's folder:
// pictures in gif/, assembler files in asm/ (or our own folders when both are empty).
struct Mapper
{
    // The order of these members matters: the workspace's function reads the folder each time it
    // is called, and the form holds a pointer to the workspace. The folder is thus made first and
    // removed last, after everything that uses files inside it.
    QTemporaryDir dir;
    MapWorkspace maps{[this] { return dir.path().toStdString(); }};
    QMdiArea area;
    test::UndoKeys keys{&area};
    // A QPointer because the form is handed to a window inside the area, which may delete it
    // first; the pointer then turns null and the delete in the destructor does nothing.
    QPointer<FormMapeador> form;

    explicit Mapper(bool ownFolders = false)
    {
        QDir(dir.path()).mkpath(QStringLiteral("gif"));
        QDir(dir.path()).mkpath(QStringLiteral("asm"));
        WorkingFolders folders;
        // Both values end in a slash, as folder values in the configuration do here. With
        // ownFolders they stay empty, which is the case emptyFolderValuesMeanOurOwnFolders looks
        // at.
        if (!ownFolders) {
            folders[WorkingFolder::MapaGif] = (dir.path() + QStringLiteral("/gif/")).toStdString();
            folders[WorkingFolder::MapaAsm] = (dir.path() + QStringLiteral("/asm/")).toStdString();
        }
        // Written before the form is built, so that the form finds these folders from the start.
        // The constructor does not call load(): a test first puts its screens, pictures and scheme
        // on disk, then loads.
        writeAll(path("tarvo.cfg"), QByteArray::fromStdString(configText(folders)));
        area.resize(1000, 800);
        area.show();
        form = new FormMapeador(&maps);
        // Ties the undo and redo keys, which the tests send to the cell grid, to this document's
        // own undo stack.
        keys.actOn(form->document()->undoStack());
        addChildWindow(&area, form, ChildBorder::FixedTool);
        showChildWindow(form);
        // A widget reports the focus only while its window is the active one. The key presses
        // below and the check that a wrong scheme cell has the focus both depend on this.
        QApplication::setActiveWindow(&area);
    }
    // Runs before the members are destroyed, so the form goes while the area and the workspace it
    // points to still exist. Deleting a widget sends it no close event, so unsaved cells raise no
    // question here.
    ~Mapper() { delete form; }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString gif(const QString& name) const { return path(QStringLiteral("gif/") + name); }
    QString asmFile(const QString& name) const { return path(QStringLiteral("asm/") + name); }
    // Pads with zeros to three digits, so 7 gives "007". A larger number keeps all its digits.
    static QString three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }
    QString screenFile(int n) const { return asmFile(QStringLiteral("map%1.asm").arg(three(n))); }
    QString screenPicture(int n) const { return gif(QStringLiteral("pant%1.gif").arg(three(n))); }
    void blockPicture(int n) const
    {
        writeBlockPicture(gif(QStringLiteral("bloq%1.gif").arg(three(n))), blockColour(n));
    }
    void screen(int n, const QByteArray& values) const
    {
        // The values go in exactly as given, so a test can write fewer than a screen's 45 to see
        // how the reader fills the rest. The label inside is "mapa007" while the file is
        // "map007.asm"; the two spellings differ on purpose of the format and both are checked.
        writeAll(screenFile(n), "mapa" + three(n).toLatin1() + "  db " + values + "\r\n");
    }
    // A screen picture whose every pixel has the colour of block n.
    void picture(int screenNumber, int n) const
    {
        // The size is 9 × 28 by 5 × 28, one full-size block picture for each of a screen's 45
        // cells.
        writeBlockPicture(screenPicture(screenNumber), blockColour(n), {252, 140});
    }

    void load() { form->load(); }

    QLineEdit* text(const QString& name) const { return child<QLineEdit>(form.data(), name); }
    QScrollBar* scroll(const char* name) const
    {
        return child<QScrollBar>(form.data(), QLatin1String(name));
    }
    void click(const QString& name) const
    {
        QTest::mouseClick(child(form.data(), name), Qt::LeftButton);
    }
    CellGrid* cells() const { return form->cellGrid(); }
    int cell(int k) const { return form->document()->cell(k); }
    QList<int> cellRange(int from, int to) const
    {
        QList<int> values;
        for (int k = from; k <= to; ++k)
            values << cell(k);
        return values;
    }
    void setSize(const char* width, const char* height) const
    {
        // Each setText lays the cells out again on its own, so there is a layout in between: going
        // from 9 × 5 to 3 × 2 passes through 3 × 5. Setting the text a field already has changes
        // nothing and starts no layout.
        text("TextAnchoPantalla")->setText(QLatin1String(width));
        text("TextAltoPantalla")->setText(QLatin1String(height));
    }
    void chooseSlot(int k) const
    {
        test::pressCell(form->slotGrid(), k);
        test::release(form->slotGrid(), k);
    }
    // Makes block n the current block through the block list.
    void chooseBlock(int n) const
    {
        // Slot k shows the block k places after the list's first, so with the list moved to n the
        // first slot is block n. The scroll bar moves the shared first block number too, not just
        // this window's list.
        scroll("VScroll1")->setValue(n);
        chooseSlot(0);
    }
    void place(int k, Qt::MouseButton button = Qt::LeftButton) const
    {
        // Press and release go together because the release ends the undo step: two calls give two
        // steps, while a drag gives one.
        test::pressCell(cells(), k, button);
        test::release(cells(), k, button);
    }
    void setSchemeCell(int i, const QString& value) const { form->schemeCell(i)->setText(value); }
    // The stack's index, not its size: it counts the commands now in effect, so it goes down on
    // undo and up again on redo.
    int steps() const { return form->document()->undoStack()->index(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        cells()->setFocus();
        QTest::keyClick(cells(), key, modifiers);
    }
    // The colour a view shows a little inside its top left corner.
    static QRgb shown(QWidget* widget, QRect rect)
    {
        // grab() draws the widget into an image without needing it on the screen. The point is 3
        // pixels in because a 30-pixel view holds a 28-pixel picture, so the outermost pixels may
        // belong to the edge.
        return widget->grab().toImage().pixel(rect.topLeft() + QPoint(3, 3));
    }
};

QStringList schemeItems(const QByteArray& file)
{
    // Only the line end that closes the file is cut, so a line end anywhere else stays inside an
    // item and fails the comparison. Empty items are kept by the split, so a stray comma raises
    // the count.
    QByteArray line = file;
    if (line.endsWith("\r\n"))
        line.chop(2);
    return QString::fromLatin1(line).split(QLatin1Char(','));
}

} // namespace

// Each test builds its own Mapper over its own temporary folder, so no test depends on files or on
// the order of the others. A usual test writes its files, loads, acts through the real widgets,
// and then looks at the document, the pixels and the files. Most end by checking that no message
// appeared, so a command that works but complains also fails.
class TestMapper : public QObject
{
    Q_OBJECT

private slots:
    void everyControlByNameCaptionAndPlace()
    {
        Mapper m;
        MessageCatcher messages;
        m.load();
        FormMapeador* f = m.form;
        QCOMPARE(f->windowTitle(), QStringLiteral("Mapeador"));
        // 12585 × 7500 in 1/1440 inch, 15 to a pixel.
        QCOMPARE(f->size(), QSize(839, 500));
        // Equal minimum and maximum sizes keep the user from resizing the window; the Esquema
        // button is what changes its height.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QMdiSubWindow* sub = childWindowOf(f);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));

        const struct
        {
            const char* name;
            const char* title;
            bool shown;
        } frames[] = {{"FramePantalla", " Pantalla ", true},
                      {"FrameBloques", " Bloques ", true},
                      {"FrameEsquema", " ", false},
                      {"FrameMapa", "Mapa", false}};
        for (const auto& fr : frames) {
            auto* box = child<QGroupBox>(f, QLatin1String(fr.name));
            QVERIFY2(box, fr.name);
            QCOMPARE(box->title(), QString::fromUtf8(fr.title));
            // isHidden() tells whether this widget itself was hidden, whatever its parents are.
            // isVisible() would also be false for a shown control inside a hidden frame.
            QCOMPARE(!box->isHidden(), fr.shown);
        }
        QCOMPARE(child<QLabel>(f, "Label1")->text(), QStringLiteral("Atención: Versión BETA 6"));
        QVERIFY(child<QLabel>(f, "Label1")->font().bold());

        const struct
        {
            const char* name;
            const char* text;
            bool shown;
        } fields[] = {
            {"TextAnchoPantalla", "9", true},
            {"TextAltoPantalla", "5", true},
            {"TextNombreMapa", "0", true},
            {"Text1", "&C054", true},
            {"TextIndiceContador", "0", true},
            {"TextBloqueActual", "0", false},
            {"TextNumeroB(0)", "0", false},
            {"TextNumeroB(6)", "6", false},
            {"TextCx", "0", true},
            {"TextCy", "0", true},
            {"desplazhtal", "0", true},
            {"desplazvcal", "0", true},
            {"Text3(0)", "-", true},
            {"Text3(179)", "-", true},
        };
        for (const auto& fd : fields) {
            QLineEdit* e = m.text(QLatin1String(fd.name));
            QVERIFY2(e, fd.name);
            QCOMPARE(e->text(), QString::fromUtf8(fd.text));
            // The hidden fields still hold live values, such as the current block's number, and
            // other tests read them to see what the form believes.
            QCOMPARE(!e->isHidden(), fd.shown);
            QVERIFY2(!e->accessibleName().isEmpty(), fd.name);
        }
        // The two map offsets are shown for information only: the scroll bars set them, so the
        // fields take no typing.
        QVERIFY(!m.text("desplazhtal")->isEnabled());
        QVERIFY(!m.text("desplazvcal")->isEnabled());
        for (const char* name : {"TextAnchoPantalla", "TextAltoPantalla", "TextNombreMapa"})
            QVERIFY(!m.text(QLatin1String(name))->isReadOnly());

        const struct
        {
            const char* name;
            const char* caption;
            bool shown;
        } buttons[] = {
            {"Command6", "Definir Bloques", true},
            {"Command7", "Esquema", true},
            {"Command1", "Up", false},
            {"Command2", "Dwn", false},
            {"Command3", "Generar Fichero Mapas para ASM", true},
            {"Command10", "Coord.", true},
            {"Command11", "Mapa", true},
            {"Command8", "Generar Esquema", true},
            {"Command9", "Recuperar Esquema", true},
        };
        for (const auto& b : buttons) {
            auto* button = child<QPushButton>(f, QLatin1String(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(!button->isHidden(), b.shown);
            QCOMPARE(button->accessibleName(), button->text());
        }
        // The buttons whose caption says little carry a tip, read out as their description.
        for (const char* name : {"Command3", "Command8", "Command9"}) {
            auto* b = child<QPushButton>(f, QLatin1String(name));
            QVERIFY2(!b->toolTip().isEmpty(), name);
            QCOMPARE(b->accessibleDescription(), b->toolTip());
        }
        for (const char* name : {"Command5", "Command4"}) {
            auto* b = child<QToolButton>(f, QLatin1String(name));
            QVERIFY2(b && b->text().isEmpty() && !b->icon().isNull(), name);
            QVERIFY(!b->accessibleName().isEmpty());
        }
        // The load button below the number field, the save button right of it.
        const QRect number = m.text("TextNombreMapa")->geometry();
        const QRect load = child<QWidget>(f, "Command5")->geometry();
        const QRect save = child<QWidget>(f, "Command4")->geometry();
        QVERIFY(load.top() > number.bottom());
        QCOMPARE(save.top(), load.top());
        QVERIFY(save.left() > load.right());

        const struct
        {
            const char* name;
            int max;
            Qt::Orientation orientation;
        } bars[] = {{"HScroll1", 255, Qt::Horizontal},
                    {"VScroll1", 255, Qt::Vertical},
                    {"HScroll2", 10, Qt::Horizontal},
                    {"VScroll2", 3, Qt::Vertical}};
        // The first two bars cover the numbers 0 to 255 of screens and blocks. The map view shows
        // 10 of the scheme's 20 columns, hence 10 steps across. It shows 7 of the 9 rows, yet its
        // bar goes to 3, so at the last step its bottom row lies past the scheme.
        for (const auto& b : bars) {
            QScrollBar* bar = m.scroll(b.name);
            QVERIFY2(bar, b.name);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), b.max);
            QCOMPARE(bar->orientation(), b.orientation);
            QCOMPARE(bar->value(), 0);
        }

        // The labels and axis captions.
        QStringList labels;
        for (const char* name : {"LabelNumeroMapa", "LabelAncho", "LabelAlto", "LabelMemoria"})
            labels << child<QLabel>(f, QLatin1String(name))->text();
        QCOMPARE(labels, (QStringList{"Número Mapa:", "Ancho (máx 10)", "Alto (máx 6)",
                                      "Valor inicial de memoria gráfica"}));
        QStringList across, down;
        for (int c = 0; c < 9; ++c)
            across << child<QLabel>(f, QStringLiteral("LabelX(%1)").arg(c))->text();
        for (int r = 0; r < 5; ++r)
            down << child<QLabel>(f, QStringLiteral("LabelY(%1)").arg(r))->text();
        // The captions advance by 8 for each column and by 32 for each row, so a 9 × 5 screen
        // spans 72 by 160 units. The coordinate view uses the same scale, in hexadecimal.
        QCOMPARE(across, (QStringList{"0", "8", "16", "24", "32", "40", "48", "56", "64"}));
        QCOMPARE(down, (QStringList{"0", "32", "64", "96", "128"}));
        QCOMPARE(child<QLabel>(f, "LabelX(0)")->font().family(), QStringLiteral("Courier New"));

        // Cell views: 444 square (30 pixels) from left 444, top 1320 of the screen frame.
        QWidget* screenFrame = child(f, "FramePantalla");
        CellGrid* cells = m.cells();
        QCOMPARE(cells->objectName(), QStringLiteral("Picture1"));
        QCOMPARE(cells->parentWidget(), screenFrame);
        // The first cell, the last of row 0, the first of row 1 and the last of all pin down both
        // the pitch and the wrap. Cell 44 is column 8, row 4, so it has to start at (270, 208).
        for (const int k : {0, 8, 9, 44}) {
            const QRect r = cells->cellRect(k).translated(cells->pos());
            QCOMPARE(r, QRect(30 + 30 * (k % 9), 88 + 30 * (k / 9), 30, 30));
        }
        QVERIFY(!cells->borders());
        // Slots and the current block: 444 square too, with a picture area of 28 × 28.
        QCOMPARE(f->slotGrid()->cellRect(0).size(), QSize(30, 30));
        // A QRect's bottom is its last row inside, so a greater top means the slots may touch but
        // never overlap, and a click belongs to one slot.
        for (int k = 1; k < 7; ++k)
            QVERIFY(f->slotGrid()->cellRect(k).top() > f->slotGrid()->cellRect(k - 1).bottom());
        QCOMPARE(f->currentBlockPicture()->size(), QSize(30, 30));
        QCOMPARE(f->currentBlockPicture()->drawingSize(), QSize(28, 28));

        // The coordinate view: 1320 × 795 at 6960, 4680 of the screen frame, hidden.
        QCOMPARE(f->coordinateView()->parentWidget(), screenFrame);
        // At 15 units to a pixel: 6960 gives 464, 4680 gives 312, 1320 gives 88 and 795 gives 53.
        QCOMPARE(f->coordinateView()->geometry(), QRect(464, 312, 88, 53));
        QVERIFY(f->coordinateView()->isHidden());

        // Scheme cells: 285 × 195 at 360 + 240·column, 240 + 240·row of the scheme frame.
        for (const int i : {0, 19, 20, 179}) {
            // The fields are 19 pixels wide at a pitch of 16, so neighbours in a row overlap by 3
            // pixels, while rows are 13 high and leave a gap of 3. Cell 179 is column 19, row 8,
            // and starts at (328, 144).
            const PixelRect p =
                TwipsRect{360 + 240 * (i % 20), 240 + 240 * (i / 20), 285, 195}.pixels();
            QCOMPARE(f->schemeCell(i)->geometry(), QRect(p.x, p.y, p.width, p.height));
            QCOMPARE(f->schemeCell(i)->font().pointSizeF(), 6.0);
        }
        // The frame starts at 464 and ends at 633, while the window is 500 high, so most of it
        // lies below the edge until the Esquema button makes the window taller.
        QCOMPARE(child(f, "FrameEsquema")->geometry(), QRect(24, 464, 585, 169));
        // Thumbnails: 855 × 735 at 240 + 840·column, 360 + 720·row of the map frame.
        CellGrid* thumbs = f->thumbnailGrid();
        QCOMPARE(thumbs->objectName(), QStringLiteral("PicturePantalla"));
        for (const int t : {0, 9, 12, 69}) {
            const PixelRect p = thumbnailRect(t).pixels();
            const QRect r = thumbs->cellRect(t).translated(thumbs->pos());
            QCOMPARE(r.topLeft(), QPoint(p.x, p.y));
            // The places must match exactly, but a grid cell may differ by one pixel in size from
            // the thumbnail's own rectangle.
            QVERIFY(std::abs(r.width() - p.width) <= 1 && std::abs(r.height() - p.height) <= 1);
        }
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
    }

    void layoutCapsAndErrors_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("widthAfter");
        QTest::addColumn<QString>("heightAfter");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("errors");
        QTest::newRow("9 x 5") << "9"
                               << "5"
                               << "9"
                               << "5" << 9 << 45 << 0;
        QTest::newRow("3 x 2") << "3"
                               << "2"
                               << "3"
                               << "2" << 3 << 6 << 0;
        QTest::newRow("width 20 is 17") << "20"
                                        << "5"
                                        << "17"
                                        << "5" << 17 << 85 << 0;
        QTest::newRow("height 9 is 8") << "9"
                                       << "9"
                                       << "9"
                                       << "8" << 9 << 72 << 0;
        // 17 × 8 asks for 136 views and there are 119, so all of them show and one message tells
        // of the shortage. The next row asks for 120, the smallest excess a whole layout of these
        // sizes gives.
        QTest::newRow("17 x 8 shows 119, then error") << "17"
                                                      << "8"
                                                      << "17"
                                                      << "8" << 17 << 119 << 1;
        QTest::newRow("15 x 8 asks one view too many") << "15"
                                                       << "8"
                                                       << "15"
                                                       << "8" << 15 << 119 << 1;
        // The layout keeps one column although nothing is shown, so a division by the column count
        // never meets zero. The fields keep what was typed: only sizes that are too large are
        // rewritten.
        QTest::newRow("width 0 hides all") << "0"
                                           << "5"
                                           << "0"
                                           << "5" << 1 << 0 << 0;
        QTest::newRow("negative width hides all") << "-3"
                                                  << "5"
                                                  << "-3"
                                                  << "5" << 1 << 0 << 0;
        // The layout before stays: 9 × 5.
        QTest::newRow("a letter") << "a"
                                  << "5"
                                  << "a"
                                  << "5" << 9 << 45 << 1;
        // An empty field is what a person passes through while retyping a number, so unlike a
        // letter it raises no message. In both cases the earlier 9 × 5 layout stays.
        QTest::newRow("an empty field") << ""
                                        << "5"
                                        << ""
                                        << "5" << 9 << 45 << 0;
    }

    void layoutCapsAndErrors()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, widthAfter);
        QFETCH(QString, heightAfter);
        QFETCH(int, columns);
        QFETCH(int, shown);
        QFETCH(int, errors);
        Mapper m;
        m.load();
        Answers answers;
        // Typed as a person types: the height first, then the width.
        m.text("TextAltoPantalla")->setText(height);
        // The order decides which layout comes in between. In the 17 × 8 row the height gives 9 ×
        // 8, or 72 views, without a message, and only the width then goes over the limit, so one
        // message is expected.
        m.text("TextAnchoPantalla")->setText(width);
        QCOMPARE(m.text("TextAnchoPantalla")->text(), widthAfter);
        QCOMPARE(m.text("TextAltoPantalla")->text(), heightAfter);
        QCOMPARE(answers.texts.count(kError), errors);
        // Together with the count above this proves that every message was "error" and that no
        // other text came.
        QCOMPARE(answers.texts.size(), errors);
        int visible = 0;
        // Asks for 20 views beyond the last one as well: those must answer that they are not
        // shown.
        for (int k = 0; k < kCellViews + 20; ++k)
            visible += m.form->cellViewShown(k) ? 1 : 0;
        QCOMPARE(visible, shown);
        // With the count already right, this proves the shown views are the first ones without a
        // gap.
        for (int k = 0; k < shown; ++k)
            QVERIFY(m.form->cellViewShown(k));
        QCOMPARE(m.cells()->layout().columns, columns);
        if (shown > 0) {
            // Row k div W, column k mod W.
            const int last = shown - 1;
            // For 119 views in 17 columns the last is view 118, in column 16 of row 6, so its
            // corner must be at (480, 180).
            QCOMPARE(m.cells()->cellRect(last).topLeft(),
                     QPoint(30 * (last % columns), 30 * (last / columns)));
        }
    }

    void cellViewsAreChequeredWithTipsAndOnlyTheLayoutTakesClicks()
    {
        Mapper m;
        MessageCatcher messages;
        m.load();
        m.setSize("3", "2");
        // Odd views light grey, even ones the window's colour: a chequered grid.
        const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
        // The colour depends on whether the view's number is odd. At 3 columns, views 1 and 3 lie
        // diagonally to each other, as do 0 and 4, so the four checks tell a chequered grid from
        // stripes.
        CellGrid* cells = m.cells();
        QCOMPARE(Mapper::shown(cells, cells->cellRect(1)), grey);
        QCOMPARE(Mapper::shown(cells, cells->cellRect(3)), grey);
        QVERIFY(Mapper::shown(cells, cells->cellRect(0)) != grey);
        QVERIFY(Mapper::shown(cells, cells->cellRect(4)) != grey);

        m.setSize("9", "5");
        cells->show();
        // A tooltip appears only over a window that is really on the screen, so the test waits for
        // that before it asks for one.
        QVERIFY(QTest::qWaitForWindowExposed(m.form));
        const auto tipAt = [cells](int k) {
            const QPoint at = cells->cellRect(k).center();
            // The help event is sent straight to the grid, which avoids the delay before a tip
            // opens by itself. An empty result means that no tip is showing.
            QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
            QCoreApplication::sendEvent(cells, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(12), QStringLiteral("X12"));
        QCOMPARE(tipAt(9), QStringLiteral("X9"));

        // A view outside the layout takes no block.
        m.blockPicture(5);
        m.chooseBlock(5);
        m.setSize("2", "2");
        QCOMPARE(m.cells()->layout().columns, 2);
        // At 2 × 1 only views 0 and 1 are laid out. Block 5 is the current one, so if the press on
        // view 3 were taken, cell 3 would become 5 and there would be an undo step.
        m.setSize("2", "1");
        test::pressCell(cells, 3); // the second row's view, not laid out
        test::release(cells, 3);
        QCOMPARE(m.cell(3), 0);
        QCOMPARE(m.steps(), 0);
        QVERIFY(messages.texts.isEmpty());
    }

    void blockListShowsTheBlocksFromItsFirstNumber()
    {
        Mapper m;
        MessageCatcher messages;
        // Block 12 has no picture on purpose: it sits between two that have one, so a slot that
        // wrongly keeps its old picture can be seen.
        for (const int n : {10, 11, 13, 255})
            m.blockPicture(n);
        m.load();
        FormMapeador* f = m.form;
        m.scroll("VScroll1")->setValue(10);
        QCOMPARE(m.text("TextIndiceContador")->text(), QStringLiteral("10"));
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << m.text(QStringLiteral("TextNumeroB(%1)").arg(k))->text();
        QCOMPARE(numbers, (QStringList{"10", "11", "12", "13", "14", "15", "16"}));
        QCOMPARE(Mapper::shown(f->slotGrid(), f->slotGrid()->cellRect(3)), blockColour(13));
        // Without "blankb.gif" a block without a picture shows nothing, and a slot that
        // showed a picture does not keep it.
        QVERIFY(!f->slotPicture(2));
        // Moving the list back by one gives slot 3 block 12 in place of block 13, so the picture
        // it showed a moment ago has to go. Slot 1 now shows block 10.
        m.scroll("VScroll1")->setValue(9);
        QVERIFY(!f->slotPicture(0));
        QVERIFY(f->slotPicture(1) && f->slotPicture(1)->pixel(0, 0) == blockColour(10));
        QVERIFY(!f->slotPicture(3));

        // With it, blocks without a picture show the blank one: slot 6 at 250 is block 256.
        const QRgb blank = qRgb(1, 2, 3);
        writeBlockPicture(m.gif("blankb.gif"), blank);
        // Slots are numbered past the last block: 250 + 6 gives 256, which no block can have, and
        // it is shown as a block without a picture and not wrapped round to 0.
        m.scroll("VScroll1")->setValue(250);
        QCOMPARE(m.text("TextNumeroB(6)")->text(), QStringLiteral("256"));
        QVERIFY(f->slotPicture(6) && f->slotPicture(6)->pixel(0, 0) == blank);
        QVERIFY(f->slotPicture(5) && f->slotPicture(5)->pixel(0, 0) == blockColour(255));

        // The hidden steps move the list without the scroll bar, and stop at 0 and 255.
        const auto step = [f](const char* name) {
            // click() works on a hidden button, whereas a simulated mouse click needs one that can
            // be seen.
            child<QPushButton>(f, QLatin1String(name))->click();
        };
        step("Command1");
        QCOMPARE(f->firstBlockShown(), 249);
        // After a hidden step the bar and the list disagree, 250 against 249. Code that wants the
        // first block shown has to ask firstBlockShown() and not the bar.
        QCOMPARE(m.scroll("VScroll1")->value(), 250);
        QCOMPARE(m.text("TextNumeroB(0)")->text(), QStringLiteral("249"));
        m.scroll("VScroll1")->setValue(0);
        step("Command1");
        QCOMPARE(f->firstBlockShown(), 0);
        m.scroll("VScroll1")->setValue(255);
        step("Command2");
        QCOMPARE(f->firstBlockShown(), 255);
        // From 254 one step reaches the end at 255, and the check above covers a step that starts
        // there, so both sides of the limit are tried.
        m.scroll("VScroll1")->setValue(254);
        step("Command2");
        QCOMPARE(f->firstBlockShown(), 255);
        QCOMPARE(m.text("TextNumeroB(0)")->text(), QStringLiteral("255"));
        QVERIFY(messages.texts.isEmpty());
    }

    void blockListFollowsTheMappingModel()
    {
        Mapper m;
        MessageCatcher messages;
        m.load();
        // The block editor's number moves the list; the mapper's own bar moves the model.
        m.maps.setBlockListFirst(20);
        // The two directions must not feed each other: setting the model moves the bar, and moving
        // the bar sets the model, and each ends at the number given.
        QCOMPARE(m.scroll("VScroll1")->value(), 20);
        QCOMPARE(m.text("TextIndiceContador")->text(), QStringLiteral("20"));
        QCOMPARE(m.text("TextNumeroB(2)")->text(), QStringLiteral("22"));
        m.scroll("VScroll1")->setValue(30);
        QCOMPARE(m.maps.blockListFirst(), 30);

        // A stored block is read again, and so are the cells that hold it.
        m.chooseSlot(1);
        m.place(0);
        QVERIFY(!m.form->slotPicture(1));
        QVERIFY(Mapper::shown(m.cells(), m.cells()->cellRect(0)) != blockColour(31));
        m.blockPicture(31);
        // Writing the file alone changes nothing on the screen; this notice makes the form read
        // block 31 again. Both the slot and the grid cell have to be drawn anew, since each shows
        // the block.
        m.maps.notifyBlockStored(31);
        QVERIFY(m.form->slotPicture(1));
        QCOMPARE(Mapper::shown(m.form->slotGrid(), m.form->slotGrid()->cellRect(1)),
                 blockColour(31));
        QCOMPARE(Mapper::shown(m.cells(), m.cells()->cellRect(0)), blockColour(31));
        QVERIFY(messages.texts.isEmpty());
    }

    void choosingABlockAndPlacingItByClick()
    {
        Mapper m;
        MessageCatcher messages;
        m.blockPicture(13);
        m.load();
        FormMapeador* f = m.form;
        // Before any block is chosen a click places block 0.
        m.place(7);
        QCOMPARE(m.cell(7), 0);

        m.scroll("VScroll1")->setValue(10);
        // Slot 3 with the list at 10 is 10 + 3, block 13.
        m.chooseSlot(3);
        QCOMPARE(m.text("TextBloqueActual")->text(), QStringLiteral("13"));
        QCOMPARE(f->currentBlock(), 13);
        QCOMPARE(f->currentBlockPicture()->picture().pixel(5, 5), blockColour(13));
        // The right button chooses nothing and places nothing.
        test::pressCell(f->slotGrid(), 4, Qt::RightButton);
        // Slot 4 is block 14, so a right press that chose it would show up here as 14.
        QCOMPARE(f->currentBlock(), 13);
        m.place(4, Qt::RightButton);
        QCOMPARE(m.cell(4), 0);

        m.place(4);
        QCOMPARE(m.cell(4), 13);
        QCOMPARE(Mapper::shown(m.cells(), m.cells()->cellRect(4)), blockColour(13));
        QCOMPARE(m.cellRange(0, 8), (QList<int>{0, 0, 0, 0, 13, 0, 0, 0, 0}));
        QVERIFY(f->document()->modified());
        QVERIFY(messages.texts.isEmpty());
    }

    void aDragPlacesEveryCellPassedAsOneUndoStep()
    {
        Mapper m;
        MessageCatcher messages;
        m.blockPicture(6);
        m.load();
        m.chooseBlock(6);
        // One move from the first cell of row 1 to its last passes every cell between.
        CellGrid* cells = m.cells();
        test::pressCell(cells, 9);
        // A fast mouse sends few move events, so the form has to fill in the cells between two of
        // them. Here a single event jumps from cell 9 to cell 17 and all nine cells of the row
        // must be placed.
        test::moveToCell(cells, 17, Qt::LeftButton);
        // Cell 26 is right under cell 17, as 17 + 9, so this move touches no other cell. Cell 18,
        // the first of that row, comes next to 17 in number but not on the grid, and must stay 0.
        test::moveToCell(cells, 26, Qt::LeftButton);
        test::release(cells, 26);
        QCOMPARE(m.cellRange(9, 17), QList<int>(9, 6));
        QCOMPARE(m.cell(26), 6);
        QCOMPARE(m.cell(18), 0);
        // The steps of a drag are joined from press to release, so a single undo takes back all
        // ten cells.
        QCOMPARE(m.steps(), 1);
        m.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.cellRange(9, 17), QList<int>(9, 0));
        QCOMPARE(m.cell(26), 0);
        QVERIFY(!m.form->document()->modified());

        // A drag with the right button places nothing; a new press is a new step.
        test::drag(cells, {0, 1, 2}, Qt::RightButton);
        QCOMPARE(m.cellRange(0, 2), QList<int>(3, 0));
        test::drag(cells, {0, 1});
        test::drag(cells, {2, 3});
        QCOMPARE(m.cellRange(0, 3), QList<int>(4, 6));
        // Two drags with the same block in neighbouring cells must still be two steps: undo takes
        // back cells 2 and 3 only.
        m.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.cellRange(0, 3), (QList<int>{6, 6, 0, 0}));
        QVERIFY(messages.texts.isEmpty());
    }

    void placingAndLoadingUndoWithTheMappersOwnKeys()
    {
        Mapper m;
        MessageCatcher messages;
        m.screen(0, "1,2,3");
        m.load();
        // load() alone leaves the cells of screen 0 at zero; the button is what reads the file
        // here, and doing so is one undo step.
        m.click("Command5");
        QCOMPARE(m.cellRange(0, 3), (QList<int>{1, 2, 3, 3}));
        QCOMPARE(m.steps(), 1);
        m.chooseBlock(9);
        m.place(0);
        QCOMPARE(m.cell(0), 9);
        // The load button reads 141 values: the file's three, then its last one again.
        m.screen(0, "4,5");
        // The load button replaces the unsaved 9 without a question, which the empty message list
        // at the end confirms. The undo step is what keeps that work from being lost.
        m.click("Command5");
        QCOMPARE(m.cellRange(0, 2), (QList<int>{4, 5, 5}));
        // The button fills cells 0 to 140, while selecting a screen fills just 0 to 44. Cell 141
        // is the first it leaves as it was.
        QCOMPARE(m.cell(140), 5);
        QCOMPARE(m.cell(141), 0);
        QVERIFY(!m.form->document()->modified());

        m.key(Qt::Key_Z, Qt::ControlModifier);
        // One undo brings back every cell the load replaced, the placed 9 among them, so the
        // document counts as modified again. The next undo goes back to what the file held, and it
        // counts as unmodified.
        QCOMPARE(m.cellRange(0, 2), (QList<int>{9, 2, 3}));
        QCOMPARE(m.cell(140), 3);
        QVERIFY(m.form->document()->modified());
        m.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.cell(0), 1);
        QVERIFY(!m.form->document()->modified());
        m.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m.cell(0), 9);
        m.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m.cellRange(0, 2), (QList<int>{4, 5, 5}));
        QCOMPARE(m.cell(140), 5);

        // A selection is a step too, and its undo puts the number back without a read.
        m.screen(3, "7");
        m.scroll("HScroll1")->setValue(3);
        QCOMPARE(m.cell(44), 7);
        // With the file gone, a form that read screen 0 again would get zeros. The 4, 5, 5 below
        // can therefore only come from the undo stack.
        QFile::remove(m.screenFile(0));
        m.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.form->document()->number(), 0);
        // The bar and the number field follow the undone number, but their change must not count
        // as a new selection. That would add a step and discard the redo, and the count of 3 below
        // would not hold.
        QCOMPARE(m.scroll("HScroll1")->value(), 0);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("0"));
        QCOMPARE(m.cellRange(0, 2), (QList<int>{4, 5, 5}));
        QCOMPARE(m.steps(), 3);
        QVERIFY(messages.texts.isEmpty());
    }

    void selectingAScreenReads45CellsTheWayStoredFilesExpect()
    {
        Mapper m;
        MessageCatcher messages;
        m.screen(12, "1,2,3,4,5,6");
        m.screen(3, "255");
        m.load();
        for (int k = 0; k < 191; ++k)
            QCOMPARE(m.cell(k), 0);
        // The size fields say 6 cells, but selecting a screen reads 45 all the same. Stopping at 6
        // would leave cells 7 to 44 at zero.
        m.setSize("3", "2");
        m.scroll("HScroll1")->setValue(12);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("12"));
        // Six values: cells 6 to 44 take the sixth, whatever the size fields say.
        QCOMPARE(m.cellRange(0, 6), (QList<int>{1, 2, 3, 4, 5, 6, 6}));
        QCOMPARE(m.cell(44), 6);
        QCOMPARE(m.cell(45), 0);
        // Typing a number moves the bar and loads that screen.
        m.text("TextNombreMapa")->setText(QStringLiteral("3"));
        QCOMPARE(m.scroll("HScroll1")->value(), 3);
        QCOMPARE(m.cellRange(0, 1), (QList<int>{255, 255}));
        // A number field that names no screen moves nothing.
        for (const char* typed : {"x", "256", "-1", ""}) {
            m.text("TextNombreMapa")->setText(QLatin1String(typed));
            QCOMPARE(m.scroll("HScroll1")->value(), 3);
            QCOMPARE(m.form->document()->number(), 3);
        }
        // A screen without a file: its 45 cells become 0.
        m.scroll("HScroll1")->setValue(40);
        // Screen 3 had filled these cells with 255, so zeros show that a missing file clears them
        // and does not leave the earlier screen under the new number.
        QCOMPARE(m.cellRange(0, 44), QList<int>(45, 0));
        QVERIFY(messages.texts.isEmpty());
    }

    void savingWritesTheScreensLine()
    {
        Mapper m;
        MessageCatcher messages;
        m.load();
        m.text("TextNombreMapa")->setText(QStringLiteral("7"));
        m.setSize("2", "1");
        m.chooseBlock(4);
        m.place(0);
        m.chooseBlock(255);
        m.place(1);
        QVERIFY(m.form->document()->modified());
        QTest::mouseClick(child(m.form.data(), "Command4"), Qt::LeftButton);
        // Saving follows the size fields: at 2 × 1 only cells 0 and 1 are written, whatever the
        // others hold.
        QCOMPARE(readAll(m.screenFile(7)), QByteArray("mapa007  db 4,255\r\n"));
        QVERIFY(!m.form->document()->modified());
        QVERIFY(messages.texts.isEmpty());
    }

    // Each way of replacing the cells asks first when they hold unsaved work: Yes saves
    // the screen under its own number, No goes on without saving.
    void replacingUnsavedCellsAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        // The load button is left out because it asks nothing, as the undo test above shows.
        for (const char* way : {"scroll bar", "number field", "scheme cell", "scheme double click",
                                "thumbnail", "Generar Esquema", "Recuperar Esquema"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, yes").arg(QLatin1String(way))))
                << QString::fromLatin1(way) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, no").arg(QLatin1String(way))))
                << QString::fromLatin1(way) << false;
        }
    }

    void replacingUnsavedCellsAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        Mapper m;
        m.screen(2, "5,5,5");
        m.picture(2, 5);
        // The one numbered cell makes load() select screen 2 without an undo step. The steps
        // counted below are then exactly the selection of 8, the return to 2 and the placed block.
        writeAll(m.asmFile("esquema.asm"), "2\r\n");
        m.load();
        QCOMPARE(m.form->document()->number(), 2);
        m.screen(8, "1,2,3");
        m.picture(8, 1);
        // Cell 5 names screen 8 (which selects it, clean); then back to screen 2.
        m.setSchemeCell(5, QStringLiteral("8"));
        m.scroll("HScroll1")->setValue(2);
        m.setSize("3", "1");
        m.chooseBlock(9);
        m.place(1);
        QVERIFY(m.form->document()->modified());
        // Fixes the starting point: if the setup added a step of its own, the single undo checked
        // near the end would prove nothing.
        QCOMPARE(m.steps(), 3);

        Answers answers({yes});
        if (way == QLatin1String("scroll bar")) {
            m.scroll("HScroll1")->setValue(8);
        } else if (way == QLatin1String("number field")) {
            m.text("TextNombreMapa")->setText(QStringLiteral("8"));
        } else if (way == QLatin1String("scheme cell")) {
            m.setSchemeCell(6, QStringLiteral("8"));
        } else if (way == QLatin1String("scheme double click")) {
            // Cell 5 already reads 8, and setting the same text would not count as a change, so
            // the double click is the way to select its screen again.
            QTest::mouseDClick(m.form->schemeCell(5), Qt::LeftButton);
        } else if (way == QLatin1String("thumbnail")) {
            m.click("Command11");
            // A thumbnail shows, and takes a press, only when its screen has a picture file; that
            // is why the setup writes one for screen 8. With the map offsets at 0, thumbnail 5 is
            // scheme cell 5.
            QVERIFY(m.form->thumbnailShown(5));
            test::pressCell(m.form->thumbnailGrid(), 5);
        } else if (way == QLatin1String("Generar Esquema")) {
            // Writing the scheme loads the screens it names one after the other, 2 and then 8, so
            // it also replaces the unsaved cells and has to ask first.
            m.click("Command8");
        } else {
            // Cells 0 and 5 already hold these numbers, and only cells that change select a
            // screen, so cell 6 is the one that leads to screen 8.
            writeAll(m.asmFile("esquema.asm"), "2,-,-,-,-,8,8\r\n");
            m.click("Command9");
        }
        // The question names the screen being left, not the one asked for, because the cells to be
        // saved belong to number 2. It comes once, even where a command goes through several
        // screens.
        QCOMPARE(answers.questions,
                 QStringList{QStringLiteral("La pantalla 2 tiene cambios sin guardar. ¿Quieres "
                                            "guardarla antes de cambiar de pantalla?")});
        QCOMPARE(answers.texts, answers.questions);
        // Screen 2 saved under its own number, at the size fields' 3 × 1, or left alone.
        QCOMPARE(readAll(m.screenFile(2)),
                 yes ? QByteArray("mapa002  db 5,9,5\r\n") : QByteArray("mapa002  db 5,5,5\r\n"));
        QCOMPARE(readAll(m.screenFile(8)), QByteArray("mapa008  db 1,2,3\r\n"));
        // Either way screen 8 is loaded, unmodified, and one undo step brings 2 back.
        QCOMPARE(m.form->document()->number(), 8);
        QCOMPARE(m.scroll("HScroll1")->value(), 8);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("8"));
        QCOMPARE(m.cellRange(0, 3), (QList<int>{1, 2, 3, 3}));
        QVERIFY(!m.form->document()->modified());
        m.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.form->document()->number(), 2);
        QCOMPARE(m.cellRange(0, 2), (QList<int>{5, 9, 5}));
        // After a Yes the undone cells are what the file holds, so they count as saved; after a No
        // they are still the unsaved work, and a later change of screen would ask again.
        QCOMPARE(m.form->document()->modified(), !yes);

        // Clean cells are replaced without a question.
        answers.texts.clear();
        answers.questions.clear();
        m.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        m.scroll("HScroll1")->setValue(2);
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(m.form->document()->number(), 2);
    }

    void aYesWhoseSaveIsRefusedKeepsTheScreen()
    {
        Mapper m;
        m.screen(2, "5,5");
        m.screen(8, "1");
        m.load();
        m.scroll("HScroll1")->setValue(2);
        m.chooseBlock(9);
        m.place(0);
        const QByteArray before = readAll(m.screenFile(2));
        Answers answers({true});
        // The letter itself brings a message at once, which is cleared next so that only those of
        // the change of screen are counted.
        m.text("TextAnchoPantalla")->setText(QStringLiteral("b"));
        answers.texts.clear();
        m.scroll("HScroll1")->setValue(8);
        QCOMPARE(answers.questions.size(), 1);
        // First the question, then the refusal to save, which quotes the width that cannot be
        // used.
        QCOMPARE(answers.texts.size(), 2);
        QVERIFY2(answers.texts[1].contains(QStringLiteral("«b»")), qPrintable(answers.texts[1]));
        QCOMPARE(readAll(m.screenFile(2)), before);
        QCOMPARE(m.form->document()->number(), 2);
        // The bar had already moved to 8 when the question came, so it has to be put back.
        // Otherwise it and the number field would name a screen whose cells are not the ones
        // loaded.
        QCOMPARE(m.scroll("HScroll1")->value(), 2);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("2"));
        QCOMPARE(m.cell(0), 9);
        QVERIFY(m.form->document()->modified());
    }

    void savingWithABadFieldLeavesTheFile_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("named");
        QTest::newRow("width a letter") << "4"
                                        << "a"
                                        << "5"
                                        << "«a»";
        QTest::newRow("height empty") << "4"
                                      << "9"
                                      << ""
                                      << "«»";
        QTest::newRow("width 0") << "4"
                                 << "0"
                                 << "5"
                                 << "0";
        // 300 names no screen, so typing it leaves screen 4 loaded. Saving goes by the field and
        // refuses, and does not quietly use the number still loaded.
        QTest::newRow("number 300") << "300"
                                    << "9"
                                    << "5"
                                    << "«300»";
        QTest::newRow("number a word") << "x"
                                       << "9"
                                       << "5"
                                       << "«x»";
    }

    void savingWithABadFieldLeavesTheFile()
    {
        QFETCH(QString, number);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, named);
        Mapper m;
        m.screen(4, "1,2,3");
        m.load();
        m.scroll("HScroll1")->setValue(4);
        m.chooseBlock(7);
        m.place(0);
        Answers answers;
        m.text("TextNombreMapa")->setText(number);
        m.text("TextAltoPantalla")->setText(height);
        m.text("TextAnchoPantalla")->setText(width);
        // Setting the fields may already have given messages, depending on the row; they are
        // dropped so that exactly one from the save button is expected.
        answers.texts.clear();
        QTest::mouseClick(child(m.form.data(), "Command4"), Qt::LeftButton);
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY2(answers.texts[0].contains(named), qPrintable(answers.texts[0]));
        QCOMPARE(readAll(m.screenFile(4)), QByteArray("mapa004  db 1,2,3\r\n"));
        // The folder must hold nothing new, such as a file under the number in the field or a
        // half-written one.
        QCOMPARE(QDir(m.path("asm")).entryList(QDir::Files),
                 QStringList{QStringLiteral("map004.asm")});
        QVERIFY(m.form->document()->modified());
    }

    void screenPictureShowsEachBlockUnscaled()
    {
        Mapper m;
        MessageCatcher messages;
        m.blockPicture(1);
        m.blockPicture(2);
        // A picture of another size is cut at its place, never stretched.
        writeBlockPicture(m.gif("bloq003.gif"), blockColour(3), {40, 10});
        m.load();
        // Ten columns in the window against the picture's fixed nine make the difference visible:
        // a cell's place in the picture comes from its number, not from where the grid shows it.
        m.setSize("10", "5");
        m.chooseBlock(1);
        m.place(0);
        m.chooseBlock(2);
        m.place(10); // row 1, column 0 at width 10: the picture's tile 10 is row 1, column 1
        m.chooseBlock(3);
        m.place(44);
        m.place(45); // beyond the 45 cells a picture shows
        QVERIFY(m.form->guardar_pantallas(5).ok());
        const QImage picture = readPicture(m.screenPicture(5));
        QImageReader byContent(m.screenPicture(5));
        // Without this the reader would go by the ".gif" ending. Judging by content shows that the
        // file really holds BMP data.
        byContent.setDecideFormatFromContent(true);
        QCOMPARE(byContent.format(), QByteArray("bmp"));
        QCOMPARE(picture.size(), QSize(252, 140));
        const auto at = [&picture](int k, int x, int y) {
            // Tile k starts at column k mod 9 and row k div 9, in steps of 28: tile 10 at (28, 28)
            // and tile 44 at (224, 112).
            return picture.pixel(28 * (k % 9) + x, 28 * (k / 9) + y);
        };
        QCOMPARE(at(0, 0, 0), blockColour(1));
        QCOMPARE(at(0, 27, 27), blockColour(1));
        QCOMPARE(at(10, 0, 0), blockColour(2));
        QCOMPARE(at(10, 27, 27), blockColour(2));
        QCOMPARE(at(1, 0, 0), qRgb(0, 0, 0));
        // Block 3's 40 × 10 picture: its first 28 columns and 10 rows, the rest background.
        QCOMPARE(at(44, 27, 9), blockColour(3));
        QCOMPARE(at(44, 0, 10), qRgb(0, 0, 0));
        // The very last pixel belongs to tile 44, whose picture has only 10 rows, so it is
        // background. Cell 45 would start at row 140, just outside the image.
        QCOMPARE(picture.pixel(251, 139), qRgb(0, 0, 0));
        QVERIFY(messages.texts.isEmpty());
    }

    void coordinatesToggleRewriteThePictureAndReadThePointer()
    {
        Mapper m;
        MessageCatcher messages;
        m.blockPicture(2);
        m.load();
        m.chooseBlock(2);
        m.place(0);
        FormMapeador* f = m.form;
        CoordinateView* view = f->coordinateView();
        m.click("Command10");
        QCOMPARE(child<QPushButton>(f, "Command10")->text(), QStringLiteral("Diseño"));
        QVERIFY(!view->isHidden());
        for (int k = 0; k < 45; ++k)
            QVERIFY(!f->cellViewShown(k));
        QVERIFY(QFile::exists(m.screenPicture(0)));
        // The view shows the picture stretched over it.
        QCOMPARE(view->picture().pixel(2, 2), blockColour(2));
        // Removing the file shows that leaving the coordinate view writes the picture as well, not
        // only entering it.
        QFile::remove(m.screenPicture(0));
        m.click("Command10");
        QCOMPARE(child<QPushButton>(f, "Command10")->text(), QStringLiteral("Coord."));
        QVERIFY(view->isHidden());
        QVERIFY(f->cellViewShown(0) && f->cellViewShown(44));
        QVERIFY(QFile::exists(m.screenPicture(0)));

        m.click("Command10");
        const struct
        {
            QPointF at;
            const char* across;
            const char* down;
        } points[] = {{{44, 26.5}, "24", "50"},
                      {{0, 0}, "0", "0"},
                      {{87.99, 52.99}, "47", "9F"},
                      {{88 / 9.0, 53 / 5.0}, "8", "20"}};
        // The view's 88 × 53 pixels stand for 72 × 160 units, cut to whole numbers and shown in
        // hexadecimal: x 44 gives 36, or 24, and y 26.5 gives 80, or 50. The third point stays at
        // 71 and 159, the last units. The fourth lies exactly on a cell's edge and must give 8 and
        // 32, not one less.
        for (const auto& p : points) {
            // Built by hand because the test library's own mouse move takes whole pixels, and
            // these points lie between them. No button is held: moving the pointer is enough.
            QMouseEvent move(QEvent::MouseMove, p.at, view->mapToGlobal(p.at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
            QCOMPARE(m.text("TextCx")->text(), QLatin1String(p.across));
            QCOMPARE(m.text("TextCy")->text(), QLatin1String(p.down));
        }
        QVERIFY(messages.texts.isEmpty());
    }

    void generatingTheSchemeWritesItAndEachScreensPicture()
    {
        Mapper m;
        MessageCatcher messages;
        m.blockPicture(1);
        m.blockPicture(2);
        m.screen(0, "1");
        m.screen(1, "2");
        m.screen(2, "1,2");
        m.load();
        m.click("Command7");
        m.setSchemeCell(0, QStringLiteral("0"));
        m.setSchemeCell(1, QStringLiteral("1"));
        m.setSchemeCell(20, QStringLiteral("2"));
        // Starts from a screen outside the scheme, so the pictures can only be right if each
        // screen is loaded before its picture is written. Screen 5 must get none.
        m.scroll("HScroll1")->setValue(5);
        m.click("Command8");
        const QStringList items = schemeItems(readAll(m.asmFile("esquema.asm")));
        QCOMPARE(items.size(), 180);
        QCOMPARE(items.mid(0, 3), (QStringList{"0", "1", "-"}));
        QCOMPARE(items[20], QStringLiteral("2"));
        // 180 cells less the three that name a screen. Cells are written row after row, so cell 20
        // is the first of the second row.
        QCOMPARE(items.count(QStringLiteral("-")), 177);
        QVERIFY(readAll(m.asmFile("esquema.asm")).endsWith("-\r\n"));
        // Each picture from its own screen's cells; screen 2 is loaded afterwards.
        QCOMPARE(readPicture(m.screenPicture(0)).pixel(0, 0), blockColour(1));
        QCOMPARE(readPicture(m.screenPicture(1)).pixel(0, 0), blockColour(2));
        // Screen 2 holds blocks 1 and 2, and pixel 28 is the first of its second tile, so this
        // differs from a picture of either other screen.
        QCOMPARE(readPicture(m.screenPicture(2)).pixel(28, 0), blockColour(2));
        QCOMPARE(m.form->document()->number(), 2);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("2"));
        QCOMPARE(m.cellRange(0, 2), (QList<int>{1, 2, 2}));
        QCOMPARE(QDir(m.path("gif")).entryList({"pant*"}, QDir::Files).size(), 3);

        // All "-": 180 items and no picture.
        Mapper empty;
        empty.load();
        empty.click("Command8");
        QCOMPARE(readAll(empty.asmFile("esquema.asm")),
                 QByteArray("-") + QByteArray(",-").repeated(179) + "\r\n");
        QVERIFY(QDir(empty.path("gif")).entryList({"pant*"}, QDir::Files).isEmpty());
        QVERIFY(messages.texts.isEmpty());
    }

    void aBadSchemeCellIsNamedAndNothingIsWritten_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("place");
        // The message counts rows and columns from 1, with 20 cells to a row: cell 21 is row 1,
        // column 1 from zero, so "fila 2, columna 2".
        QTest::newRow("a comma") << 21 << "1,2"
                                 << "fila 2, columna 2";
        QTest::newRow("a word") << 0 << "x"
                                << "fila 1, columna 1";
        QTest::newRow("above 255") << 179 << "256"
                                   << "fila 9, columna 20";
        QTest::newRow("a fraction") << 40 << "2.5"
                                    << "fila 3, columna 1";
        QTest::newRow("empty") << 19 << ""
                               << "fila 1, columna 20";
    }

    void aBadSchemeCellIsNamedAndNothingIsWritten()
    {
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(QString, place);
        Mapper m;
        m.screen(3, "1");
        writeAll(m.asmFile("esquema.asm"), "-\r\n");
        m.load();
        m.click("Command7");
        // A valid cell beside the wrong one: if the scheme were checked while it is written,
        // screen 3 could already have its picture by the time the wrong cell is met. All cells
        // have to be checked before the first write.
        m.setSchemeCell(5, QStringLiteral("3"));
        m.setSchemeCell(cell, text);
        const int number = m.form->document()->number();
        Answers answers;
        m.click("Command8");
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY2(answers.texts[0].contains(place), qPrintable(answers.texts[0]));
        QVERIFY2(answers.texts[0].contains(QStringLiteral("«%1»").arg(text)),
                 qPrintable(answers.texts[0]));
        QCOMPARE(readAll(m.asmFile("esquema.asm")), QByteArray("-\r\n"));
        QVERIFY(QDir(m.path("gif")).entryList({"pant*"}, QDir::Files).isEmpty());
        QCOMPARE(m.form->document()->number(), number);
        // The cell can hold the focus only because the scheme frame was opened above; a hidden
        // field cannot take it.
        QVERIFY(m.form->schemeCell(cell)->hasFocus());
    }

    void recoveringTheSchemeSelectsItsScreensInTurn()
    {
        Mapper m;
        MessageCatcher messages;
        m.screen(4, "4");
        m.screen(6, "6,1");
        // 100 items: cells 0..99 are read, the rest keep their texts.
        QStringList items(100, QStringLiteral("-"));
        items[3] = QStringLiteral("6");
        items[10] = QStringLiteral("4");
        writeAll(m.asmFile("esquema.asm"), items.join(QLatin1Char(',')).toLatin1() + "\r\n");
        m.load();
        // At load the last numbered cell's screen stays loaded, and nothing is to undo.
        QCOMPARE(m.form->document()->number(), 4);
        QCOMPARE(m.cellRange(0, 1), (QList<int>{4, 4}));
        QCOMPARE(m.form->schemeCell(3)->text(), QStringLiteral("6"));
        QCOMPARE(m.steps(), 0);

        // Only the cells the read changes select: cell 10 back to 4, not cell 3's 6.
        m.setSchemeCell(150, QStringLiteral("x"));
        m.setSchemeCell(10, QStringLiteral("-"));
        // Of the three edits just this one selects a screen, which gives the first undo step.
        // Reading the scheme again selects 4 for the second; putting cell 99 back to "-" selects
        // nothing.
        m.setSchemeCell(99, QStringLiteral("9"));
        QCOMPARE(m.form->document()->number(), 9);
        m.click("Command9");
        QCOMPARE(m.form->schemeCell(10)->text(), QStringLiteral("4"));
        QCOMPARE(m.form->schemeCell(99)->text(), QStringLiteral("-"));
        // The file has 100 items, so cell 150 is beyond its end and keeps even a text that is no
        // number, in the field and in the stored scheme alike.
        QCOMPARE(m.form->schemeCell(150)->text(), QStringLiteral("x"));
        QCOMPARE(m.form->scheme().cells[150], std::string("x"));
        QCOMPARE(m.form->document()->number(), 4);
        QCOMPARE(m.cellRange(0, 2), (QList<int>{4, 4, 4}));
        QCOMPARE(m.steps(), 2);

        // Typing in a scheme cell selects its screen; "-" or a word selects nothing.
        m.setSchemeCell(60, QStringLiteral("6"));
        QCOMPARE(m.form->document()->number(), 6);
        QCOMPARE(m.cellRange(0, 2), (QList<int>{6, 1, 1}));
        m.setSchemeCell(61, QStringLiteral("-"));
        m.setSchemeCell(62, QStringLiteral("x"));
        QCOMPARE(m.form->document()->number(), 6);
        QVERIFY(messages.texts.isEmpty());
    }

    void mapViewOffsetsAndEditingFromAThumbnail()
    {
        Mapper m;
        MessageCatcher messages;
        m.screen(46, "3");
        for (const int s : {46, 7, 179})
            m.picture(s, s);
        m.load();
        m.setSchemeCell(46, QStringLiteral("46"));
        m.setSchemeCell(4, QStringLiteral("7"));
        m.setSchemeCell(179, QStringLiteral("179"));
        m.setSchemeCell(5, QStringLiteral("8")); // no picture
        // Naming screens in the scheme also selected them, 8 being the last. Going back to 0 lets
        // the checks below see whether a click changed the screen.
        m.scroll("HScroll1")->setValue(0);
        FormMapeador* f = m.form;
        m.click("Command11");
        QCOMPARE(child<QPushButton>(f, "Command11")->text(), QStringLiteral("Diseño"));
        QVERIFY(!child(f, "FrameMapa")->isHidden());
        QVERIFY(child(f, "FramePantalla")->isHidden());

        m.scroll("HScroll2")->setValue(4);
        m.scroll("VScroll2")->setValue(1);
        QCOMPARE(m.text("desplazhtal")->text(), QStringLiteral("4"));
        QCOMPARE(m.text("desplazvcal")->text(), QStringLiteral("1"));
        QCOMPARE(f->mapOffsets(), (MapViewOffsets{4, 1}));
        // Thumbnail 12 (row 1, column 2) shows cell 46; only it has a screen with a picture.
        for (int t = 0; t < 70; ++t)
            QCOMPARE(f->thumbnailShown(t), t == 12);
        QCOMPARE(Mapper::shown(f->thumbnailGrid(), f->thumbnailGrid()->cellRect(12)),
                 blockColour(46));
        // A hidden thumbnail takes no click.
        test::pressCell(f->thumbnailGrid(), 11);
        QCOMPARE(f->document()->number(), 0);
        QVERIFY(!child(f, "FrameMapa")->isHidden());

        test::pressCell(f->thumbnailGrid(), 12);
        QCOMPARE(f->document()->number(), 46);
        QCOMPARE(m.text("TextNombreMapa")->text(), QStringLiteral("46"));
        QCOMPARE(m.cell(0), 3);
        QVERIFY(child(f, "FrameMapa")->isHidden());
        QVERIFY(!child(f, "FramePantalla")->isHidden());
        QCOMPARE(child<QPushButton>(f, "Command11")->text(), QStringLiteral("Mapa"));

        // At the far offsets: columns 10..19, and row 6 falls beyond the scheme.
        m.click("Command11");
        m.scroll("HScroll2")->setValue(10);
        m.scroll("VScroll2")->setValue(3);
        QCOMPARE(m.text("desplazhtal")->text(), QStringLiteral("10"));
        for (int t = 0; t < 70; ++t)
            QCOMPARE(f->thumbnailShown(t), t == 59); // cell 179: row 8, column 19
        m.scroll("HScroll2")->setValue(0);
        m.scroll("VScroll2")->setValue(0);
        for (int t = 0; t < 70; ++t)
            QCOMPARE(f->thumbnailShown(t), t == 4 || t == 26); // screen 8 has no picture
        // "Mapa" again hides the view and changes nothing else.
        m.click("Command11");
        QVERIFY(child(f, "FrameMapa")->isHidden());
        QCOMPARE(f->document()->number(), 46);

        // "Generar Esquema" while the view shows: the new pictures show at once.
        m.click("Command11");
        QVERIFY(!f->thumbnailShown(5));
        // Screen 8 had no picture, so thumbnail 5 was hidden. The command writes one, and the open
        // view has to look at the files again for it to appear.
        m.click("Command8");
        QVERIFY(f->thumbnailShown(5));
        QVERIFY(messages.texts.isEmpty());
    }

    void esquemaTogglesTheWindowHeight()
    {
        Mapper m;
        m.load();
        FormMapeador* f = m.form;
        QMdiSubWindow* sub = childWindowOf(f);
        // The room the subwindow's own border takes, measured once: it must stay the same when the
        // height changes, or the form would be cut or leave a gap.
        const QSize frame = sub->size() - f->size();
        QCOMPARE(f->windowHeightTwips(), 7500);
        const int heights[] = {10200, 7500, 10200};
        for (const int height : heights) {
            m.click("Command7");
            QCOMPARE(f->windowHeightTwips(), height);
            QCOMPARE(f->height(), pixelsFromTwips(height));
            QCOMPARE(sub->size(), f->size() + frame);
            QCOMPARE(!child(f, "FrameEsquema")->isHidden(), height == 10200);
        }
        // The load returns it to 7500.
        m.load();
        QCOMPARE(f->windowHeightTwips(), 7500);
        QVERIFY(child(f, "FrameEsquema")->isHidden());
    }

    void definirBloquesAsksForTheBlockEditor()
    {
        Mapper m;
        m.load();
        // The form only asks for the block editor through this signal; opening it is left to
        // whoever listens.
        QSignalSpy wanted(m.form.data(), &FormMapeador::blockEditorRequested);
        m.click("Command6");
        QCOMPARE(wanted.count(), 1);
    }

    void failedWritesAreToldOncePerCommandAndKeepTheOldFiles()
    {
        Mapper m;
        m.screen(0, "1");
        m.screen(1, "2");
        writeAll(m.asmFile("esquema.asm"), "old\r\n");
        writeAll(m.asmFile("mapas.asm"), "old\r\n");
        m.load();
        m.setSchemeCell(0, QStringLiteral("0"));
        m.setSchemeCell(1, QStringLiteral("1"));
        writeAll(m.screenPicture(0), "old");
        Answers answers;
        // Every write fails at its last stage, when the finished file would take the place of the
        // old one, and files on disk must then be as they were. The fault lasts to the end of the
        // test and comes after the setup, which needs its own files written.
        const detail::ScopedWriteFault fault([](detail::WriteStage stage) {
            return stage == detail::WriteStage::Rename ? EACCES : 0;
        });
        struct Command
        {
            const char* button;
            QStringList files; // named in the one message, the first one first
        };
        // The scheme and the map collection each write several files, so one failure must not stop
        // the rest or give a message apiece. The last two name screen 1 because scheme cell 1 was
        // set last and selected it.
        const Command commands[] = {
            {"Command8", {"asm/esquema.asm", "gif/pant000.gif", "gif/pant001.gif"}},
            {"Command3", {"asm/mapas.asm", "asm/bloques.asm", "asm/subbloques.asm"}},
            {"Command4", {"asm/map001.asm"}},
            {"Command10", {"gif/pant001.gif"}},
        };
        for (const Command& c : commands) {
            answers.texts.clear();
            m.click(QLatin1String(c.button));
            QVERIFY2(answers.texts.size() == 1, c.button);
            const QString& text = answers.texts[0];
            // The message opens with the first file that failed; the others only have to be named
            // somewhere after it.
            QVERIFY2(
                text.startsWith(QStringLiteral("No se puede guardar %1").arg(m.path(c.files[0]))),
                qPrintable(text));
            for (const QString& file : c.files)
                QVERIFY2(text.contains(m.path(file)), qPrintable(text));
        }
        QCOMPARE(readAll(m.asmFile("esquema.asm")), QByteArray("old\r\n"));
        QCOMPARE(readAll(m.asmFile("mapas.asm")), QByteArray("old\r\n"));
        QCOMPARE(readAll(m.screenPicture(0)), QByteArray("old"));
        QCOMPARE(readAll(m.screenFile(1)), QByteArray("mapa001  db 2\r\n"));
    }

    void emptyFolderValuesMeanOurOwnFolders()
    {
        Mapper m(true);
        MessageCatcher messages;
        // Only the picture folder is made here. The files read from "mapa/asm" below show that the
        // program makes that folder itself when it needs it.
        QDir(m.path("mapa/gif")).mkpath(QStringLiteral("."));
        writeBlockPicture(m.path("mapa/gif/bloq002.gif"), blockColour(2));
        m.load();
        m.chooseBlock(2);
        QVERIFY(m.form->slotPicture(0));
        m.place(0);
        m.click("Command4");
        m.click("Command10");
        m.click("Command3");
        QCOMPARE(readAll(m.path("mapa/asm/map000.asm")).left(14), QByteArray("mapa000  db 2,"));
        QVERIFY(QFile::exists(m.path("mapa/gif/pant000.gif")));
        QCOMPARE(readAll(m.path("mapa/asm/mapas.asm")).left(14), QByteArray("mapa000  db 2,"));
        QVERIFY(!QFile::exists(m.path("map000.asm")));
        // An empty folder value put in front of a file name would give a relative path, which
        // lands in the folder the test runs in. Neither that folder nor the top of the test's own
        // may get the file.
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("map000.asm"))));
        QVERIFY2(m.form->toolTip().contains(QDir(m.path("mapa/gif/")).path()),
                 qPrintable(m.form->toolTip()));
        QVERIFY(messages.texts.isEmpty());
    }

    void closingWithUnsavedCellsAsks()
    {
        for (const bool yes : {true, false}) {
            Mapper m;
            m.load();
            m.chooseBlock(3);
            m.place(0);
            Answers answers({yes});
            QSignalSpy closed(m.form.data(), &FormMapeador::closed);
            // Closes the window around the form, as its close button does, so the question has to
            // come from the way the two are tied together.
            childWindowOf(m.form)->close();
            QCOMPARE(answers.questions.size(), 1);
            QCOMPARE(closed.count(), 1);
            // Both answers close the window; only the Yes leaves a file behind, for screen 0,
            // which had none before.
            QCOMPARE(QFile::exists(m.screenFile(0)), yes);
        }
        // A Yes whose save fails keeps the window open.
        Mapper m;
        m.load();
        m.chooseBlock(3);
        m.place(0);
        // An empty height gives no message when it is set, but saving refuses it. The Yes can then
        // not be carried out, and closing would lose the cells, so the window has to stay.
        m.text("TextAltoPantalla")->setText(QString());
        Answers answers({true});
        QSignalSpy closed(m.form.data(), &FormMapeador::closed);
        childWindowOf(m.form)->close();
        QCOMPARE(closed.count(), 0);
        QVERIFY(childWindowOf(m.form)->isVisible());
    }
};

QTEST_MAIN(TestMapper)
#include "test_mapper.moc"
