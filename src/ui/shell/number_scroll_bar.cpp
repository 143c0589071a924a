#include "ui/shell/number_scroll_bar.h"

#include <QKeyEvent>

namespace tarvo {

NumberScrollBar::NumberScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void NumberScrollBar::keyPressEvent(QKeyEvent* event)
{
    const bool rtl = isRightToLeft();
    const bool forward = event->key() == (rtl ? Qt::Key_Left : Qt::Key_Right);
    const bool back = event->key() == (rtl ? Qt::Key_Right : Qt::Key_Left);
    if (orientation() == Qt::Horizontal && (forward || back)) {
        triggerAction(forward ? SliderSingleStepAdd : SliderSingleStepSub);
        return;
    }
    QScrollBar::keyPressEvent(event);
}

NumberScrollBar* numberScrollBar(const QString& name, Qt::Orientation orientation, int max,
                                 const QString& accessible, QWidget* parent, QRect at)
{
    auto* s = new NumberScrollBar(orientation, parent);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setGeometry(at);
    s->setAccessibleName(accessible);
    s->setToolTip(accessible);
    return s;
}

} // namespace tarvo
