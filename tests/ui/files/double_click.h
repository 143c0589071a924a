#pragma once
// A double click as a person makes it: press, release, double click, release. QTest's
// own double click on a widget sends the double-click event alone, which item views
// ignore when no press came first.

#include <QTest>
#include <QWidget>

namespace tarvo::test {

inline void doubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace tarvo::test
