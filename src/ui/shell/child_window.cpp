/*
 * Wraps content widgets in MDI subwindows and finds, shows, closes and places them afterwards. The
 * other functions start from the content and climb to its subwindow through childWindowOf, so
 * callers need not keep the subwindow pointer. An event filter installed at creation runs
 * fitIntoArea on each show.
 */
#include "ui/shell/child_window.h"

#include <QEvent>
#include <QMdiArea>
#include <algorithm>

namespace tarvo {

namespace {
// Brings its subwindow into view whenever it is shown: a place written for a large screen
// must not leave a window's buttons below or right of a small one.
class FitOnShow : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            fitIntoArea(static_cast<QMdiSubWindow*>(watched));
        // Lets the subwindow go on to handle the event itself.
        return false;
    }
};
} // namespace

QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* content, ChildBorder border,
                              ChildStart start)
{
    Qt::WindowFlags flags =
        Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border != ChildBorder::FixedTool)
        flags |= Qt::WindowMinMaxButtonsHint;
    auto* sub = area->addSubWindow(content, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(content->objectName() + QStringLiteral("Window"));
    sub->setWindowTitle(content->windowTitle());
    sub->setWindowIcon(content->windowIcon());
    if (border != ChildBorder::Sizable) {
        sub->setOption(QMdiSubWindow::RubberBandResize, false);
        // The content's fixed size plus the frame the style draws around it.
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
    // The subwindow owns its filter, which therefore goes when closing destroys it.
    sub->installEventFilter(new FitOnShow(sub));
    // An explicit hide keeps the subwindow from appearing along with its area.
    if (start == ChildStart::Hidden)
        sub->hide();
    return sub;
}

void showChildWindow(QWidget* content)
{
    QMdiSubWindow* sub = childWindowOf(content);
    if (!sub)
        return;
    sub->show();
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}

void closeChildWindow(QWidget* content)
{
    if (QMdiSubWindow* sub = childWindowOf(content))
        sub->close();
    else
        content->close();
}

QMdiSubWindow* childWindowOf(const QWidget* content)
{
    // Starts at the parent, so content is never its own answer; null content gives nullptr.
    for (QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

QPoint fittedPosition(QPoint wanted, QSize size, QSize room)
{
    // In a room 800 wide, a window of 300 wanted at 600 goes to 500; one of 900 would get -100,
    // which the outer max raises to 0.
    return {std::max(0, std::min(wanted.x(), room.width() - size.width())),
            std::max(0, std::min(wanted.y(), room.height() - size.height()))};
}

void fitIntoArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || !area->isVisible())
        return;
    // In these states the position is not the normal one, so it is left alone.
    if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QPoint at = fittedPosition(sub->pos(), sub->size(), area->viewport()->size());
    if (at != sub->pos())
        sub->move(at);
}

} // namespace tarvo
