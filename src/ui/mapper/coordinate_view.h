#pragma once
// The coordinate view "Coord.": the last composed screen picture drawn over the whole
// view, and the pointer's position on it as the view moves under it.

#include "ui/shell/picture_box.h"

namespace tarvo {

class CoordinateView : public PictureBox
{
    Q_OBJECT
public:
    explicit CoordinateView(QWidget* parent = nullptr);

    // Shows picture stretched over the view.
    void showPicture(const QImage& picture);

signals:
    // The pointer's exact position within the view, and the view's size.
    void pointerMoved(QPointF position, QSizeF size);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace tarvo
