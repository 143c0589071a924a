#include "ui/shell/upward_scroll_bar.h"

#include <QMouseEvent>
#include <algorithm>

namespace tarvo {

UpwardScrollBar::UpwardScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setInvertedAppearance(true);
    // Scroll bars take no focus by default, so the arrow keys would never reach this one.
    setFocusPolicy(Qt::StrongFocus);
    // Keys and the wheel already step by what they mean once controls are not inverted.
    setInvertedControls(false);
    connect(this, &QAbstractSlider::actionTriggered, this, &UpwardScrollBar::turnRound);
}

void UpwardScrollBar::mousePressEvent(QMouseEvent* event)
{
    m_mouseHeld = true;
    QScrollBar::mousePressEvent(event);
}

void UpwardScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_mouseHeld = false;
}

// Runs before the step reaches the value, so moving the slider position here replaces it.
void UpwardScrollBar::turnRound(int action)
{
    const int v = value();
    switch (action) {
    case SliderToMinimum: // Home, or "Top" in the menu
        setSliderPosition(maximum());
        return;
    case SliderToMaximum:
        setSliderPosition(minimum());
        return;
    case SliderSingleStepAdd:
    case SliderSingleStepSub:
    case SliderPageStepAdd:
    case SliderPageStepSub:
        break;
    default:
        return;
    }
    // Arrows and the groove, held or auto-repeating, step the drawn way round.
    if (!m_mouseHeld)
        return;
    const int step =
        action == SliderSingleStepAdd || action == SliderSingleStepSub ? singleStep() : pageStep();
    const bool up = action == SliderSingleStepSub || action == SliderPageStepSub;
    setSliderPosition(std::clamp(up ? v + step : v - step, minimum(), maximum()));
}

} // namespace tarvo
