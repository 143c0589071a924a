#pragma once
// A vertical scroll bar for a colour level: 15 at the top, 0 at the bottom, and every
// way of moving it (arrows, groove, keys, wheel, thumb, its menu) agrees that up means
// a higher level. Qt draws an inverted scroll bar upside down but leaves its arrows and
// groove stepping the other way, so those steps are turned round here.

#include <QScrollBar>

namespace tarvo {

class LevelScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit LevelScrollBar(int maximum, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void turnRound(int action);

    bool m_mouseHeld = false;
};

} // namespace tarvo
