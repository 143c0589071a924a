// The sprite editor as a user drives it: pens, painting, size, mode, tools, undo.

#include "core/encoding/listing.h"
#include "core/files/field_reader.h"
#include "support/sprite_editor_window.h"
#include "support/ui_test_support.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/child_window.h"
#include "ui/shell/picture_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"
#include "ui/sprite/form_zoom.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>

using namespace tarvo;
using tarvo::test::child;

namespace {

// Short ways to drive the editor's controls and to read the model behind them. Most tests act
// through the widgets and check the model; some set up cells through the workspace instead, which
// skips the mouse handling.
struct Editor : test::SpriteEditorWindow
{
    // Focus and key tests need this: hasFocus() is true only in the active window.
    Editor() { QApplication::setActiveWindow(&form); }
    Colour cell(int i) const { return model().sprite.cell(i); }
    CellGrid* grid() const { return form.grid(); }
    void pressPen(int pen, Qt::MouseButton button)
    {
        // A press without a release is enough, because the swatches act on the press.
        QTest::mousePress(child(&form, QStringLiteral("Label2(%1)").arg(pen)), button);
    }
    void setMode(int mode) { click(mode == 0 ? "Option1(0)" : "Option1(1)"); }
    QString width() const { return child<QLineEdit>(&form, "TextAncho")->text(); }
    QString height() const { return child<QLineEdit>(&form, "TextAlto")->text(); }
    bool checked(const char* name) const { return child<QToolButton>(&form, name)->isChecked(); }
    // The undo stack's index goes up by one for each step done and down by one for each undo.
    // Tests compare it with an earlier value, since setting up a sprite may add steps too.
    int steps() { return workspace.undoStack()->index(); }
    // Ctrl+Z (or Ctrl+Shift+Z) where the grid has the focus.
    void undoKey(Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Z, modifiers);
    }
};

// The cells painted in the left colour.
QSet<int> leftCells(const Editor& e)
{
    QSet<int> cells;
    for (int i = 0; i < kGridCells; ++i)
        if (e.cell(i) == EditorModel::kInitialLeft)
            cells.insert(i);
    return cells;
}

constexpr Colour kLeft = EditorModel::kInitialLeft;
// Untouched cells have this colour too. A test that must see the right button's paint therefore
// chooses another pen for it first.
constexpr Colour kRight = EditorModel::kInitialRight;
constexpr Colour kWhite = 0x00FFFFFF;

} // namespace

// Each test builds its own window, and those that loop over the modes build one for each mode, so
// paint, undo steps and chosen tools do not carry over. The zoom tests use the whole frame,
// because it is the frame that answers the editor's request for a zoom.
class TestSpriteEditor : public QObject
{
    Q_OBJECT

private slots:
    void swatchPressesChooseTheColours()
    {
        Editor e;
        e.pressPen(3, Qt::LeftButton);
        QCOMPARE(e.model().left, Colour(0x000000F4));
        e.pressPen(16, Qt::RightButton);
        QCOMPARE(e.model().right, kMaskColour);
        // The middle button must choose nothing, so both colours are checked again for the values
        // they had before.
        e.pressPen(4, Qt::MiddleButton);
        QCOMPARE(e.model().left, Colour(0x000000F4));
        QCOMPARE(e.model().right, kMaskColour);
        QCOMPARE(child<QLabel>(&e.form, "LabelCPC(1)")->text(), QStringLiteral("24"));
        QCOMPARE(child<QLabel>(&e.form, "LabelCPC(16)")->text(), QStringLiteral("99"));
        QCOMPARE(child<QLabel>(&e.form, "Label2(16)")->text(), QString());
        QCOMPARE(child<QGroupBox>(&e.form, "FrColores")->title(), QStringLiteral("Colores"));
    }

    void penNumbersReadOnTheirColours()
    {
        // The initial inks: pen 0 dark blue, 1 bright yellow, 4 bright white, 5 black.
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        const struct
        {
            int pen;
            bool blackText;
        } cases[] = {{0, false}, {1, true}, {4, true}, {5, false}};
        // Each swatch is drawn to an image and its near-black and near-white pixels are counted.
        // The limits of 60 and 200 leave out the grey edges that smoothed text has.
        for (const auto& c : cases) {
            auto* swatch = child<QLabel>(&e.form, QStringLiteral("Label2(%1)").arg(c.pen));
            QCOMPARE(swatch->text(), QString::number(c.pen));
            // Inside the border: the number's pixels are black or white, not the ground's.
            const QImage picture =
                swatch->grab().toImage().copy(swatch->rect().adjusted(3, 3, -3, -3));
            int black = 0, white = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor p = picture.pixelColor(x, y);
                    // All three channels must be dark, or all three light. A bright yellow ground
                    // counts as neither: its red is too high for black and its blue too low for
                    // white.
                    black += p.red() < 60 && p.green() < 60 && p.blue() < 60;
                    white += p.red() > 200 && p.green() > 200 && p.blue() > 200;
                }
            // Pens 4 and 5 are let off the second half of the check, because their own ground is
            // white or black and would be counted along with the number.
            if (c.blackText)
                QVERIFY2(black > 0 && (c.pen == 4 || white == 0), qPrintable(swatch->objectName()));
            else
                QVERIFY2(white > 0 && (c.pen == 5 || black == 0), qPrintable(swatch->objectName()));
        }
    }

    void modeOneSaysBesideTheListingWhichCellsItCannotHold()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        e.click("Label7"); // 16 x 16
        e.pressPen(9, Qt::LeftButton);
        // Row 1, column 3 is cell 73 and row 2, column 0 is cell 140. The note must name the first
        // in grid order, which is the one with the higher column, so a search by columns would
        // fail here.
        test::pressCell(e.grid(), cellIndex(1, 3));
        test::pressCell(e.grid(), cellIndex(2, 0));
        auto* note = child<QLabel>(&e.form, "LabelAvisoModo1");
        auto* listing = child<QPlainTextEdit>(&e.form, "Text_codigoASM");
        e.click("Command_ver_codigo_Asm");
        QVERIFY(listing->isVisible());
        QVERIFY(!note->isVisible()); // mode 0 holds pen 9

        e.setMode(1);
        e.click("CommandCopiarAsm"); // rebuilds the listing shown
        QVERIFY(note->isVisible());
        // Column and row are counted from zero in the note, as they are in cellIndex().
        QCOMPARE(note->text(), QStringLiteral("Aviso: 2 celdas usan las plumas 4 a 15, que el modo "
                                              "1 no puede mostrar; se escriben como pluma 0 (la "
                                              "primera en la columna 3, fila 1)."));
        QCOMPARE(note->accessibleName(), note->text());
        QVERIFY(!note->geometry().intersects(listing->geometry()));
        QVERIFY(e.form.rect().contains(listing->geometry()));

        // Hidden with the listing, and gone once the cells are painted in a pen mode 1 has.
        e.click("Command_ver_codigo_Asm");
        QVERIFY(!note->isVisible());
        // Only one of the two cells is repainted, so the note must come back with the count of one
        // and its singular wording.
        e.pressPen(1, Qt::LeftButton);
        test::pressCell(e.grid(), cellIndex(1, 3));
        e.click("Command_ver_codigo_Asm");
        QCOMPARE(note->text().left(29), QStringLiteral("Aviso: 1 celda usa una pluma "));
        // Repainting the last cell is not enough to take the note away in this test: the copy that
        // follows rebuilds the listing, and the note with it.
        test::pressCell(e.grid(), cellIndex(2, 0));
        e.click("CommandCopiarAsm");
        QVERIFY(!note->isVisible());
    }

    void modeOneHidesPensFourToFifteen()
    {
        Editor e;
        e.setMode(1);
        QCOMPARE(e.form.windowTitle(), QStringLiteral("TARVO Modo 1: 4 Colores"));
        // Pens 0 to 3 stay, and so does swatch 16, which holds the mask colour and is no pen of
        // the mode.
        for (int i = 0; i < 17; ++i)
            QCOMPARE(child(&e.form, QStringLiteral("Label2(%1)").arg(i))->isVisible(),
                     i < 4 || i == 16);
        e.pressPen(3, Qt::LeftButton);
        QCOMPARE(e.model().left, Colour(0x000000F4));
        // The width goes in whole bytes: a byte holds four pixels in mode 1 and two in mode 0,
        // hence steps of 4 and 2.
        QCOMPARE(child<QScrollBar>(&e.form, "VScroll2")->singleStep(), 4);
        e.setMode(0);
        QCOMPARE(e.form.windowTitle(), QStringLiteral("TARVO Modo 0: 16 Colores"));
        QVERIFY(child(&e.form, "Label2(9)")->isVisible());
        QCOMPARE(child<QScrollBar>(&e.form, "VScroll2")->singleStep(), 2);
    }

    void gridGeometryFollowsTheMode()
    {
        Editor e;
        auto* frame = child<QGroupBox>(&e.form, "FrameGrid");
        QCOMPARE(frame->geometry(), QRect(8, 80, 577, 183));
        QCOMPARE(e.grid()->pos(), QPoint(8, 16));
        // Cells stand 8 pixels apart across and 4 down in mode 0: column 3 starts at 24 and row 2
        // at 8. The rectangle is one pixel larger each way, so neighbours share their border line.
        QCOMPARE(e.grid()->cellRect(cellIndex(2, 3)), QRect(24, 8, 9, 5));
        auto* preview = child<PictureBox>(&e.form, "Picture1");
        // 70 cells of 4 pixels need 280 of the 284. In mode 1 a cell is 2 pixels wide, and 140 of
        // the 143 are enough.
        QCOMPARE(preview->geometry(), QRect(40, 16, 284, 86));
        e.setMode(1);
        QCOMPARE(frame->geometry(), QRect(8, 80, 577, 345));
        QCOMPARE(e.grid()->cellRect(cellIndex(2, 3)), QRect(24, 16, 9, 9));
        QCOMPARE(preview->geometry(), QRect(109, 16, 143, 86));
    }

    void pressPaintsTheCellInBothLayouts()
    {
        for (int mode : {0, 1}) {
            Editor e;
            e.setMode(mode);
            // The four corners of the 70 by 40 grid and one cell inside it: 69 ends the first row,
            // 2799 ends the last. A wrong row height or column width shows at the far corners
            // first.
            for (int cell : {0, 69, cellIndex(39, 0), 2799, cellIndex(17, 33)}) {
                test::pressCell(e.grid(), cell, Qt::LeftButton);
                QCOMPARE(e.cell(cell), kLeft);
                test::release(e.grid(), cell);
            }
            // White is chosen for the right button because its initial colour is the one untouched
            // cells have, and a press with it would change nothing to see.
            e.pressPen(4, Qt::RightButton);
            test::pressCell(e.grid(), 70, Qt::RightButton);
            QCOMPARE(e.cell(70), kWhite);
            QCOMPARE(e.cell(71), kRight);
        }
    }

    void dragsPaintEveryCellPassedOver()
    {
        Editor e;
        // One move event across sixty cells: a fast drag leaves no gaps.
        test::pressCell(e.grid(), cellIndex(5, 0));
        test::moveToCell(e.grid(), cellIndex(5, 60), Qt::LeftButton);
        test::release(e.grid(), cellIndex(5, 60));
        for (int c = 0; c <= 60; ++c)
            QCOMPARE(e.cell(cellIndex(5, c)), kLeft);
        // The cell after the last one must be clean, so the line may not run past the point where
        // the mouse was let go.
        QCOMPARE(e.cell(cellIndex(5, 61)), kRight);

        // A diagonal drag reaches every row between.
        test::pressCell(e.grid(), cellIndex(10, 10));
        test::moveToCell(e.grid(), cellIndex(30, 30), Qt::LeftButton);
        // The test does not fix which cells the slanted line takes, only that no row from 10 to 30
        // is left out. The drag before it painted row 5 alone and cannot help a row pass.
        for (int r = 10; r <= 30; ++r) {
            bool any = false;
            for (int c = 0; c < 70; ++c)
                any = any || e.cell(cellIndex(r, c)) == kLeft;
            QVERIFY2(any, qPrintable(QStringLiteral("row %1 skipped").arg(r)));
        }
    }

    void bothButtonsPaintNothing()
    {
        for (int mode : {0, 1}) {
            Editor e;
            e.setMode(mode);
            e.pressPen(4, Qt::RightButton); // neither colour is the cells' own
            QVERIFY(e.model().left != Sprite::kInitialCell);
            QVERIFY(e.model().right != Sprite::kInitialCell);
            const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
            test::pressCell(e.grid(), 100, Qt::LeftButton);
            // The right button goes down while the left is still held. From here both are reported
            // as down, so neither this press nor the moves after it may paint.
            test::pressAt(e.grid(), e.grid()->cellRect(101).center(), Qt::RightButton, both);
            test::moveToCell(e.grid(), 140, both);
            test::moveToCell(e.grid(), cellIndex(20, 20), both);
            test::release(e.grid(), cellIndex(20, 20));
            // Cell 100 keeps the left colour from the press made before the second button went
            // down. Every other cell must still have the initial colour, those under the long
            // moves included.
            for (int i = 0; i < kGridCells; ++i)
                QCOMPARE(e.cell(i), i == 100 ? kLeft : Sprite::kInitialCell);
        }
    }

    void oneStrokeIsOneStepWhereverThePressLands()
    {
        Editor e;
        // undoKey() gives the grid the focus, and that takes effect only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        e.click("Label6"); // 8 x 16
        test::drag(e.grid(), {cellIndex(0, 0), cellIndex(0, 3)});
        // A press on a hidden cell begins the next stroke, which then comes into the sprite.
        test::pressCell(e.grid(), cellIndex(5, 20));
        // The sprite is 8 wide, so the line from column 20 to column 2 comes into sight at column
        // 7. The part in columns 8 to 20 must leave no paint.
        test::moveToCell(e.grid(), cellIndex(5, 2), Qt::LeftButton);
        test::release(e.grid(), cellIndex(5, 2));
        QCOMPARE(e.cell(cellIndex(5, 2)), kLeft);
        QCOMPARE(e.cell(cellIndex(5, 20)), kRight);
        // One undo takes back the whole second stroke, columns 7 and 2 alike, and leaves the first
        // stroke in row 0. Had the hidden press joined the two strokes, row 0 would be lost as
        // well.
        e.undoKey();
        QCOMPARE(e.cell(cellIndex(5, 2)), kRight);
        QCOMPARE(e.cell(cellIndex(5, 7)), kRight);
        for (int c = 0; c <= 3; ++c)
            QCOMPARE(e.cell(cellIndex(0, c)), kLeft);
        e.undoKey();
        QCOMPARE(e.cell(cellIndex(0, 0)), kRight);
    }

    void quickDragsPaintEveryCellTheyCross()
    {
        {
            // The window system turns Qt's merging of mouse moves on as the application
            // starts; merged moves lose a quick drag's corners. The grid turns it off.
            QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
            Editor e;
            QVERIFY(!QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
        }
        for (int mode : {0, 1}) {
            // The U (row, column) (10,10) -> (10,40) -> (30,40) -> (30,10), only its
            // corners arriving: its three sides and nothing else.
            Editor e;
            e.setMode(mode);
            test::drag(e.grid(), {cellIndex(10, 10), cellIndex(10, 40), cellIndex(30, 40),
                                  cellIndex(30, 10)});
            QSet<int> u;
            for (int c = 10; c <= 40; ++c)
                u << cellIndex(10, c) << cellIndex(30, c);
            for (int r = 10; r <= 30; ++r)
                u << cellIndex(r, 40);
            // Sets are compared, so a cell too many fails as surely as a gap.
            QCOMPARE(leftCells(e), u);
        }
        {
            // A move whose line cuts one pixel off the corner of cell (1, 1).
            Editor e;
            e.setMode(1); // 8 x 8 pixel cells
            // The press is in row 1, column 0 and the move ends in row 0, column 1. Neither point
            // lies in cell (1, 1), so it can be painted only by following the line between them.
            test::pressAt(e.grid(), {5, 12}, Qt::LeftButton, Qt::LeftButton);
            test::moveTo(e.grid(), {13, 4}, Qt::LeftButton);
            QCOMPARE(leftCells(e), (QSet<int>{cellIndex(1, 0), cellIndex(1, 1), cellIndex(0, 1)}));
        }
    }

    void toolButtonsShowTheToolThatIsOn()
    {
        const struct
        {
            // The clicks made in a new window, in order, then the one button that must be down and
            // the tool the model must have. With no click it is the pencil.
            QStringList clicks;
            const char* on;
            SpriteTool tool;
        } cases[] = {
            {{}, "Command7", SpriteTool::Pencil},
            {{"CommandZoom"}, "CommandZoom", SpriteTool::ZoomPick},
            {{"CommandZoom", "CommandZoom"}, "CommandZoom", SpriteTool::ZoomPick},
            {{"Command7", "Command7"}, "Command7", SpriteTool::Pencil},
            {{"CommandZoom", "Command7"}, "Command7", SpriteTool::Pencil},
            {{"Commandfill", "Commandfill"}, "Commandfill", SpriteTool::Fill},
            {{"Commandfill", "CommandZoom", "CommandZoom"}, "CommandZoom", SpriteTool::ZoomPick},
        };
        for (const auto& c : cases) {
            Editor e;
            for (const QString& name : c.clicks)
                QTest::mouseClick(child(&e.form, name), Qt::LeftButton);
            const QString what = c.clicks.join(",");
            QVERIFY2(e.model().tool == c.tool, qPrintable(what));
            // All three buttons are checked each time. Clicking the tool that is on must neither
            // release it nor leave a second button down.
            for (const char* name : {"Command7", "CommandZoom", "Commandfill"})
                QVERIFY2(e.checked(name) == (qstrcmp(name, c.on) == 0),
                         qPrintable(what + " " + name));
        }

        // Two clicks on the zoom: a press opens the zoom and paints nothing.
        Editor e;
        QSignalSpy zoom(&e.form, &FormTarvo::zoomRequested);
        e.click("CommandZoom");
        e.click("CommandZoom");
        test::pressCell(e.grid(), 2799);
        test::moveToCell(e.grid(), 2798, Qt::LeftButton);
        // The move to the next cell must not ask for a second zoom: one press, one request.
        QCOMPARE(zoom.size(), 1);
        // Column first, then row. The zoom shows 18 by 18 cells, so for the last cell the offsets
        // stop at 70 - 18 = 52 and 40 - 18 = 22.
        QCOMPARE(zoom.at(0), (QVariantList{52, 22}));
        QCOMPARE(leftCells(e), QSet<int>());
        // The model changing by itself shows too.
        e.workspace.setTool(SpriteTool::Pencil);
        QVERIFY(e.checked("Command7"));
        QVERIFY(!e.checked("CommandZoom"));
    }

    void fillToolFillsTheAreaOfThePressedCell()
    {
        for (int mode : {0, 1}) {
            Editor e;
            QVERIFY(QTest::qWaitForWindowActive(&e.form));
            e.setMode(mode);
            e.click("Label7"); // 16 x 16
            // A white wall down column 5 splits the sprite in two areas.
            for (int r = 0; r < 16; ++r)
                e.workspace.paintCell(cellIndex(r, 5), kWhite);
            e.click("Commandfill");
            QVERIFY(e.checked("Commandfill"));
            QVERIFY(child(&e.form, "Commandfill")->isEnabled());
            e.pressPen(3, Qt::LeftButton);
            const Colour red = e.model().left;
            e.pressPen(6, Qt::RightButton);
            const Colour blue = e.model().right;
            // Taken after the wall is painted, so that only the fills are counted below.
            const int start = e.steps();

            test::pressCell(e.grid(), cellIndex(2, 1), Qt::LeftButton);
            test::moveToCell(e.grid(), cellIndex(2, 9), Qt::LeftButton); // a drag adds nothing
            test::release(e.grid(), cellIndex(2, 9));
            QCOMPARE(e.steps(), start + 1);
            // The right button fills with the right colour, on the other side of the wall.
            test::pressCell(e.grid(), cellIndex(9, 12), Qt::RightButton);
            test::release(e.grid(), cellIndex(9, 12), Qt::RightButton);
            QCOMPARE(e.steps(), start + 2);
            // The whole grid is checked, not just the sprite: cells outside the 16 by 16 must keep
            // the colour they had, though it is the same colour the fills started on.
            for (int r = 0; r < kGridRows; ++r) {
                for (int c = 0; c < kGridColumns; ++c) {
                    const Colour expected = r >= 16 || c >= 16 ? kRight
                                            : c < 5            ? red
                                            : c == 5           ? kWhite
                                                               : blue;
                    QVERIFY2(
                        e.cell(cellIndex(r, c)) == expected,
                        qPrintable(
                            QStringLiteral("mode %1 row %2 column %3").arg(mode).arg(r).arg(c)));
                }
            }
            // A fill that changes nothing is no step; each fill undoes alone.
            test::pressCell(e.grid(), cellIndex(0, 0), Qt::LeftButton);
            QCOMPARE(e.steps(), start + 2);
            // The last fill goes first: the blue side is bare again while the red side stays. The
            // second undo must still leave the wall, which was painted before.
            e.undoKey();
            QCOMPARE(e.cell(cellIndex(9, 12)), kRight);
            QCOMPARE(e.cell(cellIndex(0, 0)), red);
            e.undoKey();
            QCOMPARE(e.cell(cellIndex(0, 0)), kRight);
            QCOMPARE(e.cell(cellIndex(0, 5)), kWhite);
        }
    }

    void sizeControls()
    {
        Editor e;
        e.click("Label6");
        QCOMPARE(e.width(), QStringLiteral("8"));
        QCOMPARE(e.height(), QStringLiteral("16"));
        QCOMPARE(child<QScrollBar>(&e.form, "VScroll2")->value(), 8);
        QCOMPARE(child<QScrollBar>(&e.form, "VScroll1")->value(), 16);
        // A hidden cell takes no paint.
        test::pressCell(e.grid(), cellIndex(0, 8));
        QCOMPARE(e.cell(cellIndex(0, 8)), kRight);
        test::pressCell(e.grid(), cellIndex(15, 7));
        QCOMPARE(e.cell(cellIndex(15, 7)), kLeft);

        // An odd width would cut a byte in mode 0, so 13 is taken down to 12.
        child<QScrollBar>(&e.form, "VScroll2")->setValue(13); // a thumb dragged to an odd place
        QCOMPARE(e.width(), QStringLiteral("12"));
        // Nothing can be hit in a sprite of height 0. cellRect() still gives the place of cell 0,
        // but cellAt() answers -1 there.
        child<QScrollBar>(&e.form, "VScroll1")->setValue(0);
        QCOMPARE(e.height(), QStringLiteral("0"));
        QCOMPARE(e.grid()->cellAt(e.grid()->cellRect(0).center()), -1);

        // Width first, then height, in cells: "Label11" is 24 wide and 16 high.
        const QPair<const char*, QPair<int, int>> presets[] = {
            {"Label7", {16, 16}}, {"Label11", {24, 16}}, {"Label12", {24, 24}}};
        for (const auto& p : presets) {
            e.click(p.first);
            QCOMPARE(e.width(), QString::number(p.second.first));
            QCOMPARE(e.height(), QString::number(p.second.second));
        }
        QVERIFY(!child<QLineEdit>(&e.form, "TextAncho")->isEnabled());
        QVERIFY(!child<QLineEdit>(&e.form, "TextAlto")->isEnabled());
    }

    void nameIsTheGridCaption()
    {
        Editor e;
        auto* frame = child<QGroupBox>(&e.form, "FrameGrid");
        QCOMPARE(frame->title(), QStringLiteral("Nombre"));
        QTest::keyClicks(child(&e.form, "TextNombre"), "X");
        QCOMPARE(frame->title(), QStringLiteral("NombreX"));
        QCOMPARE(e.model().sprite.name(), std::string("NombreX"));
        // A quote inside a name is kept; what no field of the sprite file holds is refused.
        auto* name = child<QLineEdit>(&e.form, "TextNombre");
        QTest::keyClicks(name, "\"");
        QCOMPARE(e.model().sprite.name(), std::string("NombreX\""));
        // The refused comma must leave the name as it was, in the model as well as in the field.
        QTest::keyClicks(name, ",");
        QCOMPARE(e.model().sprite.name(), std::string("NombreX\""));
        // A quote is refused at the start of a name, though it was taken at the end above. Only
        // the "a" typed after it gets in.
        name->clear();
        QTest::keyClicks(name, "\"a");
        QCOMPARE(e.model().sprite.name(), std::string("a"));
        for (const char* text :
             {"a\"b", "\"a", "a,\"b", " \"", "x, y", " lead", "end\"", "a\"\nb"}) {
            QString typed = QString::fromUtf8(text);
            int at = 0;
            // The field must take just the names the file reader can read back, so its validator
            // is held to the same answer as fieldText() for each text. validate() may change the
            // text it is given, hence the copy.
            QCOMPARE(name->validator()->validate(typed, at) == QValidator::Acceptable,
                     fieldText(text).has_value());
        }
    }

    void wholeGridTools()
    {
        Editor e;
        e.click("Label6"); // 8 x 16: whole-grid commands still reach the hidden cells
        e.workspace.paintCell(2799, kWhite);
        // Copied before the clear. Cell 2799 lies far outside the 8 by 16 sprite and shows whether
        // the commands reach the whole grid.
        e.click("Command13");
        e.pressPen(3, Qt::RightButton);
        // The clear uses the right colour, now that of pen 3, and not the colour a new sprite has.
        e.click("Command8");
        QCOMPARE(e.cell(2799), Colour(0x000000F4));
        QCOMPARE(e.cell(0), Colour(0x000000F4));
        e.click("Command15");
        QCOMPARE(e.cell(2799), kWhite);
        QCOMPARE(e.cell(0), kRight);
        // This one clears as well, yet the next "Command15" must bring the picture back, so the
        // copy has to outlive it.
        e.click("Command16");
        QCOMPARE(e.cell(2799), Colour(0x000000F4));
        e.click("Command15");
        QCOMPARE(e.cell(2799), kWhite);

        e.workspace.paintCell(0, kWhite);
        // Moves within the sprite: with a width of 8, column 0 goes to column 7, not to column 69
        // as it would in a full grid.
        e.click("Command14");
        QCOMPARE(e.cell(7), kWhite);
        QCOMPARE(e.cell(0), kRight);
        // Row 0 goes to row 15, the last of the sprite. These two commands leave the hidden cells
        // alone, unlike copy, clear and paste above.
        e.click("Command17");
        QCOMPARE(e.cell(cellIndex(15, 7)), kWhite);
        QCOMPARE(e.cell(2799), kWhite); // outside the sprite

        QVERIFY(e.grid()->borders());
        e.click("Command6");
        QVERIFY(!e.grid()->borders());
        e.click("Command6");
        QVERIFY(e.grid()->borders());
    }

    void flipVerticalIsOneUndoStep()
    {
        Editor e;
        e.click("Label6"); // 8 x 16
        // Two opposite corners are marked, so that a flip can be told from a mirror and from a
        // half turn. The turn would only swap the two, and the picture would look unchanged.
        e.workspace.paintCell(cellIndex(0, 0), kWhite);
        e.workspace.paintCell(cellIndex(15, 7), kWhite);
        e.workspace.paintCell(cellIndex(20, 0), kWhite); // below the sprite
        // A copy of the cells, not a reference, as it must survive the flip to be compared after
        // the undo.
        const CellArray before = e.model().sprite.cells();
        const int steps = e.steps();
        QCOMPARE(child<QPushButton>(&e.form, "CommandVoltearV")->text(),
                 QStringLiteral("Voltear vertical"));
        e.click("CommandVoltearV");
        // Top to bottom, not left to right: (0, 0) lands on (15, 0), not on (0, 7).
        QCOMPARE(e.cell(cellIndex(15, 0)), kWhite);
        // Row r goes to row 15 - r with its column kept, so (15, 7) comes up to (0, 7).
        QCOMPARE(e.cell(cellIndex(0, 7)), kWhite);
        QCOMPARE(e.cell(cellIndex(0, 0)), before[std::size_t(cellIndex(15, 0))]);
        QCOMPARE(e.cell(cellIndex(20, 0)), kWhite);
        QCOMPARE(e.steps(), steps + 1);
        e.undoKey();
        QVERIFY(e.model().sprite.cells() == before);
        QCOMPARE(e.steps(), steps);
    }

    void zoomPickAndZoomPainting()
    {
        FormTarvoMdi frame;
        frame.show();
        FormTarvo* editor = frame.spriteEditor();
        Workspace* ws = frame.workspace();
        ws->paintCell(2799, kWhite);
        QTest::mouseClick(child(editor, "CommandZoom"), Qt::LeftButton);
        // The last cell is pressed so that the zoom cannot start there: it has to stop at 52 and
        // 22 to stay inside the grid.
        test::pressCell(editor->grid(), 2799);
        QCOMPARE(ws->model().sprite.cell(2799), kWhite); // a zoom pick paints nothing
        FormZoom* zoom = frame.zoom(false);
        QVERIFY(zoom && zoom->isVisible());
        QCOMPARE(zoom->columnOffset(), 52);
        QCOMPARE(zoom->rowOffset(), 22);
        QCOMPARE(zoom->columnField()->text(), QStringLiteral("52"));
        QCOMPARE(zoom->rowField()->text(), QStringLiteral("22"));
        // The zoom counts its own cells, 18 to a row, so 323 is row 17, column 17. With the
        // offsets that is row 39, column 69, the sprite's cell 2799.
        QCOMPARE(zoom->cell(323), kWhite);
        QCOMPARE(zoom->windowTitle(), QStringLiteral("Zoom"));

        test::pressCell(editor->grid(), 0);
        QCOMPARE(zoom->columnOffset(), 0);
        QCOMPARE(zoom->rowOffset(), 0);

        // The zoom is a snapshot; painting in it paints both.
        QTest::mouseClick(child(editor, "Command7"), Qt::LeftButton);
        test::pressCell(editor->grid(), 1);
        // Painted in the editor, cell 1 still has its old colour in the zoom, which took its cells
        // when it was opened.
        QCOMPARE(zoom->cell(1), kRight);
        QTest::mousePress(child(editor, "Label2(4)"), Qt::RightButton);
        // Row 1, column 2 of the zoom. The offsets are 0 since the last pick, so it is row 1,
        // column 2 of the sprite as well.
        test::pressCell(zoom->grid(), 18 + 2, Qt::RightButton);
        QCOMPARE(ws->model().sprite.cell(cellIndex(1, 2)), kWhite);
        QCOMPARE(zoom->cell(18 + 2), kWhite);
        // From the first to the last column of the zoom's row 3. The loop checks both pictures, as
        // a cell painted in one only would let them drift apart.
        test::drag(zoom->grid(), {18 * 3, 18 * 3 + 17});
        for (int k = 0; k < 18; ++k) {
            QCOMPARE(zoom->cell(18 * 3 + k), kLeft);
            QCOMPARE(ws->model().sprite.cell(cellIndex(3, k)), kLeft);
        }
        // Each press in the zoom is a stroke of its own: one undo takes back one.
        test::drag(zoom->grid(), {18 * 5, 18 * 5 + 17});
        QCOMPARE(ws->model().sprite.cell(cellIndex(5, 17)), kLeft);
        ws->undoStack()->undo();
        QCOMPARE(ws->model().sprite.cell(cellIndex(5, 17)), kRight);
        // Painting in the editor does not reach the zoom, but undoing a stroke made in the zoom
        // must show there too.
        QCOMPARE(zoom->cell(18 * 5 + 17), kRight);
        QCOMPARE(ws->model().sprite.cell(cellIndex(3, 17)), kLeft);
    }

    void zoomStaysAboveTheEditorAndTheFrameScrolls()
    {
        FormTarvoMdi frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        FormTarvo* editor = frame.spriteEditor();
        QTest::mouseClick(child(editor, "CommandZoom"), Qt::LeftButton);
        test::pressCell(editor->grid(), 0);
        test::release(editor->grid(), 0);
        QMdiSubWindow* zoom = childWindowOf(frame.zoom(false));
        QMdiSubWindow* editorWindow = frame.spriteEditorWindow();
        QVERIFY(zoom && zoom->isVisible());

        // Painting in the editor makes it the active window; the zoom stays in sight.
        QTest::mouseClick(child(editor, "Command7"), Qt::LeftButton);
        // The zoom is made active first, so that giving the activity back to the editor is a real
        // change, one that would normally raise the editor above it.
        frame.area()->setActiveSubWindow(zoom);
        test::pressCell(editor->grid(), 5);
        test::release(editor->grid(), 5);
        frame.area()->setActiveSubWindow(editorWindow);
        QCOMPARE(frame.area()->activeSubWindow(), editorWindow);
        const auto stacked = frame.area()->subWindowList(QMdiArea::StackingOrder);
        // StackingOrder lists the lowest window first, so the later index is the one on top.
        QVERIFY(stacked.indexOf(zoom) > stacked.indexOf(editorWindow));

        // Made smaller than its windows, the frame scrolls to what it cuts off.
        frame.showNormal();
        frame.resize(500, 300);
        // The area lays out its scroll bars while events are handled, so they are read only after
        // this.
        QCoreApplication::processEvents();
        QVERIFY(frame.area()->verticalScrollBar()->isVisible());
        QVERIFY(frame.area()->horizontalScrollBar()->isVisible());
        QVERIFY(frame.area()->verticalScrollBar()->maximum() > 0);
    }

    // Qt Test calls this first and then runs the test of the same name once for each row. Seven
    // ways on three bar and mode pairs make 21 rows.
    void upOnASizeScrollBarMeansLarger_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("size");
        // From 16 x 16: the width steps 2 in mode 0 and 4 in mode 1, the height 1.
        const struct
        {
            const char* how;
            int width0, width1, height;
        } ways[] = {{"top arrow", 18, 20, 17}, {"bottom arrow", 14, 12, 15},
                    {"key up", 18, 20, 17},    {"key down", 14, 12, 15},
                    {"wheel up", 18, 20, 17},  {"wheel down", 14, 12, 15},
                    {"home", 70, 70, 40}};
        // The expected sizes all start from 16: one step up gives 18 in mode 0, 20 in mode 1 and
        // 17 for the height. "home" goes to the top, which is the largest size: 70 in both modes,
        // though 70 is no multiple of 4.
        for (const auto& w : ways) {
            QTest::addRow("width mode 0, %s", w.how) << "VScroll2" << 0 << w.how << w.width0;
            QTest::addRow("width mode 1, %s", w.how) << "VScroll2" << 1 << w.how << w.width1;
            QTest::addRow("height, %s", w.how) << "VScroll1" << 0 << w.how << w.height;
        }
    }
    void upOnASizeScrollBarMeansLarger()
    {
        QFETCH(QString, bar);
        QFETCH(int, mode);
        QFETCH(QString, how);
        QFETCH(int, size);
        Editor e;
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        e.setMode(mode);
        e.click("Label7"); // 16 x 16
        auto* scroll = child<QScrollBar>(&e.form, bar);
        scroll->setFocus();
        const int x = scroll->width() / 2;
        const QPoint middle(x, scroll->height() / 2);
        auto wheel = [&](int delta) {
            // 120 is one notch of a common mouse wheel, and positive is away from the user. The
            // event is sent straight to the bar, as if the pointer were at its middle.
            QWheelEvent event(middle, scroll->mapToGlobal(middle), {}, QPoint(0, delta),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll, &event);
        };
        // The clicks land 2 pixels from an end of the bar, inside its arrow button. Anything not
        // named here is a turn of the wheel.
        if (how == "top arrow")
            QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(x, 2));
        else if (how == "bottom arrow")
            QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(x, scroll->height() - 2));
        else if (how == "key up")
            QTest::keyClick(scroll, Qt::Key_Up);
        else if (how == "key down")
            QTest::keyClick(scroll, Qt::Key_Down);
        else if (how == "home")
            QTest::keyClick(scroll, Qt::Key_Home);
        else
            wheel(how == "wheel up" ? 120 : -120);
        QCOMPARE(bar == "VScroll2" ? e.width() : e.height(), QString::number(size));
        // The bar's value is the size itself and not its distance from the top, so the field and
        // the bar must agree.
        QCOMPARE(scroll->value(), size);
    }

    void scrollBarsTakeTheFocusAndTheArrowKeys()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        auto* width = child<QScrollBar>(&e.form, "VScroll2");
        auto* height = child<QScrollBar>(&e.form, "VScroll1");
        QTest::mouseClick(height, Qt::LeftButton, {}, QPoint(8, 18));
        QVERIFY(height->hasFocus());
        // Read after the click, since the click that gives the focus may itself move the bar.
        const int before = height->value();
        QTest::keyClick(height, Qt::Key_Down);
        QCOMPARE(e.height(), QString::number(before - 1));
        QTest::keyClick(height, Qt::Key_Up);
        QCOMPARE(e.height(), QString::number(before));

        // Tab walks the controls in the order they stand, the scroll bars included; of the
        // three tools, as of a group of options, it stops on the one that is on.
        child(&e.form, "Label5")->setFocus(Qt::TabFocusReason);
        QStringList walked{QApplication::focusWidget()->objectName()};
        // Tab is pressed until the focus is back on the first control. The limit of 80 leaves room
        // for the 53 controls expected and ends the loop if the focus never returns.
        for (int k = 0; k < 80; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            if (name == walked.front())
                break;
            walked << name;
        }
        QStringList expected = {"Label5",          "Command7",  "Command13", "Command15",
                                "Command16",       "Command8",  "Command14", "Command17",
                                "CommandVoltearV", "Command6",  "Command3",  "Command4",
                                "CommandPng",      "Command5",  "Label1",    "Check_mascara",
                                "ComboSintaxis",   "TextNombre"};
        for (int i = 0; i < 17; ++i)
            expected << QStringLiteral("Label2(%1)").arg(i);
        // "Option1(1)" is missing here, as "CommandZoom" and "Commandfill" are above: Tab passes
        // over the members of a group that are not on.
        expected << QStringList{"VScroll2",
                                "VScroll1",
                                "Label6",
                                "Label7",
                                "Label11",
                                "Label12",
                                "Option1(0)",
                                "Command10",
                                "Command1",
                                "Command9",
                                "Command_ver_codigo_Asm",
                                "CommandCopiarAsm",
                                "CommandGuardarAsm",
                                "TextRutaBanco",
                                "Command12",
                                "Command11",
                                "Command18",
                                "C_ASIC"};
        QCOMPARE(walked, expected);

        width->setFocus(Qt::TabFocusReason);
        QTest::keyClick(width, Qt::Key_Down);
        // 68 also shows that a new sprite starts at the full width of 70.
        QCOMPARE(e.width(), QStringLiteral("68")); // steps of 2 in mode 0

        // The arrow keys choose among the tools.
        auto* pencil = child<QToolButton>(&e.form, "Command7");
        pencil->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pencil, Qt::Key_Right);
        // One arrow key moves the focus, the pressed button and the model's tool together.
        QVERIFY(e.model().tool == SpriteTool::ZoomPick);
        QVERIFY(e.checked("CommandZoom"));
        QCOMPARE(QApplication::focusWidget(), child(&e.form, "CommandZoom"));
    }

    void listingAndTextFieldsKeepTheirOwnKeys()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        e.click("Label6");
        e.workspace.paintCell(0, kWhite);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The grid has the focus from the start, shown around it, not over its cells.
        QCOMPARE(QApplication::focusWidget(), e.grid());
        auto* focus = child(&e.form, "FocoGrid");
        QVERIFY(focus->isVisible());
        // The focus frame is 2 pixels larger than the grid on each side. It is a sibling and comes
        // before the grid among the children, so the grid is drawn over it and only the rim shows.
        QCOMPARE(focus->geometry(), e.grid()->geometry().adjusted(-2, -2, 2, 2));
        const QObjectList siblings = e.grid()->parent()->children();
        QVERIFY(siblings.indexOf(focus) < siblings.indexOf(e.grid()));

        // The copied listing keeps CR LF, line for line the listing.
        e.click("CommandCopiarAsm");
        const QString copied = clipboard->text();
        QCOMPARE(copied, e.form.listing());
        QVERIFY(copied.count(QStringLiteral("\r\n")) > 2);
        QCOMPARE(copied.count('\n'), copied.count(QStringLiteral("\r\n")));

        // In the listing, Ctrl+C copies the selected text and Delete clears nothing.
        e.click("Command_ver_codigo_Asm");
        auto* text = child<QPlainTextEdit>(&e.form, "Text_codigoASM");
        QVERIFY(text->isVisible());
        text->setFocus();
        QTextCursor cursor = text->textCursor();
        // From the start, one line down and on to its end: two lines are selected, so the copied
        // text has a line break in it.
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        const QString selected = cursor.selection().toPlainText();
        QVERIFY(!selected.isEmpty());
        clipboard->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), selected);
        QVERIFY(!focus->isVisible());
        // Each of these keys does something to the sprite when the grid has the focus. Sent to the
        // listing, they must leave the cell, the copy buffer and the borders as they are.
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(e.cell(0), kWhite);
        // Still zero, so neither the Ctrl+C above nor the Ctrl+X reached the sprite's own copy
        // command.
        QCOMPARE(e.model().copyBuffer[0], Colour(0));
        QVERIFY(e.grid()->borders());

        // The name field's Delete deletes a letter.
        auto* name = child<QLineEdit>(&e.form, "TextNombre");
        name->setFocus();
        // Delete takes the letter after the cursor, so the cursor is set before the "N".
        name->setCursorPosition(0);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QStringLiteral("ombre"));
        QCOMPARE(e.cell(0), kWhite);

        // Saving and opening work from anywhere in the window.
        QSignalSpy files(&e.form, &FormTarvo::fileRequested);
        // One key is sent to the listing and the other to the name field. Unlike the grid's keys,
        // these two belong to the whole window.
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).at(0).toString(), QStringLiteral("GuardaSprite"));
        QCOMPARE(files.at(1).at(0).toString(), QStringLiteral("CargaSprite"));

        // With the grid focused, the grid's keys act on the sprite.
        e.grid()->setFocus();
        QTest::keyClick(e.grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(e.model().copyBuffer[0], kWhite);
        // Delete clears to the right colour and leaves the copy buffer alone, so the Ctrl+V after
        // it can bring the white cell back.
        QTest::keyClick(e.grid(), Qt::Key_Delete);
        QCOMPARE(e.cell(0), kRight);
        QTest::keyClick(e.grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.cell(0), kWhite);
        QTest::keyClick(e.grid(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(e.cell(0), kRight);
        QTest::keyClick(e.grid(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!e.grid()->borders());
    }

    void previewDrawsCpcPixels()
    {
        for (int mode : {0, 1}) {
            Editor e;
            e.setMode(mode);
            e.workspace.paintCell(0, kWhite);
            e.workspace.paintCell(2799, kWhite);
            e.click("Command10");
            PictureBox* p = e.form.preview();
            // A cell is 4 pixels wide in mode 0 and 2 in mode 1, and 2 high in both, which keeps
            // the shape the pixels have on a CPC screen.
            const int w = mode == 0 ? 4 : 2;
            QCOMPARE(p->pixel(0, 0), qint64(kWhite));
            QCOMPARE(p->pixel(w - 1, 1), qint64(kWhite));
            QCOMPARE(p->pixel(w, 0), qint64(kRight));
            // The last pixel of the last cell: 40 rows of 2 end at row 79, and 70 cells end at
            // column 279 in mode 0 or 139 in mode 1.
            QCOMPARE(p->pixel(70 * w - 1, 79), qint64(kWhite));
            // Taken just right of the full sprite. It must differ from the sprite's own colour, or
            // the checks for cleared ground below would prove nothing.
            const qint64 background = p->pixel(70 * w, 0);
            QVERIFY(background != qint64(kRight));
            QCOMPARE(p->pixel(0, 80), background);
            QCOMPARE(p->pixel(-1, 0), qint64(-1));
            e.click("Label6");
            // The preview is redrawn by this button, so it is clicked again after each change of
            // size.
            e.click("Command10");
            QCOMPARE(p->pixel(8 * w, 0), background);
            child<QScrollBar>(&e.form, "VScroll2")->setValue(0);
            e.click("Command10");
            QCOMPARE(p->pixel(0, 0), background); // width 0 only clears
        }
    }

    void undoAndRedoByKeyboard()
    {
        Editor e;
        e.grid()->setFocus();
        // Four cells in one drag are one step. "Command14" then adds a second, which takes the
        // paint from the left end of the row to the right end, cell 0 to cell 69.
        test::drag(e.grid(), {0, 1, 2, 3});
        e.click("Command14");
        QCOMPARE(e.cell(69), kLeft);
        // Sent to the form and not to the grid, so undo has to work as a shortcut of the window.
        QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.cell(69), kRight);
        QCOMPARE(e.cell(0), kLeft);
        QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(e.cell(c), kRight);
        // Ctrl+Y brings back the stroke and Ctrl+Shift+Z the mirroring after it: both keys redo,
        // one step at a time, in the order the steps were made.
        QTest::keyClick(&e.form, Qt::Key_Y, Qt::ControlModifier);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(e.cell(c), kLeft);
        QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.cell(69), kLeft);
        QCOMPARE(e.cell(0), kRight);
    }
};

QTEST_MAIN(TestSpriteEditor)
#include "test_sprite_editor.moc"
