#pragma once
// The sprite being drawn: a 70 x 40 grid of display colours, of which the top-left
// width x height rectangle is the sprite, with its name and screen mode.

#include "core/base/colour.h"
#include "core/sprite/sprite_size.h"

#include <array>
#include <string>

namespace tarvo {

constexpr int kGridColumns = 70;
constexpr int kGridRows = 40;
constexpr int kGridCells = kGridColumns * kGridRows;

using CellArray = std::array<Colour, kGridCells>;

constexpr int cellIndex(int row, int column)
{
    return row * kGridColumns + column;
}

class Sprite
{
public:
    static constexpr Colour kInitialCell = 0x00840000; // pen 0's initial ink

    Sprite() { m_cells.fill(kInitialCell); }

    const CellArray& cells() const { return m_cells; }
    CellArray& cells() { return m_cells; }
    Colour cell(int i) const { return m_cells.at(std::size_t(i)); }
    void setCell(int i, Colour c) { m_cells.at(std::size_t(i)) = c; }

    SpriteSize& size() { return m_size; }
    const SpriteSize& size() const { return m_size; }

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // The selected mode option: 0 or 1.
    int mode() const { return m_mode; }
    // Which layout the grid has: 0 (half-height rows) or 1 (square cells).
    int layout() const { return m_layout; }
    // The mode switch: pen swatches, width steps, then (when the layout differs)
    // the grid relaid and the width change run. Colours and size are kept.
    void selectMode(int mode);

    bool borders() const { return m_borders; }
    void toggleBorders() { m_borders = !m_borders; }

private:
    CellArray m_cells{};
    SpriteSize m_size;
    std::string m_name = "Nombre";
    int m_mode = 0;
    int m_layout = 1; // a new grid has tall cells until the first mode switch
    bool m_borders = true;
};

// Whole-grid edits. Each acts on all 2800 cells, or on the sprite rectangle for mirrors.
void mirrorLeftRight(CellArray& cells, int width, int height);
void mirrorTopBottom(CellArray& cells, int width, int height);
// The sprite's rectangle turned over as the mirrors turn it; h then v for Both.
enum class Flip;
void flipSprite(Sprite& sprite, Flip flip);

} // namespace tarvo
