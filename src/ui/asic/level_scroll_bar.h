#pragma once
// A vertical scroll bar for a colour level: 15 at the top, 0 at the bottom, up meaning a
// higher level however it is moved.

#include "ui/shell/upward_scroll_bar.h"

namespace tarvo {

class LevelScrollBar : public UpwardScrollBar
{
    Q_OBJECT
public:
    explicit LevelScrollBar(int maximum, QWidget* parent = nullptr);

    // Whether a mouse press on the bar (an arrow, the groove, the thumb) is going on: the
    // values it runs through are one change.
    bool pressHeld() const { return m_pressHeld; }

signals:
    // A press begins, before its first step.
    void pressStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressHeld = false;
};

} // namespace tarvo
