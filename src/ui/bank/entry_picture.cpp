/*
 * Makes a picture box work as a control: a left click or Space emits clicked, a left double click
 * emits doubleClicked, and Return or Enter emits both. Focus changes ask for a repaint, because
 * the focus frame is painted over the picture.
 */
#include "ui/bank/entry_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tarvo {

EntryPicture::EntryPicture(QSize size, QWidget* parent) : PictureBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(size);
}

void EntryPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // The release also arrives here when the pointer has left the picture, so dragging away calls
    // the click off.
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
        // The order of a mouse double click, whose first release has already emitted clicked.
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
    update();
}

void EntryPicture::focusOutEvent(QFocusEvent* event)
{
    PictureBox::focusOutEvent(event);
    update();
}

void EntryPicture::paintEvent(QPaintEvent* event)
{
    PictureBox::paintEvent(event);
    if (!hasFocus())
        return;
    // Only on screen: the drawing itself, which tests and pixel reads see, stays clean.
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

} // namespace tarvo
