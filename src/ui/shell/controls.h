#pragma once
// Named controls at fixed places, as the windows lay them out.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

inline QLineEdit* field(const QString& name, const QString& text, QWidget* parent, QRect at,
                        const QString& accessible = {})
{
    auto* f = new QLineEdit(text, parent);
    f->setObjectName(name);
    f->setGeometry(at);
    f->setAccessibleName(accessible);
    return f;
}

// A field that holds some of the window's state, shown to no one.
inline QLineEdit* hiddenField(const QString& name, const QString& text, QWidget* parent)
{
    QLineEdit* f = field(name, text, parent, {0, 0, 30, 20}, name);
    f->hide();
    return f;
}

} // namespace tarvo
