/*
 * Plays the user for the window tests: it turns cells and points into mouse events, answers the
 * program's questions and handles files. The grid helpers all end in send(), which hands the event
 * straight to the grid, so its effects are there on return. The two answering classes put a
 * handler in place when built and clear it when destroyed, so they act only while they live.
 */
#include "support/ui_test_support.h"

#include "ui/files/chooser_service.h"
#include "ui/files/form_archivo.h"
#include "ui/shell/message_box.h"
#include "ui/shell/undo_keys.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace tarvo::test {

namespace {
// buttons is the state after the event: it includes the button just pressed, and is empty on
// release.
void send(CellGrid* grid, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), grid->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    // Runs the handler before returning, so the event can live on the stack.
    QApplication::sendEvent(grid, &event);
}
} // namespace

void pressCell(CellGrid* grid, int cell, Qt::MouseButton button)
{
    send(grid, QEvent::MouseButtonPress, grid->cellRect(cell).center(), button, button);
}

void pressAt(CellGrid* grid, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    send(grid, QEvent::MouseButtonPress, at, button, buttons);
}

void moveToCell(CellGrid* grid, int cell, Qt::MouseButtons buttons)
{
    moveTo(grid, grid->cellRect(cell).center(), buttons);
}

void moveTo(CellGrid* grid, QPoint at, Qt::MouseButtons buttons)
{
    send(grid, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

void release(CellGrid* grid, int cell, Qt::MouseButton button)
{
    send(grid, QEvent::MouseButtonRelease, grid->cellRect(cell).center(), button, Qt::NoButton);
}

// cells must not be empty. {4, 5, 6} presses on 4, moves to 5 and 6 and releases on 6; a single
// cell gets no move.
void drag(CellGrid* grid, const QList<int>& cells, Qt::MouseButton button)
{
    pressCell(grid, cells.front(), button);
    for (int k = 1; k < cells.size(); ++k)
        moveToCell(grid, cells[k], button);
    release(grid, cells.back(), button);
}

MessageCatcher::MessageCatcher(bool answer)
{
    // The handler holds this, so it must be cleared before the object goes. Clearing does not
    // bring back an earlier catcher's handler.
    setMessageHandler([this, answer](const QString& text, bool) {
        texts << text;
        return answer;
    });
}

MessageCatcher::~MessageCatcher()
{
    setMessageHandler({});
}

QPoint scrollBarPartCentre(QScrollBar* bar, QStyle::SubControl part)
{
    // Filled by hand because the bar's own initStyleOption() is protected. The thumb's place
    // depends on range, page step and position.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failure leaves only this function; the calling test runs on.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

void acceptInChooser(const ChooserService* chooser, const QString& folder, const QString& name)
{
    FormArchivo* open = chooser->openChooser();
    QVERIFY(open);
    QVERIFY(open->setFolder(folder));
    open->setFileName(name);
    QTest::mouseClick(child(open, "Command1"), Qt::LeftButton);
}

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

SaveAnswers::SaveAnswers(SaveAnswer answer)
{
    setSaveHandler([this, answer](const QString& text) {
        texts << text;
        return answer;
    });
}

SaveAnswers::~SaveAnswers()
{
    setSaveHandler({});
}

UndoKeys::UndoKeys(QWidget* host)
{
    addUndoKeys(&m_group, host);
}

void UndoKeys::actOn(QUndoStack* stack)
{
    if (!m_group.stacks().contains(stack))
        m_group.addStack(stack);
    // The keys follow the active stack, so a test calls actOn() before pressing them.
    m_group.setActiveStack(stack);
}

} // namespace tarvo::test
