#pragma once
// Recolouring the drawing when pens change colour.

#include "core/sprite/sprite.h"

#include <array>

namespace tarvo {

// Each cell is recoloured once, by the colour it had before: a cell of pen p's old
// colour takes pen p's new colour, the first such pen deciding. Exchanging two pens'
// colours therefore exchanges their cells; cells of no pen are left alone.
template <std::size_t N>
void recolourCells(CellArray& cells, const std::array<Colour, N>& oldColours,
                   const std::array<Colour, N>& newColours)
{
    for (Colour& cell : cells) {
        for (std::size_t p = 0; p < N; ++p) {
            if (cell == oldColours[p]) {
                cell = newColours[p];
                break;
            }
        }
    }
}

} // namespace tarvo
