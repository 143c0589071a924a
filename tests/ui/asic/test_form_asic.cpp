// The ASIC sprite editor as a user drives it: levels, pens, painting, listing and files.

#include "core/asic/asic_files.h"
#include "core/files/atomic_writer.h"
#include "core/shell/app_folder.h"
#include "files/tab_chain.h"
#include "asic_window_parts.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/files/config_location.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/clickable_label.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cerrno>

using namespace tarvo;
using tarvo::test::child;
using tarvo::test::shown;

namespace {

// The red level sits in the low byte and the blue level in the third byte, so level 15 in red
// alone gives 0x0000FF and level 15 in blue alone gives 0xFF0000. Swapping the two constants would
// swap the expected colours.
constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kWhite = 0x00FFFFFF;

// The folder the editor offers its two files in, inside the test's own folder.
QString& offeredFolder()
{
    // A function-local static, so it is empty until initTestCase fills it. The reference it
    // returns lets that slot assign the folder once for the later tests.
    static QString folder;
    return folder;
}

// One fresh editor window for one test. Helpers used below but not declared here, such as field,
// scroll, pen, grid and click, come from the base, which receives this type as its template
// argument.
struct Editor : test::AsicWindowParts<Editor>
{
    // The folder is read when the Editor is constructed, so no Editor may be created before
    // initTestCase has run.
    FormAsic form{offeredFolder()};
    Editor() { form.show(); }
    const AsicEditorModel& model() const { return form.model(); }
    QString penLevel(const char* column, int i) const
    {
        // Builds the object name of a label from its column letter and pen number: column "r" and
        // pen 3 give "r(3)".
        return child<QLabel>(&form, QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i))
            ->text();
    }
    QString listing() const { return child<QPlainTextEdit>(&form, "T_Sprite")->toPlainText(); }
};

} // namespace

class TestFormAsic : public QObject
{
    Q_OBJECT

    QTemporaryDir m_app;

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot once before the other tests. A failure here stops the run, so
        // nothing is written without a valid temporary folder.
        QVERIFY(m_app.isValid());
        setApplicationFolder(QFile::encodeName(m_app.path()).toStdString());
        // The tests share this temporary folder and what earlier ones left in it. Those that save
        // before theOfferedFolderIsMadeOnFirstSave use file names outside "asic", which keeps the
        // save in that test the first one there.
        offeredFolder() = QDir(m_app.path()).filePath(QStringLiteral("asic"));
    }

    void opensWithWhiteLevelsAndEveryPixelOnPenZero()
    {
        Editor e;
        QCOMPARE(e.form.windowTitle(), QStringLiteral("FormAsic"));
        QCOMPARE(child<QLabel>(&e.form, "LabelTitulo")->text(),
                 QStringLiteral("ASIC Sprite Editor"));
        auto* tabs = child<QTabWidget>(&e.form, "SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Sprite Gráfico"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Sprite Hex"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Disco"));

        for (const char* name : {"T_R", "T_G", "T_B"})
            QCOMPARE(e.field(name)->text(), QStringLiteral("15"));
        for (const char* name : {"VScroll_R", "VScroll_G", "VScroll_B"}) {
            QScrollBar* s = e.scroll(name);
            QCOMPARE(s->value(), 15);
            QVERIFY2(s->invertedAppearance(), "15 is at the top");
        }
        QCOMPARE(shown(child(&e.form, "Text2")), kWhite);

        const Colour blank = e.model().blank();
        for (int i = 0; i < AsicEditorModel::kPenCount; ++i) {
            QCOMPARE(shown(e.pen(i)), blank);
            // A pen that has not been given levels shows empty labels, not "0". That tells an
            // untouched pen from one set to black.
            QCOMPARE(e.penLevel("r", i), QString());
        }
        auto* transparent = child<QLabel>(&e.form, "LabelTransparente");
        QCOMPARE(transparent->text(), QStringLiteral("Color Transparente"));
        QCOMPARE(transparent->y(), e.pen(0)->y());
        // A pixel holds its pen as text and its own colour beside it, so both parts are compared.
        for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
            QCOMPARE(e.model().pixel(n), (AsicPixel{"0", blank}));

        const QString asic = QDir(m_app.path()).filePath(QStringLiteral("asic"));
        // The field may show the platform's own separators, so the path is turned to forward
        // slashes before comparing.
        QCOMPARE(QDir::fromNativeSeparators(e.field("T_direcc_sprite")->text()),
                 asic + QStringLiteral("/sprite1.spt"));
        QCOMPARE(QDir::fromNativeSeparators(e.field("T_direcc_paleta")->text()),
                 asic + QStringLiteral("/paleta.pal"));
    }

    void everyControlHasAnAccessibleName()
    {
        Editor e;
        // Names are collected first and checked once after the loop, so a failure lists the
        // offending controls together instead of stopping at the first.
        QStringList missing;
        const auto controls = e.form.findChildren<QWidget*>();
        for (QWidget* w : controls) {
            const bool acts = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QScrollBar*>(w) || qobject_cast<ClickableLabel*>(w) ||
                              qobject_cast<CellGrid*>(w) || qobject_cast<QPlainTextEdit*>(w);
            // Widgets without an object name are passed over, such as inner parts that Qt creates
            // for itself.
            if (acts && !w->objectName().isEmpty() && w->accessibleName().isEmpty())
                missing << w->objectName();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        QCOMPARE(child<QAbstractButton>(&e.form, "Command1")->text(), QStringLiteral("Refresh"));
        QCOMPARE(child<QAbstractButton>(&e.form, "C_PaletaASM")->text(),
                 QStringLiteral("Paleta ASM"));
        // Command2 saves and Command3 loads the sprite file; Command4 and Command5 do the same for
        // the palette file. The captions are equal in pairs, so the tests tell the buttons apart
        // by object name.
        for (const char* save : {"Command2", "Command4"})
            QCOMPARE(child<QAbstractButton>(&e.form, save)->text(), QStringLiteral("Save"));
        for (const char* load : {"Command3", "Command5"})
            QCOMPARE(child<QAbstractButton>(&e.form, load)->text(), QStringLiteral("Load"));
    }

    void levelFieldsAcceptOnlyLevels_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a level") << "7" << false << "7";
        // The field starts at "15" and is fully selected before the entry. A refused entry
        // therefore ends as "0" and does not fall back to the earlier level.
        QTest::newRow("16 typed") << "16" << false << "0";
        QTest::newRow("a word typed") << "rojo" << false << "0";
        QTest::newRow("half a level typed") << "7.5" << false << "0";
        QTest::newRow("below 0 pasted") << "-1" << true << "0";
        QTest::newRow("a word pasted") << "azul" << true << "0";
        // An emptied field is "0" at once, so what is typed next follows it.
        QTest::newRow("typed into an emptied field") << "" << false << "0";
    }
    void levelFieldsAcceptOnlyLevels()
    {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(QString, kept);
        Editor e;
        QLineEdit* g = e.field("T_G");
        g->setFocus();
        // With the old "15" selected, the first key or the inserted text replaces it. Without
        // this, typing 7 would be appended to the existing text.
        g->selectAll();
        if (pasted)
            g->insert(entered);
        else if (entered.isEmpty())
            QTest::keyClick(g, Qt::Key_Delete);
        else
            QTest::keyClicks(g, entered);
        QCOMPARE(g->text(), kept);
        QCOMPARE(e.scroll("VScroll_G")->value(), 15); // typing never moves the bar
        // Red and blue are still at their starting 15, and green is the kept text. For "7" the
        // preview must show levels 15, 7, 15 although the green bar still stands at 15, so the
        // preview follows the fields and not the bars.
        QCOMPARE(shown(child(&e.form, "Text2")), asicLevelsColour(15, kept.toInt(), 15));
    }

    void scrollBarsWriteTheirLevelAndThePreviewShowsIt()
    {
        Editor e;
        e.setLevels(15, 0, 0);
        QCOMPARE(e.field("T_G")->text(), QStringLiteral("0"));
        QCOMPARE(shown(child(&e.form, "Text2")), kRed);
        // Red already stood at 15 before the first call, so only this second one proves that its
        // bar writes to its field. Blue goes from 0 back to 15 here, which tests the upward
        // direction too.
        e.setLevels(0, 0, 15);
        QCOMPARE(e.field("T_R")->text(), QStringLiteral("0"));
        QCOMPARE(e.field("T_B")->text(), QStringLiteral("15"));
        QCOMPARE(shown(child(&e.form, "Text2")), kBlue);
    }

    void upOnAScrollBarMeansBrighter_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("level");
        QTest::newRow("top arrow") << "top" << 8;
        QTest::newRow("bottom arrow") << "bottom" << 6;
        QTest::newRow("key up") << "up" << 8;
        QTest::newRow("key down") << "down" << 6;
        // A page is one level here, the same as an arrow step: 7 becomes 8.
        QTest::newRow("page up") << "pageup" << 8;
        // A plain QScrollBar takes Home to its minimum and End to its maximum. Here they are
        // expected the other way round, because the maximum, 15, is drawn at the top.
        QTest::newRow("home") << "home" << 15;
        QTest::newRow("end") << "end" << 0;
        QTest::newRow("wheel up") << "wheelup" << 8;
        QTest::newRow("wheel down") << "wheeldown" << 6;
    }
    void upOnAScrollBarMeansBrighter()
    {
        QFETCH(QString, how);
        QFETCH(int, level);
        Editor e;
        // The arrow clicks below aim at positions computed from the bar's size, so the window must
        // be on screen with its layout done first.
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        QScrollBar* r = e.scroll("VScroll_R");
        // Starting at 7 leaves room in both directions, so a step up, a step down and a jump to
        // either end give four different values: 8, 6, 15 and 0.
        r->setValue(7);
        r->setFocus();
        const QPoint middle(r->width() / 2, r->height() / 2);
        // Sends one wheel event straight to the bar. A vertical delta of 120 is one notch of an
        // ordinary wheel, positive when turned away from the user, and it must move the level by
        // one.
        auto wheel = [&](int delta) {
            QWheelEvent event(middle, r->mapToGlobal(middle), {}, QPoint(0, delta), Qt::NoButton,
                              {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(r, &event);
        };
        // Two pixels inside the top or bottom edge falls on the arrow button at that end, not on
        // the groove.
        if (how == "top")
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() / 2, 2));
        else if (how == "bottom")
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() / 2, r->height() - 2));
        else if (how == "up")
            QTest::keyClick(r, Qt::Key_Up);
        else if (how == "down")
            QTest::keyClick(r, Qt::Key_Down);
        else if (how == "pageup")
            QTest::keyClick(r, Qt::Key_PageUp);
        else if (how == "home")
            QTest::keyClick(r, Qt::Key_Home);
        else if (how == "end")
            QTest::keyClick(r, Qt::Key_End);
        else if (how == "wheelup")
            wheel(120);
        else
            wheel(-120);
        QCOMPARE(r->value(), level);
        QCOMPARE(e.field("T_R")->text(), QString::number(level));
    }

    void levelScrollBarsTakeTheFocusAndTheArrowKeys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Tab from the level field") << "tab";
    }
    void levelScrollBarsTakeTheFocusAndTheArrowKeys()
    {
        QFETCH(QString, how);
        Editor e;
        // QApplication::focusWidget is null while no window of the program is active, so the key
        // events below need the window active first.
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        QScrollBar* g = e.scroll("VScroll_G");
        g->setValue(7);
        if (how == "click") {
            // The top arrow steps up once and leaves the focus on the bar.
            QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(g->width() / 2, 2));
            QCOMPARE(g->value(), 8);
        } else {
            e.field("T_G")->setFocus(Qt::TabFocusReason);
            // The keys go to whichever widget has the focus rather than to the bar directly. If
            // the bar did not take the focus, they would reach another widget and the test would
            // fail.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), g);
        // The click case starts from 8 and the Tab case from 7. One step up and two down end one
        // below the start: 8, 9, 8, 7 or 7, 8, 7, 6.
        const int before = g->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(g->value(), before + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(g->value(), before - 1);
        QCOMPARE(e.field("T_G")->text(), QString::number(before - 1));
    }

    void tabVisitsEveryControlInOrder_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("page");
        // An empty list means that this page adds no Tab stop, so the chain ends at the tab bar.
        QTest::newRow("Sprite Gráfico") << 0 << QStringList{};
        QTest::newRow("Sprite Hex") << 1 << QStringList{"T_Sprite", "Command1", "C_PaletaASM"};
        QTest::newRow("Disco") << 2 << QStringList{"T_direcc_sprite", "Command2", "Command3",
                                                   "T_direcc_paleta", "Command4", "Command5"};
    }
    void tabVisitsEveryControlInOrder()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, page);
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        // The page is opened before the chain is walked, because Qt skips hidden widgets when Tab
        // is pressed. The controls of the two closed pages must therefore be absent from the
        // result.
        child<QTabWidget>(&e.form, "SSTab1")->setCurrentIndex(tab);
        // The pens, the colour editor from left to right, the tabs, then the open page.
        QStringList expected;
        for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
            expected << QStringLiteral("Label1(%1)").arg(i);
        // "qt_tabwidget_tabbar" is the object name that Qt itself gives to the tab bar inside a
        // QTabWidget.
        expected << "T_R"
                 << "VScroll_R"
                 << "T_G"
                 << "VScroll_G"
                 << "T_B"
                 << "VScroll_B"
                 << "qt_tabwidget_tabbar" << page;
        QCOMPARE(test::tabChain(e.pen(0)), expected);
    }

    void aPenSwatchReachedWithTabShowsTheFocus()
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        e.setLevels(15, 0, 0);
        e.doubleClickPen(3);
        QWidget* pen = e.pen(3);
        // Taken while pen 3 lacks the focus, as the reference for both later pictures. The focus
        // then goes to pen 2, so that a single Tab arrives at pen 3.
        const QImage plain = pen->grab().toImage();
        e.pen(2)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pen);
        const QImage focused = pen->grab().toImage();
        // Its edge changes, its colour stays.
        QVERIFY(focused.pixel(1, 1) != plain.pixel(1, 1));
        const QPoint middle(pen->width() / 2, pen->height() / 2);
        QCOMPARE(focused.pixel(middle), plain.pixel(middle));
        QCOMPARE(shown(pen), kRed);
        QTest::keyClick(pen, Qt::Key_Tab);
        // The whole picture is compared here, so the focus mark must vanish without a trace once
        // the focus moves on.
        QCOMPARE(pen->grab().toImage(), plain);
    }

    void swatchPressesChooseTheCurrentPens()
    {
        Editor e;
        e.setLevels(15, 0, 0);
        e.doubleClickPen(4);
        e.setLevels(0, 0, 15);
        e.doubleClickPen(6);
        // The double clicks above already chose pens for the left button, but with the colours
        // they had before the change. These presses pick up the new ones: left sets the front pen,
        // right sets the back pen.
        QTest::mousePress(e.pen(4), Qt::LeftButton);
        QTest::mousePress(e.pen(6), Qt::RightButton);
        QCOMPARE(e.model().current(AsicButton::Front), (AsicCurrentPen{4, kRed}));
        QCOMPARE(e.model().current(AsicButton::Back), (AsicCurrentPen{6, kBlue}));
        QCOMPARE(shown(child(&e.form, "Label_Front")), kRed);
        QCOMPARE(shown(child(&e.form, "Label_Back")), kBlue);
    }

    void doubleClickChoosesThePenBeforeChangingIt()
    {
        Editor e;
        const Colour blank = e.model().blank();
        e.setLevels(15, 0, 0);
        e.doubleClickPen(2);
        QCOMPARE(shown(e.pen(2)), kRed);
        QCOMPARE(e.penLevel("r", 2), QStringLiteral("15"));
        QCOMPARE(e.penLevel("g", 2), QStringLiteral("0"));
        QCOMPARE(e.penLevel("b", 2), QStringLiteral("0"));
        // The press came first, while pen 2 still had its old colour.
        QCOMPARE(e.model().current(AsicButton::Front), (AsicCurrentPen{2, blank}));
        QCOMPARE(shown(child(&e.form, "Label_Front")), blank);
        // A further press copies the pen's colour again, and only then does the front label turn
        // red.
        QTest::mousePress(e.pen(2), Qt::LeftButton);
        QCOMPARE(shown(child(&e.form, "Label_Front")), kRed);
    }

    void paintingWithEitherButtonReachesEveryPixelPassedOver()
    {
        Editor e;
        e.setLevels(15, 0, 0);
        e.doubleClickPen(1);
        e.setLevels(0, 0, 15);
        e.doubleClickPen(2);
        // Needed after the double clicks: without these presses the front pen would be pen 2 with
        // its old colour, and the back pen would not have been chosen.
        QTest::mousePress(e.pen(1), Qt::LeftButton);
        QTest::mousePress(e.pen(2), Qt::RightButton);

        // One long move from pixel 0 to pixel 5 passes over 1 to 4.
        test::drag(e.grid(), {0, 5});
        for (int n = 0; n <= 5; ++n)
            QCOMPARE(e.model().pixel(n), (AsicPixel{"1", kRed}));
        test::drag(e.grid(), {16, 17, 33}, Qt::RightButton);
        for (int n : {16, 17, 33})
            QCOMPARE(e.model().pixel(n), (AsicPixel{"2", kBlue}));

        // Both buttons at once paint nothing.
        test::pressCell(e.grid(), 100, Qt::LeftButton);
        test::moveToCell(e.grid(), 101, Qt::LeftButton | Qt::RightButton);
        test::release(e.grid(), 101);
        QCOMPARE(e.model().pixel(101).pen, std::string("0"));
    }

    void pixelsPaintedBeforeAPenChangeKeepTheirColour()
    {
        Editor e;
        e.setLevels(15, 0, 0);
        e.doubleClickPen(3);
        QTest::mousePress(e.pen(3), Qt::LeftButton);
        // A list of one cell paints just that pixel, in the colour the front pen holds at that
        // moment.
        test::drag(e.grid(), {10});
        e.setLevels(0, 0, 15);
        e.doubleClickPen(3); // its press chooses pen 3 again, still red
        test::drag(e.grid(), {11});
        // This press fetches the new blue. Pixel 10 was painted before the change, 11 after it but
        // with the old copy, and 12 with the new one, which gives red, red, blue.
        QTest::mousePress(e.pen(3), Qt::LeftButton);
        test::drag(e.grid(), {12});
        QCOMPARE(e.model().pixel(10).colour, kRed);
        QCOMPARE(e.model().pixel(11).colour, kRed);
        QCOMPARE(e.model().pixel(12).colour, kBlue);
    }

    void refreshAppendsAndSavingEmpties()
    {
        Editor e;
        // A file of its own, outside the offered folder, so that this save does not create that
        // folder.
        e.field("T_direcc_sprite")->setText(QDir(m_app.path()).filePath("refresh.spt"));
        e.click("Command1");
        e.click("Command1");
        const QStringList lines = e.listing().split('\n', Qt::SkipEmptyParts);
        // One refresh writes 256 pixels as 16 lines of 16 values. Two clicks give 32 lines,
        // because the second listing is added after the first instead of replacing it.
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines.first(), QStringLiteral("db  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
        e.setLevels(15, 0, 0);
        e.doubleClickPen(0);
        e.click("C_PaletaASM");
        const QStringList more = e.listing().split('\n', Qt::SkipEmptyParts);
        // The palette adds one line for each of the 16 pens after the 32 sprite lines, so pen 0 is
        // at index 32 and pen 1 at index 33.
        QCOMPARE(more.size(), 48);
        // Red at level 15 appears as F in the second lowest hex digit, with green and blue at 0.
        // Pen 1 on the next line was not given levels and is listed as zero.
        QCOMPARE(more[32], QStringLiteral("dw #00F0"));
        QCOMPARE(more[33], QStringLiteral("dw #0000"));

        test::MessageCatcher messages;
        e.click("Command2");
        QCOMPARE(messages.texts, QStringList());
        QCOMPARE(e.listing(), QString());
        QVERIFY(QFile::exists(e.field("T_direcc_sprite")->text()));
    }

    void saveThenLoadBothFiles()
    {
        const QString sprite = QDir(m_app.path()).filePath("round.spt");
        const QString palette = QDir(m_app.path()).filePath("round.pal");
        // Declared outside the block so that it outlives the first editor. It receives a copy of
        // that editor's model, and the value it starts with is overwritten.
        AsicEditorModel drawn(0);
        {
            Editor e;
            e.field("T_direcc_sprite")->setText(sprite);
            e.field("T_direcc_paleta")->setText(palette);
            e.setLevels(15, 0, 0);
            e.doubleClickPen(5);
            // Three different levels, so that a file format that mixed up red, green and blue
            // would be noticed. The checks at the end look for green 9.
            e.setLevels(3, 9, 12);
            e.doubleClickPen(15);
            QTest::mousePress(e.pen(5), Qt::LeftButton);
            QTest::mousePress(e.pen(15), Qt::RightButton);
            test::drag(e.grid(), {0, 17, 34});
            test::drag(e.grid(), {255, 254}, Qt::RightButton);
            test::MessageCatcher messages;
            // Neither listing button was clicked before, so the text box is empty here and what is
            // saved cannot depend on it.
            e.click("Command2");
            e.click("Command4");
            QCOMPARE(messages.texts, QStringList());
            drawn = e.model();
        }
        // A new window starts with blank pens and pixels, so whatever matches the copy below must
        // have come from the two files.
        Editor e;
        e.field("T_direcc_sprite")->setText(sprite);
        e.field("T_direcc_paleta")->setText(palette);
        // Fills the listing first. Otherwise the last check, that loading leaves it empty, would
        // hold without proving anything.
        e.click("Command1");
        test::MessageCatcher messages;
        // The palette is loaded before the sprite, so the pens have their colours when the
        // sprite's pen numbers are turned into pixels.
        e.click("Command5");
        e.click("Command3");
        QCOMPARE(messages.texts, QStringList());
        for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
            QCOMPARE(e.model().pen(i), drawn.pen(i));
        for (int n = 0; n < AsicEditorModel::kPixelCount; ++n)
            QCOMPARE(e.model().pixel(n), drawn.pixel(n));
        QCOMPARE(e.penLevel("g", 15), QStringLiteral("9"));
        QCOMPARE(shown(e.pen(15)), asicLevelsColour(3, 9, 12));
        QCOMPARE(e.listing(), QString());
    }

    void fileTroublesAreToldAndChangeOnlyWhatTheyShould()
    {
        Editor e;
        const QString old = QDir(m_app.path()).filePath("old.spt");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid listing with a single value: it sets pixel 0 to pen 1 and says nothing about the
        // other 255.
        file.write("db 1\r\n");
        file.close();
        e.field("T_direcc_sprite")->setText(old);
        // Pen 3 on pixel 7 and red on pen 0, so that a read that wipes shows.
        e.setLevels(15, 0, 0);
        e.doubleClickPen(0);
        QTest::mousePress(e.pen(3), Qt::LeftButton);
        test::drag(e.grid(), {7});
        e.click("Command1");
        {
            test::MessageCatcher messages;
            // Makes the write stage fail as if the disk were full, while 0 lets the other stages
            // go on. The fault lasts as long as this object, so the block also limits it to this
            // one save.
            const detail::ScopedWriteFault fault(
                [](detail::WriteStage s) { return s == detail::WriteStage::Write ? ENOSPC : 0; });
            e.click("Command2");
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts[0].contains(old));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A failed save must leave the earlier file byte for byte as it was, and must keep the
        // listing, which a successful save would have emptied.
        QCOMPARE(file.readAll(), QByteArray("db 1\r\n"));
        file.close();
        QVERIFY(!e.listing().isEmpty());

        // The old file is short: it reaches pixel 0 alone, and says so. Pixel 7 is unsaved
        // work, dropped when asked.
        {
            test::MessageCatcher messages;
            setSaveHandler([](const QString&) { return SaveAnswer::Discard; });
            // QCOMPARE and QVERIFY return from the function when they fail. The guard takes the
            // handler away on that path too, so that it cannot answer questions in later tests.
            const auto restore = qScopeGuard([] { setSaveHandler({}); });
            e.click("Command3");
            QCOMPARE(messages.texts.size(), 1);
            QVERIFY(messages.texts[0].contains(QStringLiteral("1 de los 256")));
        }
        QCOMPARE(e.model().pixel(0).pen, std::string("1"));
        // Discard lets the load go ahead but does not clear the sprite: a pixel the file does not
        // reach keeps its pen.
        QCOMPARE(e.model().pixel(7).pen, std::string("3"));

        e.field("T_direcc_paleta")->setText(QDir(m_app.path()).filePath("none.pal"));
        test::MessageCatcher messages;
        e.click("Command5");
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(messages.texts[0].contains(QStringLiteral("none.pal")));
        // A palette that cannot be read leaves the pens as they were, both in the model and in the
        // labels beside them.
        QCOMPARE(e.model().pen(0).colour, kRed);
        QCOMPARE(e.penLevel("r", 0), QStringLiteral("15"));
    }

    void theOfferedFolderIsMadeOnFirstSave()
    {
        Editor e;
        test::MessageCatcher messages;
        e.click("Command2");
        e.click("Command4");
        QCOMPARE(messages.texts, QStringList());
        // The fields still hold the offered paths, so these saves have to create the "asic" folder
        // before they can write into it.
        QVERIFY(QFile::exists(QDir(m_app.path()).filePath("asic/sprite1.spt")));
        QVERIFY(QFile::exists(QDir(m_app.path()).filePath("asic/paleta.pal")));
    }

    void theFrameOffersTheFilesWhereTarvoCfgLives()
    {
        // "tarvo.cfg" away from the program's folder, as when that folder is read-only.
        QTemporaryDir config;
        overrideConfigFolder(config.path());
        // Declared after the temporary folder and before the frame, so the frame is destroyed
        // first, then the override is lifted, and the folder is removed last.
        const auto restore = qScopeGuard([] { overrideConfigFolder({}); });
        FormTarvoMdi frame;
        frame.show();
        FormAsic* form = frame.showAsic();
        // The expected path is built from the overridden folder. A frame that used the program's
        // folder would offer a different path and fail here.
        const QString offered = QDir(config.path()).filePath(QStringLiteral("asic"));
        QCOMPARE(QDir::fromNativeSeparators(child<QLineEdit>(form, "T_direcc_sprite")->text()),
                 offered + QStringLiteral("/sprite1.spt"));
        QCOMPARE(QDir::fromNativeSeparators(child<QLineEdit>(form, "T_direcc_paleta")->text()),
                 offered + QStringLiteral("/paleta.pal"));
        test::MessageCatcher messages;
        QTest::mouseClick(child(form, "Command2"), Qt::LeftButton);
        QTest::mouseClick(child(form, "Command4"), Qt::LeftButton);
        QCOMPARE(messages.texts, QStringList());
        QVERIFY(QFile::exists(offered + QStringLiteral("/sprite1.spt")));
        QVERIFY(QFile::exists(offered + QStringLiteral("/paleta.pal")));
    }
};

// Supplies a main function with the QApplication that widgets need, then runs the private slots in
// the order they are declared, using a slot ending in _data as the table of rows for its namesake.
QTEST_MAIN(TestFormAsic)
#include "test_form_asic.moc"
