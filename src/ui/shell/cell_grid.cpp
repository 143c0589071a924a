#include "ui/shell/cell_grid.h"

#include "core/sprite/cell_line.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tarvo {

CellGrid::CellGrid(QWidget* parent) : QWidget(parent)
{
    // Merged moves lose the corners of a quick drag. The application sets the merging
    // on when it starts, so it is turned off here, once an application exists.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    setFocusPolicy(Qt::ClickFocus);
    setLayout(m_layout);
}

void CellGrid::setLayout(const Layout& layout)
{
    m_layout = layout;
    setFixedSize(layout.size());
    update();
}

void CellGrid::setColourSource(std::function<QRgb(int)> colour)
{
    m_colour = std::move(colour);
    update();
}

void CellGrid::setPictureSource(std::function<const QImage*(int)> picture)
{
    m_picture = std::move(picture);
    update();
}

void CellGrid::setToolTipSource(std::function<QString(int)> tip)
{
    m_tip = std::move(tip);
}

bool CellGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_tip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int cell = cellAt(help->pos());
        const QString tip = cell >= 0 ? m_tip(cell) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, cellRect(cell));
        }
        return true;
    }
    return QWidget::event(event);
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
    const int c = std::min(int(std::floor(point.x() / m_layout.pitchX)), m_layout.columns - 1);
    const int r = std::min(int(std::floor(point.y() / m_layout.pitchY)), m_layout.rows - 1);
    if (point.x() >= c * m_layout.pitchX + m_layout.cellWidth ||
        point.y() >= r * m_layout.pitchY + m_layout.cellHeight)
        return -1;
    const int i = r * m_layout.columns + c;
    return isVisible(i) ? i : -1;
}

std::vector<int> CellGrid::cellsBetween(const QPointF& from, const QPointF& to) const
{
    std::vector<int> cells;
    // Only the part inside the widget: its last pixel row and column belong to the
    // last cells, whose borders stand one pixel past the pitch.
    LatticePoint a{from.x(), from.y()};
    LatticePoint b{to.x(), to.y()};
    if (!clipSegment(a, b, std::nextafter(double(width()), 0.0),
                     std::nextafter(double(height()), 0.0)))
        return cells;
    for (const LatticeCell& at : cellsOnSegment(a, b, m_layout.pitchX, m_layout.pitchY)) {
        const int c = std::min(at.column, m_layout.columns - 1);
        const int r = std::min(at.row, m_layout.rows - 1);
        if (c < 0 || r < 0)
            continue;
        const int i = r * m_layout.columns + c;
        if (isVisible(i) && (cells.empty() || cells.back() != i))
            cells.push_back(i);
    }
    return cells;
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
    if (m_picture)
        drawPictures(r0, r1, c0, c1);
    QPainter p(this);
    p.drawImage(dirty.topLeft(), m_canvas, dirty);
}

void CellGrid::drawPictures(int r0, int r1, int c0, int c1)
{
    QPainter canvas(&m_canvas);
    const int inset = m_borders ? 1 : 0;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const int i = r * m_layout.columns + c;
            if (!isVisible(i))
                continue;
            const QImage* picture = m_picture(i);
            if (!picture || picture->isNull())
                continue;
            const QRect inside = cellRect(i).adjusted(inset, inset, -inset, -inset);
            canvas.setClipRect(inside);
            canvas.drawImage(inside.topLeft(), *picture);
        }
    }
}

QPointF CellGrid::exactPosition(const QMouseEvent* event) const
{
    // Qt rounds the widget position of a mouse event to whole pixels; at a scale factor
    // of 2 that moves a press on a cell's last device pixel into the next cell. The
    // window position keeps the fractions. An event made by hand carries the widget
    // position there instead, which lies a whole offset away: then position() is it.
    const QPointF position = event->position();
    const QPointF fromWindow = mapFrom(window(), event->scenePosition());
    const QPointF d = fromWindow - position;
    return std::abs(d.x()) < 1 && std::abs(d.y()) < 1 ? fromWindow : position;
}

void CellGrid::mousePressEvent(QMouseEvent* event)
{
    m_lastPoint = exactPosition(event);
    m_lastCell = cellAt(m_lastPoint);
    emit strokeStarted();
    if (m_lastCell >= 0)
        emit cellPressed(m_lastCell, event->buttons());
}

void CellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const QPointF to = exactPosition(event);
    if (buttons == Qt::NoButton) {
        m_lastPoint = to;
        return;
    }
    // Every cell the move crosses, not only the one it ends on.
    std::vector<int> cells = cellsBetween(m_lastPoint, to);
    if (cells.size() > 1 && cells.front() == m_lastCell)
        cells.erase(cells.begin());
    for (int cell : cells)
        emit cellDragged(cell, buttons);
    m_lastCell = cellAt(to);
    m_lastPoint = to;
}

void CellGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit focusChanged(true);
}

void CellGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit focusChanged(false);
}

void CellGrid::mouseReleaseEvent(QMouseEvent*)
{
    m_lastCell = -1;
    emit released();
}

void CellGrid::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl the wheel belongs to whatever scrolls around the grid.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelRest = 0;
        event->ignore();
        return;
    }
    event->accept();
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit scaleStepped(steps);
}

} // namespace tarvo
