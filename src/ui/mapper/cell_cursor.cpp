/*
 * Draws the keyboard's frame on a transparent layer over the cell grid. An event filter on the
 * grid keeps the layer at the grid's size and takes the frame away when the focus leaves.
 */
#include "ui/mapper/cell_cursor.h"

#include <QEvent>
#include <QPainter>

namespace tarvo {

CellCursor::CellCursor(QWidget* grid) : QWidget(grid)
{
    setObjectName(QStringLiteral("CursorCelda"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(grid->rect());
    grid->installEventFilter(this);
}

void CellCursor::setCell(const QRect& cell)
{
    if (cell == m_cell)
        return;
    // The old place and the new one are both repainted, or the frame would stay behind at the cell
    // it left.
    update(m_cell);
    m_cell = cell;
    update(m_cell);
}

void CellCursor::setDrawn(bool drawn)
{
    if (drawn == m_drawn)
        return;
    m_drawn = drawn;
    update(m_cell);
}

bool CellCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == parent() && event->type() == QEvent::FocusOut)
        setDrawn(false);
    return QWidget::eventFilter(watched, event);
}

void CellCursor::paintEvent(QPaintEvent*)
{
    if (!drawn())
        return;
    QPainter p(this);
    // Two pixels of black outside one of white: one of them stands out on any block.
    p.setPen(Qt::NoPen);
    const QRect r = m_cell;
    const auto ring = [&p](const QRect& outer, int width, const QColor& colour) {
        p.setBrush(colour);
        p.drawRect(outer.left(), outer.top(), outer.width(), width);
        // QRect's bottom is top + height - 1: from top 0 with height 32 and width 2, the band
        // starts at 31 - 2 + 1 = 30.
        p.drawRect(outer.left(), outer.bottom() - width + 1, outer.width(), width);
        p.drawRect(outer.left(), outer.top(), width, outer.height());
        p.drawRect(outer.right() - width + 1, outer.top(), width, outer.height());
    };
    ring(r, 2, Qt::black);
    ring(r.adjusted(2, 2, -2, -2), 2, Qt::white);
}

} // namespace tarvo
