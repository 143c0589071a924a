#pragma once
// The controls Tab visits, in order, as a person pressing Tab from one control sees them.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tarvo::test {

// Focuses start, then presses Tab on whatever has the focus until it comes back to start;
// the object names visited, start first. Stops after limit controls.
inline QStringList tabChain(QWidget* start, int limit = 80)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    QWidget* at = QApplication::focusWidget();
    while (at && names.size() < limit) {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == start)
            break;
    }
    return names;
}

} // namespace tarvo::test
