#include "ui/shell/after_press.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

namespace tarvo {

bool mouseHeld()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

AfterPress::AfterPress(QObject* parent) : QObject(parent) {}

void AfterPress::run(std::function<void()> step)
{
    if (!mouseHeld() && !m_step) {
        step();
        return;
    }
    m_step = std::move(step);
    if (!m_watching) {
        m_watching = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
}

bool AfterPress::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A move or a press with no button held means the release went elsewhere.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            // After the widget has had the release: its repeat and its press end first.
            QTimer::singleShot(0, this, &AfterPress::release);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AfterPress::release()
{
    if (mouseHeld() || !m_step)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_watching = false;
    const std::function<void()> step = std::move(m_step);
    m_step = nullptr;
    step();
}

} // namespace tarvo
