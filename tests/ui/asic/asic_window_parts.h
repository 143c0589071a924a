#pragma once
// Drives the ASIC window as a person does. Each test's fixture says how the window is made
// and names it form; it derives from AsicWindowParts<itself> for these.

#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/shell/colour_convert.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace tarvo::test {

template <class Fixture>
struct AsicWindowParts
{
    const FormAsic& window() const { return static_cast<const Fixture*>(this)->form; }
    CellGrid* grid() const { return window().grid(); }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(&window(), name); }
    QScrollBar* scroll(const char* name) const { return child<QScrollBar>(&window(), name); }
    QWidget* pen(int i) const { return child(&window(), QStringLiteral("Label1(%1)").arg(i)); }
    void click(const char* name) const
    {
        QTest::mouseClick(child(&window(), name), Qt::LeftButton);
    }
    void setLevels(int r, int g, int b) const
    {
        scroll("VScroll_R")->setValue(r);
        scroll("VScroll_G")->setValue(g);
        scroll("VScroll_B")->setValue(b);
    }
    // As a person double-clicks: a full click first, then the double click.
    void doubleClickPen(int i) const
    {
        QTest::mouseClick(pen(i), Qt::LeftButton);
        QTest::mouseDClick(pen(i), Qt::LeftButton);
        QTest::mouseRelease(pen(i), Qt::LeftButton);
    }
};

// The colour a swatch shows.
inline Colour shown(const QWidget* w)
{
    return fromQColor(w->palette().color(QPalette::Window));
}

} // namespace tarvo::test
