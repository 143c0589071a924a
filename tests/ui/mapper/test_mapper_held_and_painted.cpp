// The mapper with the real message boxes and the mouse as the window system delivers it:
// a box that opens while a button is held blocks the release, as it does for a person, so
// a question asked inside a press shows here as the runaway it is. And the window's
// lower area, which "Esquema" uncovers, is painted in the window's own colour.

// Mouse events go through the window system's path (modal blocking, the held buttons);
// it must come before QTest is first included.
#define QTEST_QPA_MOUSE_HANDLING

#include "core/files/tarvo_config.h"
#include "core/mapper/mapper_geometry.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/documents/mapper_document.h"
#include "ui/shell/child_window.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tarvo;
using tarvo::test::child;

namespace {

// Answers the real modal box that opens, with the button given, as a person would: first
// letting go of the mouse (the box has it now), then clicking.
struct BoxAnswerer
{
    QTimer timer;
    QStringList texts;
    std::function<void()> letGo;

    explicit BoxAnswerer(QMessageBox::StandardButton answer)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (letGo) {
                letGo();
                letGo = nullptr;
            }
            texts << box->text();
            if (QAbstractButton* b = box->button(answer))
                b->click();
        });
        timer.start();
    }
};

} // namespace

class TestMapperHeld : public QObject
{
    Q_OBJECT
private slots:
    void init() { setMessageHandler({}); } // the real boxes

    // One click on the screen number's right arrow with unsaved cells: one question, and
    // after "No" the next screen stays, with no step of its own behind the box.
    void arrowClickAsksOnceAndStops()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("asm"));
        QDir(dir.path()).mkpath(QStringLiteral("gif"));
        WorkingFolders folders;
        folders[WorkingFolder::MapaGif] = (dir.path() + QStringLiteral("/gif/")).toStdString();
        folders[WorkingFolder::MapaAsm] = (dir.path() + QStringLiteral("/asm/")).toStdString();
        test::writeAll(dir.filePath(QStringLiteral("tarvo.cfg")),
                       QByteArray::fromStdString(configText(folders)));
        MapWorkspace maps{[&dir] { return dir.path().toStdString(); }};
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        QPointer<FormMapeador> form = new FormMapeador(&maps);
        addChildWindow(&area, form, ChildBorder::FixedTool);
        showChildWindow(form);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        form->load();
        form->document()->placeBlock(1, {0}, 7);
        QVERIFY(form->document()->modified());

        auto* bar = child<QScrollBar>(form.data(), QStringLiteral("HScroll1"));
        QCOMPARE(bar->value(), 0);
        const QPoint arrow = test::scrollBarPartCentre(bar, QStyle::SC_ScrollBarAddLine);
        bool released = false;
        const auto letGo = [&] {
            if (!released)
                QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
            released = true;
        };
        BoxAnswerer answerer(QMessageBox::No);
        answerer.letGo = letGo;
        QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
        letGo();
        QTRY_COMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts[0].contains(QStringLiteral("La pantalla 0 tiene cambios")));
        QCOMPARE(form->document()->number(), 1);

        // The arrow's repeat starts after half a second and steps every 50 ms when it runs.
        QTest::qWait(1000);
        QCOMPARE(form->document()->number(), 1);
        QCOMPARE(bar->value(), 1);
        QCOMPARE(child<QLineEdit>(form.data(), QStringLiteral("TextNombreMapa"))->text(),
                 QStringLiteral("1"));
        QCOMPARE(answerer.texts.size(), 1);
        delete form;
    }

    // "Esquema" makes the window tall: what it uncovers below the frames is the window's
    // own light grey, as the frame shows it, not what lay behind. Tall, short and tall
    // again while the frame's area is scrolled down, the subwindow moves and grows at once;
    // the picture is what the window system was given, not a fresh rendering.
    void tallWindowIsPaintedBelowTheFrames()
    {
        test::FrameInFolder f;
        f.frame.setGeometry(0, 0, 1366, 690);
        f.frame.toggleMapper();
        FormMapeador* form = f.frame.mapper(false);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        QWidget* scheme = child(form, QStringLiteral("Command7"));
        QTest::mouseClick(scheme, Qt::LeftButton);
        QScrollBar* scroll = f.frame.area()->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        QTest::mouseClick(scheme, Qt::LeftButton);
        QTest::qWait(50);
        QTest::mouseClick(scheme, Qt::LeftButton);
        QCOMPARE(form->windowHeightTwips(), FormMapeador::kTallHeightTwips);
        QTest::qWait(100);

        const QImage shot = f.frame.screen()->grabWindow(f.frame.winId()).toImage();
        const auto at = [&](const QWidget* w, QPoint p) { return w->mapTo(&f.frame, p); };
        const auto* schemeFrame = child<QGroupBox>(form, QStringLiteral("FrameEsquema"));
        const auto* blocks = child<QGroupBox>(form, QStringLiteral("FrameBloques"));
        QVERIFY(schemeFrame->isVisible());
        const QRect viewport(f.frame.area()->viewport()->mapTo(&f.frame, QPoint(0, 0)),
                             f.frame.area()->viewport()->size());
        // Below the scheme frame, and right of it under the block frame, where in view.
        const QList<QRect> uncovered = {
            QRect(at(form, {4, schemeFrame->geometry().bottom() + 4}),
                  at(form, {form->width() - 5, form->height() - 5})),
            QRect(at(form, {schemeFrame->geometry().right() + 4, blocks->geometry().bottom() + 4}),
                  at(form, {form->width() - 5, form->height() - 5})),
        };
        const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
        for (const QRect& whole : uncovered) {
            const QRect r = whole & viewport;
            QVERIFY(r.height() > 10 && shot.rect().contains(r));
            for (int y = r.top(); y <= r.bottom(); y += 3)
                for (int x = r.left(); x <= r.right(); x += 7)
                    QVERIFY2(QColor(shot.pixel(x, y)).rgb() == grey,
                             qPrintable(QStringLiteral("(%1, %2) is %3")
                                            .arg(x)
                                            .arg(y)
                                            .arg(QColor(shot.pixel(x, y)).name())));
        }
    }
};

QTEST_MAIN(TestMapperHeld)
#include "test_mapper_held_and_painted.moc"
