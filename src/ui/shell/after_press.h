#pragma once
// A step that may open a modal question, held back until the mouse press that led to it
// is over. A question opened inside a press takes the release away from the widget that
// was pressed: a scroll bar's arrow then repeats for ever behind the box, a held button
// stays down. Here the step waits for the last button to go up, then runs from the event
// loop; without a press it runs at once.

#include <QObject>
#include <functional>

namespace tarvo {

class AfterPress : public QObject
{
    Q_OBJECT
public:
    explicit AfterPress(QObject* parent);

    // Runs step now, or once no mouse button is held. A step still waiting is replaced:
    // while a scroll bar's arrow repeats, only what it reached in the end is asked about.
    void run(std::function<void()> step);
    // Whether a step is waiting for the press to end.
    bool waiting() const { return bool(m_step); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    std::function<void()> m_step;
    bool m_watching = false;
};

// Whether a mouse button is held down right now.
bool mouseHeld();

} // namespace tarvo
