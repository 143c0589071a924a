/*
 * Runs window-wide single keys as actions on a host widget and switches each one off while the
 * focused control needs that key itself. add() registers an action with its Yield. The
 * application's focusChanged signal then leads to follow(), which asks takesTyping or
 * takesNavigation about the new focus widget and enables or disables the actions to match.
 */
#include "ui/shell/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tarvo {

WindowKeys::WindowKeys(QWidget* host) : QObject(host), m_host(host)
{
    // A disabled action leaves its key to the focus widget; an enabled one that did
    // nothing would swallow it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

QAction* WindowKeys::add(const QList<QKeySequence>& keys, std::function<void()> act, Yield yield)
{
    auto* action = new QAction(m_host);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, std::move(act));
    m_host->addAction(action);
    m_actions.append({action, yield});
    // The focus may already be in a field that needs this key, and no focusChanged will come to
    // say so.
    follow(QApplication::focusWidget());
    return action;
}

bool WindowKeys::takesTyping(const QWidget* w)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool WindowKeys::takesNavigation(const QWidget* w)
{
    return takesTyping(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

void WindowKeys::follow(QWidget* focus)
{
    // No focus widget, the host itself (isAncestorOf is false for it) or a widget outside the host
    // leaves every action enabled.
    const bool inside = focus && m_host->isAncestorOf(focus);
    for (const auto& [action, yield] : m_actions) {
        const bool gives =
            inside && (yield == Yield::Typing ? takesTyping(focus) : takesNavigation(focus));
        action->setEnabled(!gives);
    }
}

} // namespace tarvo
