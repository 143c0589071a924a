#pragma once
// The fill tool's work on the sprite grid.

#include "core/sprite/sprite.h"

namespace tarvo {

// Gives colour to the cell `start` and every cell joined to it through left, right, up
// and down neighbours of its colour, all inside the top-left width x height rectangle.
// Returns how many cells changed: none when start lies outside the rectangle or already
// has the colour.
int fillArea(CellArray& cells, int start, Colour colour, int width, int height);

} // namespace tarvo
