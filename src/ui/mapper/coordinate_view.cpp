/*
 * Draws a picture stretched over the view and passes mouse moves on as pointerMoved.
 */
#include "ui/mapper/coordinate_view.h"

#include <QMouseEvent>

namespace tarvo {

CoordinateView::CoordinateView(QWidget* parent) : PictureBox(parent)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void CoordinateView::showPicture(const QImage& picture)
{
    drawStretched(picture, QRect(QPoint(), drawingSize()));
}

void CoordinateView::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position(), QSizeF(size()));
}

} // namespace tarvo
