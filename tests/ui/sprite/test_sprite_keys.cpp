// The sprite editor's single keys, pressed in the frame as a person presses them: the
// tools, the pens, the swap and the steps; and none of them taken from a field.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/documents/workspace.h"
#include "ui/shell/cell_grid.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tarvo;
using tarvo::test::child;

// The columns and QFETCH carry the enum as a Qt meta type. The macro has to stand at global scope
// and ahead of the first addColumn<SpriteTool>, so it can't move into the namespace below.
Q_DECLARE_METATYPE(SpriteTool)

namespace {

// No pen holds it, so a key that chose nothing leaves it seen.
constexpr Colour kNoPen = 0x00123456;

// Built anew in every data row, so no tool, colour or mode leaks from one row to the next. The
// base is complete before this constructor runs, so ws and editor already point into a shown
// frame.
struct Keys : test::FrameInFolder
{
    // The window is made active first: focusWidget(), which press() relies on, reports the grid
    // only while the window holding it is the active one.
    Keys()
    {
        QApplication::setActiveWindow(&frame);
        editor->grid()->setFocus();
    }
    const EditorModel& model() const { return ws->model(); }
    Colour pen(int i) const { return model().pens.colour(i); }
    // The key goes to whatever holds the focus, not to the grid by name, so a test must settle the
    // focus before calling this.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The click can leave the focus on the option button, so the grid gets it back before the next
    // press().
    void setMode(int mode)
    {
        QTest::mouseClick(child(editor, mode == 0 ? "Option1(0)" : "Option1(1)"), Qt::LeftButton);
        editor->grid()->setFocus();
    }
};

} // namespace

// QTest pairs slots by name: toolKeys_data() fills the rows and toolKeys() runs once for each.
// Renaming one without the other breaks the pair.
class TestSpriteKeys : public QObject
{
    Q_OBJECT
private slots:
    void toolKeys_data()
    {
        // In each row "before" differs from "tool", so a key that does nothing can't pass.
        QTest::addColumn<int>("key");
        QTest::addColumn<SpriteTool>("before");
        QTest::addColumn<SpriteTool>("tool");
        QTest::addColumn<QString>("button");
        QTest::newRow("B") << int(Qt::Key_B) << SpriteTool::ZoomPick << SpriteTool::Pencil
                           << QStringLiteral("Command7");
        QTest::newRow("G") << int(Qt::Key_G) << SpriteTool::Pencil << SpriteTool::Fill
                           << QStringLiteral("Commandfill");
        QTest::newRow("Z") << int(Qt::Key_Z) << SpriteTool::Fill << SpriteTool::ZoomPick
                           << QStringLiteral("CommandZoom");
    }
    // The key picks the tool as its button does, and its button shows pressed.
    void toolKeys()
    {
        // Qt's letter keys have the code of their capital letter, so QChar(key) below turns
        // Qt::Key_B (0x42) into "B" and the tooltip must hold "(B)".
        QFETCH(int, key);
        QFETCH(SpriteTool, before);
        QFETCH(SpriteTool, tool);
        QFETCH(QString, button);
        Keys k;
        k.ws->setTool(before);
        k.press(Qt::Key(key));
        QCOMPARE(k.model().tool, tool);
        QVERIFY(child<QToolButton>(k.editor, button)->isChecked());
        // The tooltip names the key.
        QVERIFY(child<QToolButton>(k.editor, button)
                    ->toolTip()
                    .contains(QStringLiteral("(%1)").arg(QChar(key))));
    }

    // Pressing X twice must bring both colours back, which a mere copy from one side to the other
    // would not do.
    void swapKey()
    {
        Keys k;
        k.ws->setLeftColour(k.pen(5));
        k.ws->setRightColour(k.pen(9));
        k.press(Qt::Key_X);
        QCOMPARE(k.model().left, k.pen(9));
        QCOMPARE(k.model().right, k.pen(5));
        k.press(Qt::Key_X);
        QCOMPARE(k.model().left, k.pen(5));
        QCOMPARE(k.model().right, k.pen(9));
    }

    void penKeys_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("left");  // the pen the left colour becomes, -1: unchanged
        QTest::addColumn<int>("right"); // the same for the right colour
        // Modifiers travel as int, the column's type. Alt adds ten to the digit for the left
        // colour, so Alt+5 is pen 15. Ctrl+Alt turns to the right colour, and there Shift adds the
        // ten: Ctrl+Alt+Shift+2 is pen 12.
        const int alt = Qt::AltModifier;
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        const int shifted = ctrlAlt | Qt::ShiftModifier;
        QTest::newRow("0") << 0 << int(Qt::Key_0) << 0 << 0 << -1;
        QTest::newRow("3") << 0 << int(Qt::Key_3) << 0 << 3 << -1;
        QTest::newRow("9") << 0 << int(Qt::Key_9) << 0 << 9 << -1;
        // A keypad digit arrives with KeypadModifier set, so a handler that asks for no modifiers
        // at all would miss it.
        QTest::newRow("keypad 7") << 0 << int(Qt::Key_7) << int(Qt::KeypadModifier) << 7 << -1;
        QTest::newRow("Alt+0") << 0 << int(Qt::Key_0) << alt << 10 << -1;
        QTest::newRow("Alt+5") << 0 << int(Qt::Key_5) << alt << 15 << -1;
        // It would be pen 16, one past the last, so both colours must stay.
        QTest::newRow("Alt+6 is no pen") << 0 << int(Qt::Key_6) << alt << -1 << -1;
        QTest::newRow("Ctrl+Alt+0") << 0 << int(Qt::Key_0) << ctrlAlt << -1 << 0;
        QTest::newRow("Ctrl+Alt+8") << 0 << int(Qt::Key_8) << ctrlAlt << -1 << 8;
        QTest::newRow("Ctrl+Alt+Shift+2") << 0 << int(Qt::Key_2) << shifted << -1 << 12;
        QTest::newRow("Ctrl+Alt+Shift+5") << 0 << int(Qt::Key_5) << shifted << -1 << 15;
        QTest::newRow("mode 1: 3") << 1 << int(Qt::Key_3) << 0 << 3 << -1;
        // Mode 1 takes pens 0 to 3 only, so 4, Alt+1 (pen 11) and Ctrl+Alt+9 change nothing.
        QTest::newRow("mode 1: 4") << 1 << int(Qt::Key_4) << 0 << -1 << -1;
        QTest::newRow("mode 1: Alt+1") << 1 << int(Qt::Key_1) << alt << -1 << -1;
        QTest::newRow("mode 1: Ctrl+Alt+2") << 1 << int(Qt::Key_2) << ctrlAlt << -1 << 2;
        QTest::newRow("mode 1: Ctrl+Alt+9") << 1 << int(Qt::Key_9) << ctrlAlt << -1 << -1;
    }
    void penKeys()
    {
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, left);
        QFETCH(int, right);
        Keys k;
        k.setMode(mode);
        // Planted after the mode is chosen, so nothing the switch does to the colours can reach
        // the checks.
        k.ws->setLeftColour(kNoPen);
        k.ws->setRightColour(kNoPen);
        k.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Both sides are compared in every row: a key for the left colour that also touched the
        // right one fails here.
        QCOMPARE(k.model().left, left < 0 ? kNoPen : k.pen(left));
        QCOMPARE(k.model().right, right < 0 ? kNoPen : k.pen(right));
    }

    // Each pen's tooltip names its two keys.
    void penTooltips_data()
    {
        QTest::addColumn<int>("pen");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The two rows stand on either side of ten: pen 13 is 3 with the ten added, hence Alt+3
        // and Ctrl+Alt+Shift+3.
        QTest::newRow("4") << 4 << QStringLiteral("4") << QStringLiteral("Ctrl+Alt+4");
        QTest::newRow("13") << 13 << QStringLiteral("Alt+3") << QStringLiteral("Ctrl+Alt+Shift+3");
    }
    void penTooltips()
    {
        QFETCH(int, pen);
        QFETCH(QString, left);
        QFETCH(QString, right);
        Keys k;
        const QString tip = child(k.editor, QStringLiteral("Label2(%1)").arg(pen))->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("teclas %1 y %2").arg(left, right)), qPrintable(tip));
    }

    void stepKeys_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("from"); // -1: a colour no pen holds
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int next = Qt::Key_BracketRight;
        const int previous = Qt::Key_BracketLeft;
        // Steps run round the pens of the mode: after 15 comes 0 in mode 0, after 3 comes 0 in
        // mode 1, and the other way for the left bracket.
        QTest::newRow("] 5") << 0 << 5 << next << 6;
        QTest::newRow("[ 5") << 0 << 5 << previous << 4;
        QTest::newRow("] 15 wraps") << 0 << 15 << next << 0;
        QTest::newRow("[ 0 wraps") << 0 << 0 << previous << 15;
        QTest::newRow("mode 1: ] 3 wraps") << 1 << 3 << next << 0;
        QTest::newRow("mode 1: [ 0 wraps") << 1 << 0 << previous << 3;
        // With no pen to start from, a step forward lands on the first pen and a step back on the
        // last.
        QTest::newRow("] from no pen") << 0 << -1 << next << 0;
        QTest::newRow("[ from no pen") << 0 << -1 << previous << 15;
    }
    void stepKeys()
    {
        QFETCH(int, mode);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Keys k;
        k.setMode(mode);
        k.ws->setLeftColour(from < 0 ? kNoPen : k.pen(from));
        // Stays as it is to the end, which shows that the steps move the left colour alone.
        k.ws->setRightColour(kNoPen);
        k.press(Qt::Key(key));
        QCOMPARE(k.model().left, k.pen(to));
        QCOMPARE(k.model().right, kNoPen);
    }

    void fieldsKeepTheirKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << QStringLiteral("TextNombre");
        QTest::newRow("bank path") << QStringLiteral("TextRutaBanco");
        QTest::newRow("listing") << QStringLiteral("Text_codigoASM");
    }
    // Every key typed into a field is the field's: the text takes the characters, and no
    // tool, pen or colour changes.
    void fieldsKeepTheirKeys()
    {
        QFETCH(QString, field);
        Keys k;
        // Pressed before the field is looked at, because only a visible widget can take the focus.
        QTest::mouseClick(child(k.editor, "Command_ver_codigo_Asm"), Qt::LeftButton);
        QWidget* w = child(k.editor, field);
        QVERIFY(w->isVisible());
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        // Two different values, so a swap that slipped through would show as well as a pen or a
        // step.
        k.ws->setLeftColour(kNoPen);
        k.ws->setRightColour(k.pen(2));
        const SpriteTool tool = k.model().tool;
        // Has a key of each kind: the tools b, g and z, the pen 7, the swap x and both steps.
        QTest::keyClicks(w, QStringLiteral("b7gxz]["));
        using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        // Sent one by one because each has its own modifiers. Were they taken as pen keys, they
        // would set left to pen 12, left to pen 3 and right to pen 4.
        for (const Press& p :
             {Press{Qt::Key_2, Qt::AltModifier}, Press{Qt::Key_3, Qt::KeypadModifier},
              Press{Qt::Key_4, Qt::ControlModifier | Qt::AltModifier}})
            QTest::keyClick(w, p.first, p.second);
        QCOMPARE(k.model().left, kNoPen);
        QCOMPARE(k.model().right, k.pen(2));
        QCOMPARE(k.model().tool, tool);
        // Looks for the run of characters, not the whole text, since the field may hold more. A
        // field of another class skips this check.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            QVERIFY2(line->text().contains(QStringLiteral("b7gxz][")), qPrintable(line->text()));
        // Out of the field the keys work again.
        k.editor->grid()->setFocus();
        // Without this, keys that never worked at all would pass the checks above.
        k.press(Qt::Key_7);
        QCOMPARE(k.model().left, k.pen(7));
    }
};

// Makes the QApplication the widgets need. The moc include follows because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestSpriteKeys)
#include "test_sprite_keys.moc"
