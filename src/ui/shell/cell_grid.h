#pragma once
// One painted widget for a grid of cells: the sprite grid, the zoom, the ASIC pixels
// and the mapper cells. Hit-testing maps a point to a cell with the grid's pitch; a
// drag reports every cell the pointer passes over, also between two far move events.

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvo {

// The scales a grid can be shown at: every pitch and cell size times the scale.
constexpr int kGridScaleMin = 1;
constexpr int kGridScaleMax = 4;

class CellGrid : public QWidget
{
    Q_OBJECT
public:
    struct Layout
    {
        int columns = 1;
        int rows = 1;
        int pitchX = 8;
        int pitchY = 8;
        int cellWidth = 9; // one more than the pitch: neighbouring borders overlap
        int cellHeight = 9;

        // The grid's whole size: the last cell's border stands out past its pitch.
        QSize size() const
        {
            return {pitchX * (columns - 1) + cellWidth, pitchY * (rows - 1) + cellHeight};
        }
    };

    explicit CellGrid(QWidget* parent = nullptr);

    void setLayout(const Layout& layout);
    const Layout& layout() const { return m_layout; }
    int cellCount() const { return m_layout.columns * m_layout.rows; }

    // Where each cell's colour (as QRgb) comes from.
    void setColourSource(std::function<QRgb(int)> colour);
    // A picture shown in a cell over its colour, from the top-left inside the border and
    // cut at the cell, as a picture view shows one; nullptr or a null image shows none.
    // Map cells and block strips show block pictures this way.
    void setPictureSource(std::function<const QImage*(int)> picture);
    // The tooltip of each cell; an empty text shows none.
    void setToolTipSource(std::function<QString(int)> tip);
    // Only the top-left columns x rows cells are shown (and take the mouse); all by default.
    void setVisibleRect(int columns, int rows);
    bool isVisible(int i) const
    {
        return i % m_layout.columns < m_visibleColumns && i / m_layout.columns < m_visibleRows;
    }
    void setBorders(bool on);
    bool borders() const { return m_borders; }

    // In widget coordinates; tests press its centre.
    QRect cellRect(int i) const;
    // The visible cell under a point, or -1. The point is taken as it is, fractions
    // included: at a scale factor of 2 half a pixel decides between two cells.
    int cellAt(const QPointF& point) const;
    // Every visible cell the straight move from one point to another passes through,
    // in order, each once.
    std::vector<int> cellsBetween(const QPointF& from, const QPointF& to) const;

    void updateCell(int i) { update(cellRect(i)); }

signals:
    // Every press, on a cell or not: a new stroke begins (sent before cellPressed).
    void strokeStarted();
    void cellPressed(int cell, Qt::MouseButtons buttons);
    // Every cell entered while buttons are held, in the order the pointer met them.
    void cellDragged(int cell, Qt::MouseButtons buttons);
    void released();
    // The keyboard focus came or went, for the window to show it around the grid.
    void focusChanged(bool focused);
    // Ctrl and the wheel over the grid: whole notches, up positive, to scale the grid by.
    void scaleStepped(int steps);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void drawPictures(int r0, int r1, int c0, int c1);
    QPointF exactPosition(const QMouseEvent* event) const;

    Layout m_layout;
    std::function<QRgb(int)> m_colour;
    std::function<const QImage*(int)> m_picture;
    std::function<QString(int)> m_tip;
    int m_visibleColumns = 1 << 20;
    int m_visibleRows = 1 << 20;
    QImage m_canvas;
    bool m_borders = true;
    QPointF m_lastPoint;
    int m_lastCell = -1;
    // What a fine-stepped wheel has turned short of a notch.
    int m_wheelRest = 0;
};

} // namespace tarvo
