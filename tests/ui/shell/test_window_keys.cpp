// A window's single keys give way to the control with the focus that uses them: every
// field that takes text keeps all keys, and lists, scroll bars and buttons keep the
// arrows and Space as well; elsewhere in the window the keys act.

#include "ui/shell/window_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace tarvo;

class TestWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void keysGiveWay_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("letters"); // whether a letter or digit key acts there
        QTest::addColumn<bool>("arrows");  // whether an arrow or Space acts there
        QTest::newRow("label") << QStringLiteral("label") << true << true;
        QTest::newRow("button") << QStringLiteral("button") << true << false;
        QTest::newRow("scroll bar") << QStringLiteral("scroll") << true << false;
        QTest::newRow("list") << QStringLiteral("list") << true << false;
        QTest::newRow("choice") << QStringLiteral("choice") << true << false;
        QTest::newRow("line edit") << QStringLiteral("line") << false << false;
        QTest::newRow("spin box") << QStringLiteral("spin") << false << false;
        QTest::newRow("text edit") << QStringLiteral("text") << false << false;
        QTest::newRow("editable choice") << QStringLiteral("editable") << false << false;
    }
    void keysGiveWay()
    {
        QFETCH(QString, control);
        QFETCH(bool, letters);
        QFETCH(bool, arrows);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("label"));
        label->setFocusPolicy(Qt::StrongFocus);
        auto* editable = new QComboBox;
        editable->setEditable(true);
        auto* choice = new QComboBox;
        choice->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        const QList<std::pair<QString, QWidget*>> controls = {
            {QStringLiteral("label"), label},
            {QStringLiteral("button"), new QPushButton(QStringLiteral("button"))},
            {QStringLiteral("scroll"), new QScrollBar(Qt::Horizontal)},
            {QStringLiteral("list"), list},
            {QStringLiteral("choice"), choice},
            {QStringLiteral("line"), new QLineEdit},
            {QStringLiteral("spin"), new QSpinBox},
            {QStringLiteral("text"), new QTextEdit},
            {QStringLiteral("editable"), editable},
        };
        QWidget* focused = nullptr;
        for (const auto& [name, w] : controls) {
            column->addWidget(w);
            if (name == control)
                focused = w;
        }
        int letterActed = 0;
        int arrowActed = 0;
        auto* keys = new WindowKeys(&window);
        keys->add({QKeySequence(Qt::Key_5), QKeySequence(Qt::ALT | Qt::Key_5)},
                  [&] { ++letterActed; });
        keys->add(
            {QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_Space)}, [&] { ++arrowActed; },
            WindowKeys::Yield::Controls);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);

        QTest::keyClick(focused, Qt::Key_5);
        // A field has the digit typed into it.
        if (auto* spin = qobject_cast<QSpinBox*>(focused))
            QVERIFY(spin->text().contains(QLatin1Char('5')));
        if (auto* line = qobject_cast<QLineEdit*>(focused))
            QCOMPARE(line->text(), QStringLiteral("5"));
        QTest::keyClick(focused, Qt::Key_5, Qt::AltModifier);
        QCOMPARE(letterActed, letters ? 2 : 0);
        QTest::keyClick(focused, Qt::Key_Down);
        QTest::keyClick(focused, Qt::Key_Space);
        QCOMPARE(arrowActed, arrows ? 2 : 0);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
