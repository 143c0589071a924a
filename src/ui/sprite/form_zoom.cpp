/*
 * Shows a square block of the sprite enlarged and lets it be painted there. The grid draws from
 * m_cells, a copy that loader takes at a clamped offset, so changes made to the sprite elsewhere
 * appear only after another load. A painted cell goes to both the copy and the workspace, and an
 * undo or redo reloads the block at the same offset.
 */
#include "ui/sprite/form_zoom.h"

#include "ui/shell/cell_grid.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/system_colours.h"
#include "ui/documents/workspace.h"

#include <QAction>
#include <QLineEdit>
#include <algorithm>

namespace tarvo {

FormZoom::FormZoom(Workspace* workspace, QWidget* parent) : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("FormZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, systemColour(SystemColour::WindowBackground));
    setPalette(pal);
    m_cells.fill(Sprite::kInitialCell);

    m_grid = new CellGrid(this);
    m_grid->setObjectName(QStringLiteral("Label1"));
    m_grid->setAccessibleName(QStringLiteral("Zoom"));
    m_grid->move(8, 8);
    // Needs m_grid to exist already, since the window's size is taken from the grid's.
    setGridScale(kGridScaleMin);
    m_grid->setColourSource([this](int i) { return toQColor(m_cells[std::size_t(i)]).rgb(); });
    connect(m_grid, &CellGrid::strokeStarted, m_workspace, &Workspace::beginStroke);
    connect(m_grid, &CellGrid::cellPressed, this, &FormZoom::paint);
    connect(m_grid, &CellGrid::cellDragged, this, &FormZoom::paint);
    connect(m_grid, &CellGrid::scaleStepped, this, &FormZoom::scaleStepped);

    // Out of sight: the editor writes the offsets here, as it always has.
    m_columnField = new QLineEdit(this);
    m_columnField->setObjectName(QStringLiteral("TextHTAL"));
    m_rowField = new QLineEdit(this);
    m_rowField->setObjectName(QStringLiteral("TextVCAL"));
    for (QLineEdit* f : {m_columnField, m_rowField}) {
        f->setGeometry(-100, -100, 40, 20);
        f->hide();
    }

    // After an undo or redo the zoom shows the sprite as it now is.
    connect(m_workspace, &Workspace::historyApplied, this, &FormZoom::reload);
}

void FormZoom::setGridScale(int scale)
{
    scale = std::clamp(scale, kGridScaleMin, kGridScaleMax);
    // Cells twice as wide as high, like a mode 0 pixel.
    m_grid->setLayout({kZoomSize, kZoomSize, 16 * scale, 8 * scale, 16 * scale + 1, 8 * scale + 1});
    // The 16 is an 8 pixel margin on both sides, matching the grid's move to (8, 8).
    setFixedSize(m_grid->width() + 16, m_grid->height() + 16);
}

void FormZoom::loader(int column, int row)
{
    // Keeps the whole block inside the sprite: with 70 columns and a zoom of 18 the last offset is
    // 52, so a pick at column 60 shows columns 52 to 69.
    m_column = std::clamp(column, 0, kGridColumns - kZoomSize);
    m_row = std::clamp(row, 0, kGridRows - kZoomSize);
    row = m_row;
    column = m_column;
    const Sprite& sprite = m_workspace->model().sprite;
    for (int k = 0; k < kZoomSize; ++k)
        for (int j = 0; j < kZoomSize; ++j)
            m_cells[std::size_t(j * kZoomSize + k)] = sprite.cell(cellIndex(row + j, column + k));
    m_grid->update();
}

void FormZoom::paint(int zoomCell, Qt::MouseButtons buttons)
{
    const auto colour = m_workspace->paintColour(buttons);
    if (!colour)
        return;
    // The copy is written too, or the zoom would go on showing the old colour until the next load.
    m_cells[std::size_t(zoomCell)] = *colour;
    m_grid->updateCell(zoomCell);
    // Turns a zoom cell into a sprite cell: with offsets row 22 and column 52, cell 39 is row 39 /
    // 18 = 2 and column 39 % 18 = 3, so sprite row 24, column 55.
    m_workspace->paintCell(cellIndex(m_row + zoomCell / kZoomSize, m_column + zoomCell % kZoomSize),
                           *colour);
}

} // namespace tarvo
