#pragma once
// A picture of the block editor: a flat one-pixel border around its drawing area, and,
// when it can be picked, clicks and double clicks from the mouse or the keyboard (Space
// picks it, Enter picks and opens it). The focus shows in the border, never on the
// drawing, whose pixels are saved.

#include "ui/shell/picture_box.h"

namespace tarvo {

class MapPicture : public PictureBox
{
    Q_OBJECT
public:
    // size includes the border; the drawing takes its size at once, so that what is drawn
    // before the window is first shown is kept.
    MapPicture(QSize size, bool pickable, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The release that ends a double click is no new click.
    bool m_afterDoubleClick = false;
};

} // namespace tarvo
