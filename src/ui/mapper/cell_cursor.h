#pragma once
// The keyboard's cell in the mapper: a black and white frame over the cell grid, seen on
// any block, which lets every mouse event through to the cells below. Drawn once a key
// asks for it, until the grid loses the focus.

#include <QRect>
#include <QWidget>

namespace tarvo {

class CellCursor : public QWidget
{
public:
    // Covers grid, following its size.
    explicit CellCursor(QWidget* grid);

    // The cell's rectangle in the grid's coordinates; an empty one shows nothing.
    void setCell(const QRect& cell);
    QRect cell() const { return m_cell; }
    void setDrawn(bool drawn);
    bool drawn() const { return m_drawn && !m_cell.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_cell;
    bool m_drawn = false;
};

} // namespace tarvo
