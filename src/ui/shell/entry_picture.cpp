#include "ui/shell/entry_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarvo {

EntryPicture::EntryPicture(QSize size, QWidget* parent) : PictureBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(size);
}

void EntryPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void EntryPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void EntryPicture::keyPressEvent(QKeyEvent* event)
{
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

void EntryPicture::focusInEvent(QFocusEvent* event)
{
    PictureBox::focusInEvent(event);
    emit focusChanged(true);
}

void EntryPicture::focusOutEvent(QFocusEvent* event)
{
    PictureBox::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace tarvo
