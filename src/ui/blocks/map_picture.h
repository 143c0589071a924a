#pragma once
// A picture of the block editor: a flat one-pixel border around its drawing area, and,
// when it can be picked, clicks and double clicks from the mouse or the keyboard (Space
// picks it, Enter picks and opens it), as a bank entry picture. The focus shows in the
// border, never on the drawing, whose pixels are saved.

#include "ui/shell/entry_picture.h"

#include <optional>

namespace tarvo {

class MapPicture : public EntryPicture
{
    Q_OBJECT
public:
    // size includes the border; the drawing takes its size at once, so that what is drawn
    // before the window is first shown is kept.
    MapPicture(QSize size, bool pickable, QWidget* parent = nullptr);

    // What the picture shows in place of its drawing, which stays what is saved; nothing:
    // the drawing. A null image shows an empty area.
    void showInstead(std::optional<QImage> shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The release that ends a double click is no new click.
    bool m_afterDoubleClick = false;
    std::optional<QImage> m_shown;
};

} // namespace tarvo
