// The mapper's keys in the frame: the arrows move a cell cursor that is drawn on the
// grid, Space places the current block there as a click does, Page Up and Page Down step
// the screen number; a field, a scroll bar or the sprite editor keeps its own keys.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/documents/mapper_document.h"
#include "ui/documents/workspace.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/shell/cell_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

using namespace tarvo;
using tarvo::test::child;

namespace {

struct Mapper : test::FrameInFolder
{
    FormMapeador* form = nullptr;
    Mapper()
    {
        frame.toggleMapper();
        form = frame.mapper(false);
        QApplication::setActiveWindow(&frame);
        form->setFocus();
    }
    MapperDocument* document() const { return form->document(); }
    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
    }
    void chooseSlot(int k)
    {
        test::pressCell(form->slotGrid(), k);
        test::release(form->slotGrid(), k);
        form->setFocus();
    }
    // The cells as they are on the screen, the cursor included.
    QImage shown() const { return form->cellGrid()->grab().toImage(); }
};

// Whether the picture draws the cursor's black and white frame around rect.
bool framed(const QImage& picture, const QRect& rect)
{
    const QPoint middleTop(rect.center().x(), rect.top());
    return picture.pixel(middleTop) == qRgb(0, 0, 0) &&
           picture.pixel(middleTop + QPoint(0, 2)) == qRgb(255, 255, 255) &&
           picture.pixel(rect.left() + 1, rect.center().y()) == qRgb(0, 0, 0) &&
           picture.pixel(rect.bottomRight() - QPoint(2, 2)) == qRgb(255, 255, 255);
}

} // namespace

class TestMapperKeys : public QObject
{
    Q_OBJECT
private slots:
    void arrowsMoveTheCursor_data()
    {
        QTest::addColumn<QString>("keys"); // l r u d, each one press
        QTest::addColumn<int>("cell");     // on the 9 x 5 screen
        QTest::newRow("right") << QStringLiteral("r") << 1;
        QTest::newRow("down") << QStringLiteral("d") << 9;
        QTest::newRow("right, right, down") << QStringLiteral("rrd") << 11;
        QTest::newRow("back again") << QStringLiteral("rrdlu") << 1;
        QTest::newRow("left at the edge") << QStringLiteral("l") << 0;
        QTest::newRow("up at the edge") << QStringLiteral("u") << 0;
        QTest::newRow("right edge") << QStringLiteral("rrrrrrrrrrrr") << 8;
        QTest::newRow("bottom edge") << QStringLiteral("dddddddd") << 36;
        QTest::newRow("bottom right") << QStringLiteral("ddddddddrrrrrrrrrrrr") << 44;
    }
    // Each arrow steps one cell and stops at the screen's edges; the cursor is drawn on
    // the cell it reached, and nowhere before the first key.
    void arrowsMoveTheCursor()
    {
        QFETCH(QString, keys);
        QFETCH(int, cell);
        Mapper m;
        QCOMPARE(m.form->cursorCell(), 0);
        QVERIFY(!m.form->cursorDrawn());
        QVERIFY(!framed(m.shown(), m.form->cellGrid()->cellRect(0)));
        const QHash<QChar, Qt::Key> arrow = {
            {u'l', Qt::Key_Left}, {u'r', Qt::Key_Right}, {u'u', Qt::Key_Up}, {u'd', Qt::Key_Down}};
        for (QChar c : keys)
            m.press(arrow[c]);
        QCOMPARE(m.form->cursorCell(), cell);
        QVERIFY(m.form->cursorDrawn());
        const QImage picture = m.shown();
        QVERIFY(framed(picture, m.form->cellGrid()->cellRect(cell)));
        if (cell != 0)
            QVERIFY(!framed(picture, m.form->cellGrid()->cellRect(0)));
    }

    // A narrower screen keeps the cursor on its last column, where it is drawn.
    void cursorStaysInsideASmallerScreen()
    {
        Mapper m;
        m.press(Qt::Key_Right, 6);
        m.press(Qt::Key_Down, 2);
        QCOMPARE(m.form->cursorCell(), 24);
        auto* width = child<QLineEdit>(m.form, "TextAnchoPantalla");
        width->setText(QStringLiteral("4"));
        m.form->setFocus();
        m.press(Qt::Key_Down);
        QCOMPARE(m.form->cursorCell(), 3 * 4 + 3);
        QVERIFY(framed(m.shown(), m.form->cellGrid()->cellRect(15)));
    }

    // Space places the current block at the cursor, one undo step each, as a click does;
    // a click moves the cursor to the cell it placed in.
    void spacePlacesTheCurrentBlock()
    {
        Mapper m;
        m.chooseSlot(3);
        QCOMPARE(m.form->currentBlock(), 3);
        QUndoStack* undo = m.document()->undoStack();
        const int before = undo->index();
        m.press(Qt::Key_Right, 2);
        m.press(Qt::Key_Space);
        QCOMPARE(m.document()->cell(2), 3);
        QCOMPARE(m.document()->cell(0), 0);
        m.press(Qt::Key_Down);
        m.press(Qt::Key_Space);
        QCOMPARE(m.document()->cell(11), 3);
        QCOMPARE(undo->index(), before + 2);
        undo->undo();
        QCOMPARE(m.document()->cell(11), 0);
        QCOMPARE(m.document()->cell(2), 3);

        m.chooseSlot(5);
        test::pressCell(m.form->cellGrid(), 20);
        test::release(m.form->cellGrid(), 20);
        QCOMPARE(m.form->cursorCell(), 20);
        m.press(Qt::Key_Right);
        m.press(Qt::Key_Space);
        QCOMPARE(m.document()->cell(21), 5);
    }

    void pagesStepTheScreenNumber()
    {
        Mapper m;
        auto* bar = child<QScrollBar>(m.form, "HScroll1");
        QCOMPARE(m.document()->number(), 0);
        m.press(Qt::Key_PageDown);
        QCOMPARE(m.document()->number(), 1);
        m.press(Qt::Key_PageDown);
        QCOMPARE(m.document()->number(), 2);
        QCOMPARE(bar->value(), 2);
        m.press(Qt::Key_PageUp);
        QCOMPARE(m.document()->number(), 1);
        QCOMPARE(child<QLineEdit>(m.form, "TextNombreMapa")->text(), QStringLiteral("1"));
        m.press(Qt::Key_PageUp, 3);
        QCOMPARE(m.document()->number(), 0);
        QVERIFY(bar->toolTip().contains(QStringLiteral("Av Pág")));

        // Unsaved cells are asked about first, as the scroll bar asks.
        m.chooseSlot(2);
        m.press(Qt::Key_Space);
        QVERIFY(m.document()->modified());
        test::MessageCatcher no(false);
        m.press(Qt::Key_PageDown);
        QCOMPARE(no.texts.size(), 1);
        QCOMPARE(m.document()->number(), 1);
    }

    // A field keeps its arrows, Space and pages; a scroll bar its arrows; and the sprite
    // editor's keys stay in the sprite editor.
    void othersKeepTheirKeys()
    {
        Mapper m;
        m.chooseSlot(4);
        m.press(Qt::Key_Right);
        QVERIFY(m.form->cursorDrawn());
        auto* field = child<QLineEdit>(m.form, "Text1");
        field->setFocus();
        field->setCursorPosition(1);
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space,
                            Qt::Key_PageDown, Qt::Key_PageUp})
            m.press(key);
        QCOMPARE(field->text(), QStringLiteral("&C 054"));
        // The cells lost the focus: the cursor is no longer drawn, and stayed.
        QVERIFY(!m.form->cursorDrawn());
        QVERIFY(!framed(m.shown(), m.form->cellGrid()->cellRect(1)));
        QCOMPARE(m.form->cursorCell(), 1);
        QCOMPARE(m.document()->cell(1), 0);
        QCOMPARE(m.document()->number(), 0);

        auto* list = child<QScrollBar>(m.form, "VScroll1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(m.form->cursorCell(), 1);
        QCOMPARE(list->value(), 1);

        // The sprite editor in view beside the mapper, which minimised it.
        m.frame.spriteEditorWindow()->showNormal();
        QApplication::setActiveWindow(&m.frame);
        m.form->setFocus();
        QVERIFY(m.editor->isVisible());
        const Colour left = m.ws->model().left;
        const SpriteTool tool = m.ws->model().tool;
        for (Qt::Key key : {Qt::Key_7, Qt::Key_X, Qt::Key_Z, Qt::Key_BracketRight})
            m.press(key);
        QCOMPARE(m.ws->model().left, left);
        QCOMPARE(m.ws->model().tool, tool);
        // And with the focus back on the cells the mapper's keys work.
        m.press(Qt::Key_Right);
        QCOMPARE(m.form->cursorCell(), 2);
    }
};

QTEST_MAIN(TestMapperKeys)
#include "test_mapper_keys.moc"
