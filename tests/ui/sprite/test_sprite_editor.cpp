// The sprite editor as a user drives it: pens, painting, size, mode, tools, undo.

#include "core/files/field_reader.h"
#include "support/ui_test_support.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/form_tarvo_mdi.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/workspace.h"
#include "ui/sprite/form_tarvo.h"
#include "ui/sprite/form_zoom.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QValidator>

using namespace tarvo;
using tarvo::test::child;

namespace {

struct Editor
{
    Workspace workspace;
    FormTarvo form{&workspace};
    Editor()
    {
        form.load();
        form.show();
        QApplication::setActiveWindow(&form);
    }
    const EditorModel& model() const { return workspace.model(); }
    Colour cell(int i) const { return model().sprite.cell(i); }
    CellGrid* grid() const { return form.grid(); }
    void click(const char* name) { QTest::mouseClick(child(&form, name), Qt::LeftButton); }
    void pressPen(int pen, Qt::MouseButton button)
    {
        QTest::mousePress(child(&form, QStringLiteral("Label2(%1)").arg(pen)), button);
    }
    void setMode(int mode) { click(mode == 0 ? "Option1(0)" : "Option1(1)"); }
    QString width() const { return child<QLineEdit>(&form, "TextAncho")->text(); }
    QString height() const { return child<QLineEdit>(&form, "TextAlto")->text(); }
};

constexpr Colour kLeft = EditorModel::kInitialLeft;
constexpr Colour kRight = EditorModel::kInitialRight;
constexpr Colour kWhite = 0x00FFFFFF;

} // namespace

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
        e.pressPen(4, Qt::MiddleButton);
        QCOMPARE(e.model().left, Colour(0x000000F4));
        QCOMPARE(e.model().right, kMaskColour);
        QCOMPARE(child<QLabel>(&e.form, "LabelCPC(1)")->text(), QStringLiteral("24"));
        QCOMPARE(child<QLabel>(&e.form, "LabelCPC(16)")->text(), QStringLiteral("99"));
        QCOMPARE(child<QLabel>(&e.form, "Label2(16)")->text(), QString());
        QCOMPARE(child<QGroupBox>(&e.form, "FrColores")->title(), QStringLiteral("Colores"));
    }

    void modeOneHidesPensFourToFifteen()
    {
        Editor e;
        e.setMode(1);
        QCOMPARE(e.form.windowTitle(), QStringLiteral("TARVO Modo 1: 4 Colores"));
        for (int i = 0; i < 17; ++i)
            QCOMPARE(child(&e.form, QStringLiteral("Label2(%1)").arg(i))->isVisible(),
                     i < 4 || i == 16);
        e.pressPen(3, Qt::LeftButton);
        QCOMPARE(e.model().left, Colour(0x000000F4));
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
        QCOMPARE(e.grid()->cellRect(cellIndex(2, 3)), QRect(24, 8, 9, 5));
        auto* preview = child<PictureBox>(&e.form, "Picture1");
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
            for (int cell : {0, 69, cellIndex(39, 0), 2799, cellIndex(17, 33)}) {
                test::pressCell(e.grid(), cell, Qt::LeftButton);
                QCOMPARE(e.cell(cell), kLeft);
                test::release(e.grid(), cell);
            }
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
        QCOMPARE(e.cell(cellIndex(5, 61)), kRight);

        // A diagonal drag reaches every row between.
        test::pressCell(e.grid(), cellIndex(10, 10));
        test::moveToCell(e.grid(), cellIndex(30, 30), Qt::LeftButton);
        for (int r = 10; r <= 30; ++r) {
            bool any = false;
            for (int c = 0; c < 70; ++c)
                any = any || e.cell(cellIndex(r, c)) == kLeft;
            QVERIFY2(any, qPrintable(QStringLiteral("row %1 skipped").arg(r)));
        }
    }

    void bothButtonsPaintNothing()
    {
        Editor e;
        test::moveToCell(e.grid(), 100, Qt::LeftButton | Qt::RightButton);
        test::moveToCell(e.grid(), 140, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(e.cell(100), kRight);
        QCOMPARE(e.cell(120), kRight);
        QCOMPARE(e.cell(140), kRight);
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

        child<QScrollBar>(&e.form, "VScroll2")->setValue(13); // a thumb dragged to an odd place
        QCOMPARE(e.width(), QStringLiteral("12"));
        child<QScrollBar>(&e.form, "VScroll1")->setValue(0);
        QCOMPARE(e.height(), QStringLiteral("0"));
        QCOMPARE(e.grid()->cellAt(e.grid()->cellRect(0).center()), -1);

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
        QTest::keyClicks(name, ",");
        QCOMPARE(e.model().sprite.name(), std::string("NombreX\""));
        name->clear();
        QTest::keyClicks(name, "\"a");
        QCOMPARE(e.model().sprite.name(), std::string("a"));
        for (const char* text :
             {"a\"b", "\"a", "a,\"b", " \"", "x, y", " lead", "end\"", "a\"\nb"}) {
            QString typed = QString::fromUtf8(text);
            int at = 0;
            QCOMPARE(name->validator()->validate(typed, at) == QValidator::Acceptable,
                     fieldText(text).has_value());
        }
    }


    void wholeGridTools()
    {
        Editor e;
        e.click("Label6"); // 8 x 16: whole-grid commands still reach the hidden cells
        e.workspace.paintCell(2799, kWhite);
        e.click("Command13");
        e.pressPen(3, Qt::RightButton);
        e.click("Command8");
        QCOMPARE(e.cell(2799), Colour(0x000000F4));
        QCOMPARE(e.cell(0), Colour(0x000000F4));
        e.click("Command15");
        QCOMPARE(e.cell(2799), kWhite);
        QCOMPARE(e.cell(0), kRight);
        e.click("Command16");
        QCOMPARE(e.cell(2799), Colour(0x000000F4));
        e.click("Command15");
        QCOMPARE(e.cell(2799), kWhite);
        QVERIFY(!child(&e.form, "Commandfill")->isEnabled());

        e.workspace.paintCell(0, kWhite);
        e.click("Command14");
        QCOMPARE(e.cell(7), kWhite);
        QCOMPARE(e.cell(0), kRight);
        e.click("Command17");
        QCOMPARE(e.cell(cellIndex(15, 7)), kWhite);
        QCOMPARE(e.cell(2799), kWhite); // outside the sprite

        QVERIFY(e.grid()->borders());
        e.click("Command6");
        QVERIFY(!e.grid()->borders());
        e.click("Command6");
        QVERIFY(e.grid()->borders());
    }

    void zoomPickAndZoomPainting()
    {
        FormTarvoMdi frame;
        frame.show();
        FormTarvo* editor = frame.spriteEditor();
        Workspace* ws = frame.workspace();
        ws->paintCell(2799, kWhite);
        QTest::mouseClick(child(editor, "CommandZoom"), Qt::LeftButton);
        test::pressCell(editor->grid(), 2799);
        QCOMPARE(ws->model().sprite.cell(2799), kWhite); // a zoom pick paints nothing
        FormZoom* zoom = frame.zoom(false);
        QVERIFY(zoom && zoom->isVisible());
        QCOMPARE(zoom->columnOffset(), 52);
        QCOMPARE(zoom->rowOffset(), 22);
        QCOMPARE(zoom->columnField()->text(), QStringLiteral("52"));
        QCOMPARE(zoom->rowField()->text(), QStringLiteral("22"));
        QCOMPARE(zoom->cell(323), kWhite);
        QCOMPARE(zoom->windowTitle(), QStringLiteral("Zoom"));

        test::pressCell(editor->grid(), 0);
        QCOMPARE(zoom->columnOffset(), 0);
        QCOMPARE(zoom->rowOffset(), 0);

        // The zoom is a snapshot; painting in it paints both.
        QTest::mouseClick(child(editor, "Command7"), Qt::LeftButton);
        test::pressCell(editor->grid(), 1);
        QCOMPARE(zoom->cell(1), kRight);
        test::pressCell(zoom->grid(), 18 + 2, Qt::RightButton);
        QCOMPARE(ws->model().sprite.cell(cellIndex(1, 2)), kRight);
        test::drag(zoom->grid(), {18 * 3, 18 * 3 + 17});
        for (int k = 0; k < 18; ++k) {
            QCOMPARE(zoom->cell(18 * 3 + k), kLeft);
            QCOMPARE(ws->model().sprite.cell(cellIndex(3, k)), kLeft);
        }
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
            const int w = mode == 0 ? 4 : 2;
            QCOMPARE(p->pixel(0, 0), qint64(kWhite));
            QCOMPARE(p->pixel(w - 1, 1), qint64(kWhite));
            QCOMPARE(p->pixel(w, 0), qint64(kRight));
            QCOMPARE(p->pixel(70 * w - 1, 79), qint64(kWhite));
            const qint64 background = p->pixel(70 * w, 0);
            QVERIFY(background != qint64(kRight));
            QCOMPARE(p->pixel(0, 80), background);
            QCOMPARE(p->pixel(-1, 0), qint64(-1));
            e.click("Label6");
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
        test::drag(e.grid(), {0, 1, 2, 3});
        e.click("Command14");
        QCOMPARE(e.cell(69), kLeft);
        QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.cell(69), kRight);
        QCOMPARE(e.cell(0), kLeft);
        QTest::keyClick(&e.form, Qt::Key_Z, Qt::ControlModifier);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(e.cell(c), kRight);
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
