#include "ui/blocks/map_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarvo {

namespace {
QColor borderColour(const QWidget* w, bool focused)
{
    return w->palette().color(focused ? QPalette::Highlight : QPalette::WindowText);
}
} // namespace

MapPicture::MapPicture(QSize size, bool pickable, QWidget* parent) : PictureBox(parent)
{
    setFixedSize(size);
    setFlatBorder(borderColour(this, false));
    if (pickable)
        setFocusPolicy(Qt::StrongFocus);
}

void MapPicture::mousePressEvent(QMouseEvent*)
{
    m_afterDoubleClick = false;
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void MapPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    emit doubleClicked();
}

void MapPicture::keyPressEvent(QKeyEvent* event)
{
    if (focusPolicy() == Qt::NoFocus) {
        PictureBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        emit clicked();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        emit doubleClicked();
        return;
    default:
        PictureBox::keyPressEvent(event);
    }
}

void MapPicture::focusInEvent(QFocusEvent* event)
{
    PictureBox::focusInEvent(event);
    setFlatBorder(borderColour(this, true));
}

void MapPicture::focusOutEvent(QFocusEvent* event)
{
    PictureBox::focusOutEvent(event);
    setFlatBorder(borderColour(this, false));
}

} // namespace tarvo
