#pragma once
// A vertical scroll bar whose top is its maximum, for a value that grows upwards (a colour
// level, a sprite's size), and every way of moving it (arrows, groove, keys, wheel, thumb,
// its menu) agrees that up means more. Qt draws an inverted scroll bar upside down but
// leaves its arrows and groove stepping the other way, so those steps are turned round.

#include <QScrollBar>

namespace tarvo {

class UpwardScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit UpwardScrollBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void turnRound(int action);

    bool m_mouseHeld = false;
};

} // namespace tarvo
