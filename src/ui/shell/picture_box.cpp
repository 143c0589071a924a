#include "ui/shell/picture_box.h"

#include "core/files/atomic_writer.h"
#include "ui/shell/colour_convert.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace tarvo {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(1, 1, QImage::Format_RGB32);
    m_image.fill(m_background);
}

void PictureBox::setFlatBorder(const QColor& colour)
{
    m_border = colour;
    setContentsMargins(1, 1, 1, 1);
    fitImage();
    update();
}

QSize PictureBox::drawingSize() const
{
    return contentsRect().size();
}

void PictureBox::fitImage()
{
    // A hidden widget gets its resize event only when shown; drawing before that must
    // already land on an image of the drawing area's size.
    const QSize area = drawingSize();
    if (m_image.size() == area || area.isEmpty())
        return;
    QImage grown(area, QImage::Format_RGB32);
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
    update(rect.translated(contentsRect().topLeft()));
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
    update(target.translated(contentsRect().topLeft()));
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

QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

QByteArray PictureBox::bmpBytes(const QRect& area) const
{
    return tarvo::bmpBytes(area.isNull() ? m_image : m_image.copy(area & m_image.rect()));
}

bool PictureBox::saveBmp(const QString& path, QString* error) const
{
    const QByteArray bytes = bmpBytes();
    const Result<void> written = writeFileAtomically(
        path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written.ok() && error)
        *error = QString::fromStdString(written.error);
    return written.ok();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_border.isValid()) {
        p.setPen(m_border);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QPoint origin = contentsRect().topLeft();
    const QRect inside = event->rect() & contentsRect();
    const QRect drawn = inside & m_image.rect().translated(origin);
    p.drawImage(drawn.topLeft(), m_image, drawn.translated(-origin));
    // Only what the drawing does not cover yet (before the first resize) needs the background.
    const QRegion rest = QRegion(inside) - drawn;
    for (const QRect& r : rest)
        p.fillRect(r, m_background);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitImage();
}

} // namespace tarvo
