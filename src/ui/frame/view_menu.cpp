/*
 * Fills a menu with one checkable entry per grid scale and two stepping entries, and keeps the
 * chosen scale in the user's settings. Menu entries, shortcuts and outside callers meet in
 * setScale, which clamps the value, moves the check mark and, if the scale really changed, stores
 * it and then emits scaleChanged.
 */
#include "ui/frame/view_menu.h"

#include "ui/shell/cell_grid.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <algorithm>

namespace tarvo {

// The stored value is clamped before use, so a setting out of range, or text that toInt reads as
// 0, still leaves exactly one entry checked.
ViewMenu::ViewMenu(QMenu* menu, QObject* parent)
    : QObject(parent), m_choices(new QActionGroup(menu)),
      m_scale(std::clamp(QSettings().value(QLatin1String(kSettingsKey), kGridScaleMin).toInt(),
                         kGridScaleMin, kGridScaleMax))
{
    m_choices->setExclusive(true);
    for (int s = kGridScaleMin; s <= kGridScaleMax; ++s) {
        auto* choice = menu->addAction(QStringLiteral("×%1").arg(s));
        choice->setObjectName(QStringLiteral("Escala%1").arg(s));
        choice->setCheckable(true);
        choice->setChecked(s == m_scale);
        m_choices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, s] { setScale(s); });
    }
    menu->addSeparator();
    // Ctrl+= too: on most keyboards "+" needs Shift, and Ctrl+Shift+= is not Ctrl++.
    auto* larger = menu->addAction(QStringLiteral("Ampliar"));
    larger->setObjectName(QStringLiteral("Ampliar"));
    larger->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(larger, &QAction::triggered, this, [this] { step(1); });
    auto* smaller = menu->addAction(QStringLiteral("Reducir"));
    smaller->setObjectName(QStringLiteral("Reducir"));
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(smaller, &QAction::triggered, this, [this] { step(-1); });
}

void ViewMenu::setScale(int scale)
{
    // Entries were added from kGridScaleMin upwards, so a clamped scale minus kGridScaleMin is a
    // valid position in the group.
    scale = std::clamp(scale, kGridScaleMin, kGridScaleMax);
    // The checked choice follows every way the scale changes, keys and wheel included.
    m_choices->actions().at(scale - kGridScaleMin)->setChecked(true);
    // A step past either end clamps back to the current scale and stops here. setChecked raises
    // toggled, not triggered, so moving the check mark does not call setScale again.
    if (scale == m_scale)
        return;
    m_scale = scale;
    QSettings().setValue(QLatin1String(kSettingsKey), scale);
    emit scaleChanged(scale);
}

} // namespace tarvo
