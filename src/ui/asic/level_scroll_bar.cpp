/*
 * Brackets a mouse gesture on the bar, so that the values between press and release can count as
 * one change.
 */
#include "ui/asic/level_scroll_bar.h"

#include <QMouseEvent>

namespace tarvo {

LevelScrollBar::LevelScrollBar(int maximum, QWidget* parent) : UpwardScrollBar(parent)
{
    setRange(0, maximum);
    setSingleStep(1);
    setPageStep(1);
}

void LevelScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_pressHeld) {
        m_pressHeld = true;
        emit pressStarted();
    }
    UpwardScrollBar::mousePressEvent(event);
}

void LevelScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    UpwardScrollBar::mouseReleaseEvent(event);
    // buttons() holds those still down: with two pressed, the first release ends nothing.
    if (event->buttons() == Qt::NoButton)
        m_pressHeld = false;
}

} // namespace tarvo
