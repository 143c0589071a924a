/*
 * Draws a bordered picture, optionally covered by a substitute image, and passes mouse events on
 * to the entry picture except the release that closes a double click.
 */
#include "ui/blocks/map_picture.h"

#include <QPainter>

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

// Not passed to the base. Clearing the flag here stops a double click whose release never arrived
// from swallowing the next click.
void MapPicture::mousePressEvent(QMouseEvent*)
{
    m_afterDoubleClick = false;
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends press, release, double click, release; dropping the last one leaves one click, not
    // two.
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

void MapPicture::showInstead(std::optional<QImage> shown)
{
    m_shown = std::move(shown);
    update();
}

void MapPicture::paintEvent(QPaintEvent* event)
{
    EntryPicture::paintEvent(event);
    // Tests the optional, not the image: a null image still blanks the area.
    if (!m_shown)
        return;
    QPainter p(this);
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.fillRect(area, background());
    p.drawImage(area.topLeft(), *m_shown);
}

} // namespace tarvo
