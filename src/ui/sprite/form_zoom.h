#pragma once
// The zoom: an 18 x 18 enlargement of part of the sprite grid. It is a snapshot taken
// by the loader; painting here paints the sprite too.

#include "core/sprite/editor_model.h"

#include <QWidget>
#include <array>

class QLineEdit;

namespace tarvo {

class CellGrid;
class Workspace;

class FormZoom : public QWidget
{
    Q_OBJECT
public:
    explicit FormZoom(Workspace* workspace, QWidget* parent = nullptr);

    static constexpr int kCells = kZoomSize * kZoomSize;
    static constexpr int kLeft = 654;

    // Keeps the offsets and copies the 18 x 18 area from the sprite grid.
    void loader(int column, int row);

    int columnOffset() const { return m_column; }
    int rowOffset() const { return m_row; }
    Colour cell(int i) const { return m_cells.at(std::size_t(i)); }
    CellGrid* grid() const { return m_grid; }
    // The offset fields the sprite editor fills before it calls the loader.
    QLineEdit* columnField() const { return m_columnField; }
    QLineEdit* rowField() const { return m_rowField; }

    // The cells this many times their size at 1, the window with them.
    void setGridScale(int scale);

signals:
    // Ctrl and the wheel over the cells, in notches.
    void scaleStepped(int steps);

private:
    void paint(int zoomCell, Qt::MouseButtons buttons);
    void reload() { loader(m_column, m_row); }

    Workspace* m_workspace;
    CellGrid* m_grid;
    QLineEdit* m_columnField;
    QLineEdit* m_rowField;
    std::array<Colour, kCells> m_cells{};
    int m_column = 0;
    int m_row = 0;
};

} // namespace tarvo
