#include "ui/shell/child_window.h"

#include <QMdiArea>

namespace tarvo {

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
    for (QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

} // namespace tarvo
