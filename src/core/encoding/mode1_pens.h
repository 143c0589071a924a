#pragma once
// Cells a mode 1 byte cannot hold: a sprite drawn with pens 4 to 15 keeps them when the
// mode changes, and the mode 1 encoding writes them as pen 0. The exports say so.

#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

namespace tarvo {

struct PensBeyondMode1
{
    int count = 0;
    // The first such cell, row by row from the top left; meaningless when count is 0.
    int firstColumn = 0;
    int firstRow = 0;
    bool operator==(const PensBeyondMode1&) const = default;
};

// The cells of the sprite's rectangle whose colour is that of a pen 4 to 15 and neither
// the mask pen's nor that of a pen 0 to 3, which the pen search finds first.
PensBeyondMode1 pensBeyondMode1(const Sprite& sprite, const PenTable& pens);

} // namespace tarvo
