#include "ui/shell/picture_box.h"

#include "ui/shell/colour_convert.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSaveFile>

namespace tarvo {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(1, 1, QImage::Format_RGB32);
    m_image.fill(m_background);
}

void PictureBox::fitImage()
{
    // A hidden widget gets its resize event only when shown; drawing before that must
    // already land on an image of the widget's size.
    if (m_image.size() == size() || size().isEmpty())
        return;
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(m_background);
    QPainter p(&grown);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = grown;
}

void PictureBox::clear(const QColor& background)
{
    fitImage();
    m_background = background;
    m_image.fill(background);
    update();
}

void PictureBox::fillRect(const QRect& rect, const QColor& colour)
{
    fitImage();
    QPainter p(&m_image);
    p.fillRect(rect, colour);
    update(rect);
}

void PictureBox::drawLine(const QPoint& from, const QPoint& to, const QColor& colour, int width)
{
    fitImage();
    QPainter p(&m_image);
    p.setPen(QPen(colour, width));
    p.drawLine(from, to);
    update();
}

void PictureBox::draw(const std::function<void(QPainter&)>& paint)
{
    fitImage();
    {
        QPainter p(&m_image);
        paint(p);
    }
    update();
}

void PictureBox::drawStretched(const QImage& source, const QRect& target, const QRect& region)
{
    fitImage();
    QPainter p(&m_image);
    p.drawImage(target, source, region.isNull() ? source.rect() : region);
    update(target);
}

qint64 PictureBox::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return -1;
    return qint64(fromQColor(m_image.pixelColor(x, y)));
}

void PictureBox::setPicture(const QImage& image)
{
    fitImage();
    m_image.fill(m_background);
    QPainter p(&m_image);
    p.drawImage(0, 0, image);
    update();
}

bool PictureBox::loadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setPicture(image);
    return true;
}

bool PictureBox::saveBmp(const QString& path) const
{
    // Through a temporary file, so a failed save keeps the old picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!m_image.save(&file, "BMP"))
        return false;
    return file.commit();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect drawn = event->rect() & m_image.rect();
    p.drawImage(drawn.topLeft(), m_image, drawn);
    // Only what the drawing does not cover yet (before the first resize) needs the background.
    const QRegion rest = QRegion(event->rect()) - drawn;
    for (const QRect& r : rest)
        p.fillRect(r, m_background);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitImage();
}

} // namespace tarvo
