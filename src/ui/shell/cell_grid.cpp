#include "ui/shell/cell_grid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvo {

CellGrid::CellGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setLayout(m_layout);
}

void CellGrid::setLayout(const Layout& layout)
{
    m_layout = layout;
    setFixedSize(layout.pitchX * (layout.columns - 1) + layout.cellWidth,
                 layout.pitchY * (layout.rows - 1) + layout.cellHeight);
    update();
}

void CellGrid::setColourSource(std::function<QRgb(int)> colour)
{
    m_colour = std::move(colour);
    update();
}

void CellGrid::setVisibleRect(int columns, int rows)
{
    if (columns == m_visibleColumns && rows == m_visibleRows)
        return;
    m_visibleColumns = columns;
    m_visibleRows = rows;
    update();
}

void CellGrid::setBorders(bool on)
{
    if (m_borders == on)
        return;
    m_borders = on;
    update();
}

QRect CellGrid::cellRect(int i) const
{
    const int c = i % m_layout.columns;
    const int r = i / m_layout.columns;
    return QRect(c * m_layout.pitchX, r * m_layout.pitchY, m_layout.cellWidth, m_layout.cellHeight);
}

int CellGrid::cellAt(const QPointF& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return -1;
    // Where borders overlap, the later cell is on top.
    const int c = std::min(int(point.x()) / m_layout.pitchX, m_layout.columns - 1);
    const int r = std::min(int(point.y()) / m_layout.pitchY, m_layout.rows - 1);
    if (int(point.x()) >= c * m_layout.pitchX + m_layout.cellWidth ||
        int(point.y()) >= r * m_layout.pitchY + m_layout.cellHeight)
        return -1;
    const int i = r * m_layout.columns + c;
    return isVisible(i) ? i : -1;
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    // Cells are drawn straight into an image and blitted once: a full repaint of the
    // sprite grid is 2800 cells, too many for one painter call each.
    if (m_canvas.size() != size())
        m_canvas = QImage(size(), QImage::Format_RGB32);
    const QRect dirty = event->rect() & rect();
    const QRgb background = palette().color(backgroundRole()).rgb();
    for (int y = dirty.top(); y <= dirty.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
        std::fill(line + dirty.left(), line + dirty.right() + 1, background);
    }
    const int c0 = std::max(0, (dirty.left() - m_layout.cellWidth) / m_layout.pitchX);
    const int c1 = std::min(m_layout.columns - 1, dirty.right() / m_layout.pitchX);
    const int r0 = std::max(0, (dirty.top() - m_layout.cellHeight) / m_layout.pitchY);
    const int r1 = std::min(m_layout.rows - 1, dirty.bottom() / m_layout.pitchY);
    const QRgb border = qRgb(0, 0, 0);
    const int width = m_canvas.width();
    const int height = m_canvas.height();
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const int i = r * m_layout.columns + c;
            if (!isVisible(i))
                continue;
            const QRgb colour = m_colour ? m_colour(i) : background;
            const int x0 = c * m_layout.pitchX;
            const int y0 = r * m_layout.pitchY;
            const int x1 = std::min(x0 + m_layout.cellWidth, width);
            const int y1 = std::min(y0 + m_layout.cellHeight, height);
            for (int y = y0; y < y1; ++y) {
                auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
                std::fill(line + x0, line + x1, colour);
                if (m_borders) {
                    line[x0] = border;
                    line[x1 - 1] = border;
                }
            }
            if (m_borders) {
                for (int y : {y0, y1 - 1}) {
                    auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
                    std::fill(line + x0, line + x1, border);
                }
            }
        }
    }
    QPainter p(this);
    p.drawImage(dirty.topLeft(), m_canvas, dirty);
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    m_lastPoint = event->position();
    m_lastCell = cellAt(m_lastPoint);
    if (m_lastCell >= 0)
        emit cellPressed(m_lastCell, event->buttons());
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const QPointF to = event->position();
    if (buttons == Qt::NoButton) {
        m_lastPoint = to;
        return;
    }
    // Walk the segment in steps shorter than a cell, so a fast drag leaves no gaps.
    const QPointF from = m_lastPoint;
    const double step = std::max(1, std::min(m_layout.pitchX, m_layout.pitchY) / 2);
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int steps = std::max(1, int(std::ceil(length / step)));
    for (int s = 1; s <= steps; ++s) {
        const QPointF at = from + (to - from) * (double(s) / steps);
        const int cell = cellAt(at);
        if (cell >= 0 && (cell != m_lastCell || s == steps))
            emit cellDragged(cell, buttons);
        m_lastCell = cell;
    }
    m_lastPoint = to;
}

void CellGrid::mouseReleaseEvent(QMouseEvent*)
{
    m_lastCell = -1;
    emit released();
}

} // namespace tarvo
