#pragma once
// Named controls at fixed places, as the windows lay them out.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tarvo {

inline QLabel* label(const QString& name, const QString& text, QWidget* parent, QRect at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

inline QGroupBox* frame(const QString& name, const QString& title, QWidget* parent, QRect at)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

// A captioned button: screen readers say the caption and read the tooltip as its
// description. Never a window's default button, so Enter in a field runs nothing.
inline QPushButton* button(const QString& name, const QString& caption, const QString& tip,
                           QWidget* parent, QRect at)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setToolTip(tip);
    b->setAccessibleName(caption);
    b->setAccessibleDescription(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace tarvo
