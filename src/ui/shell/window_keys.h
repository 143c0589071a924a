#pragma once
// Single keys of a window (a letter, a digit, an arrow) that act while the focus is
// anywhere inside it, and stand aside for the control that has the focus when that control
// uses the key itself: a field keeps every key typed into it, so a digit typed into a name
// is never taken for a pen.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace tarvo {

class WindowKeys : public QObject
{
public:
    // Who the key gives way to.
    enum class Yield
    {
        Typing,   // fields that take text: line edits, spin boxes, text areas
        Controls, // those, and controls that move on arrows, Space or pages themselves
    };

    explicit WindowKeys(QWidget* host);

    QAction* add(const QList<QKeySequence>& keys, std::function<void()> act,
                 Yield yield = Yield::Typing);

    static bool takesTyping(const QWidget* w);
    static bool takesNavigation(const QWidget* w);

private:
    void follow(QWidget* focus);

    QWidget* m_host;
    QList<std::pair<QAction*, Yield>> m_actions;
};

} // namespace tarvo
