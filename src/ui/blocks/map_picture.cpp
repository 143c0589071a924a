#include "ui/blocks/map_picture.h"

#include <QMouseEvent>

namespace tarvo {

namespace {
QColor borderColour(const QWidget* w, bool focused)
{
    return w->palette().color(focused ? QPalette::Highlight : QPalette::WindowText);
}
} // namespace

MapPicture::MapPicture(QSize size, bool pickable, QWidget* parent) : EntryPicture(size, parent)
{
    setFlatBorder(borderColour(this, false));
    if (!pickable)
        setFocusPolicy(Qt::NoFocus);
    connect(this, &EntryPicture::focusChanged, this,
            [this](bool focused) { setFlatBorder(borderColour(this, focused)); });
}

void MapPicture::mousePressEvent(QMouseEvent*)
{
    m_afterDoubleClick = false;
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    EntryPicture::mouseReleaseEvent(event);
}

void MapPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_afterDoubleClick = true;
    EntryPicture::mouseDoubleClickEvent(event);
}

} // namespace tarvo
