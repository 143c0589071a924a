#pragma once
// Named controls at fixed places, as the windows lay them out.

#include <QGroupBox>
#include <QLabel>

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

} // namespace tarvo
