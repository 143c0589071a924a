#pragma once
// A picture area that keeps its drawing: it paints from an image it owns, so what
// was drawn survives being covered, and it can read a pixel, draw stretched,
// hand out its picture and save it as a BMP file. With a flat border the drawing area
// is the widget less one pixel on each side; drawing, reading and saving use the drawing
// area alone, its top left pixel being (0, 0).

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace tarvo {

// A picture as Windows bitmap bytes, encoded in memory for the atomic writer; empty when
// it cannot be encoded.
QByteArray bmpBytes(const QImage& image);

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // A flat one-pixel border around the drawing area, in colour.
    void setFlatBorder(const QColor& colour);
    // The area drawn on, inside the border.
    QSize drawingSize() const;

    // Clears the drawing to the background colour, which it keeps.
    void clear(const QColor& background);
    QColor background() const { return m_background; }
    void fillRect(const QRect& rect, const QColor& colour);
    void drawLine(const QPoint& from, const QPoint& to, const QColor& colour, int width = 1);
    // Draws on the picture with a painter, then shows the result.
    void draw(const std::function<void(QPainter&)>& paint);
    // Draws source (or its region) stretched into target.
    void drawStretched(const QImage& source, const QRect& target, const QRect& region = {});

    // The colour at (x, y) as 0x00BBGGRR, or -1 outside the picture.
    qint64 pixel(int x, int y) const;

    // What the area shows.
    const QImage& picture() const { return m_image; }
    // Shows a picture, cut at the drawing area.
    void setPicture(const QImage& image);
    // Loads a picture file by its content; on failure the picture stays as it was.
    bool loadPicture(const QString& path);
    // The drawing area (or the part of it in area) encoded as a Windows bitmap.
    QByteArray bmpBytes(const QRect& area = {}) const;
    // Saves the drawing area as a Windows bitmap whatever the file name's ending, through
    // the atomic writer: a failed save keeps the old file. error, when given, says why.
    bool saveBmp(const QString& path, QString* error = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitImage();

    QImage m_image;
    QColor m_background = Qt::white;
    QColor m_border; // invalid: no border
};

} // namespace tarvo
