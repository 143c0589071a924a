// The mapper's keys: the arrows move the keyboard's cell, Space places the current block
// there as a click does, Page Up and Page Down step the screen number as its scroll bar.

#include "ui/documents/mapper_document.h"
#include "ui/mapper/cell_cursor.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/mapper/form_mapeador_texts.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/window_keys.h"

#include <QScrollBar>
#include <algorithm>

namespace tarvo {

namespace texts = form_mapeador_texts;

void FormMapeador::buildKeys()
{
    m_cells->setAccessibleDescription(texts::kTipCells + texts::kCellKeys);
    m_numberScroll->setToolTip(texts::kScreenScroll + texts::kScreenKeys);
    m_cursor = new CellCursor(m_cells);

    // Arrows, Space and pages stay with a field, a list or a scroll bar that has the focus.
    auto* keys = new WindowKeys(this);
    const auto yield = WindowKeys::Yield::Controls;
    const struct
    {
        Qt::Key key;
        int across;
        int down;
    } arrows[] = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto& a : arrows)
        keys->add(
            {QKeySequence(a.key)}, [this, a] { moveCursor(a.across, a.down); }, yield);
    keys->add(
        {QKeySequence(Qt::Key_Space)}, [this] { placeAtCursor(); }, yield);
    // Page Down turns to the next screen, as in a book.
    for (const auto& [key, step] : {std::pair{Qt::Key_PageUp, -1}, std::pair{Qt::Key_PageDown, 1}})
        keys->add(
            {QKeySequence(key)},
            [this, step = step] { m_numberScroll->setValue(m_numberScroll->value() + step); },
            yield);
}

int FormMapeador::cursorCell() const
{
    if (m_layout.width < 1 || m_layout.shownViews < 1)
        return -1;
    return m_cursorRow * m_layout.width + m_cursorColumn;
}

bool FormMapeador::cursorDrawn() const
{
    return m_cursor && m_cursor->drawn();
}

void FormMapeador::moveCursor(int across, int down)
{
    m_cursorColumn = std::max(m_cursorColumn + across, 0);
    m_cursorRow = std::max(m_cursorRow + down, 0);
    m_cursor->setDrawn(true);
    refreshCursor();
}

void FormMapeador::placeAtCursor()
{
    m_cursor->setDrawn(true);
    refreshCursor();
    const int k = cursorCell();
    if (!cellViewShown(k))
        return;
    m_document->placeBlock(++m_stroke, {k}, m_currentBlock);
}

void FormMapeador::refreshCursor()
{
    if (!m_cursor)
        return;
    // Inside the layout: a step past its edge, or a layout made smaller, leaves the cursor
    // on the last column or row (of a row cut short by the layout's error, too).
    if (m_layout.width >= 1 && m_layout.shownViews >= 1) {
        const int rows = (m_layout.shownViews + m_layout.width - 1) / m_layout.width;
        m_cursorColumn = std::min(m_cursorColumn, m_layout.width - 1);
        m_cursorRow = std::min(m_cursorRow, rows - 1);
        m_cursorColumn =
            std::min(m_cursorColumn, m_layout.shownViews - 1 - m_cursorRow * m_layout.width);
    }
    const int k = cursorCell();
    m_cursor->setCell(cellViewShown(k) ? m_cells->cellRect(k) : QRect());
    m_cursor->raise();
}

} // namespace tarvo
