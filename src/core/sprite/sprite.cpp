/*
 * Switches the sprite between its two modes and flips its rectangle in place through flipRect.
 */
#include "core/sprite/sprite.h"

#include "core/sprite/flip.h"

#include <algorithm>

namespace tarvo {

void Sprite::selectMode(int mode)
{
    m_mode = mode == 0 ? 0 : 1;
    m_size.setWidthStep(m_mode == 0 ? 2 : 4);
    // A new sprite has mode 0 but layout 1, so its first selectMode(0) continues below; repeating
    // it stops here with only the width step set.
    if (m_layout == m_mode)
        return;
    m_size.hideAll();
    m_layout = m_mode;
    m_size.TextAncho_Change();
}

namespace {

// flipRect checks no upper bound, so a width above 70 would run into the next row and a height
// above 40 past the array.
void clampRect(int& width, int& height)
{
    width = std::clamp(width, 0, kGridColumns);
    height = std::clamp(height, 0, kGridRows);
}

} // namespace

void mirrorLeftRight(CellArray& cells, int width, int height)
{
    clampRect(width, height);
    flipRect(std::span<Colour>(cells), kGridColumns, width, height, Flip::Horizontal);
}

void mirrorTopBottom(CellArray& cells, int width, int height)
{
    clampRect(width, height);
    flipRect(std::span<Colour>(cells), kGridColumns, width, height, Flip::Vertical);
}

void flipSprite(Sprite& sprite, Flip flip)
{
    int width = sprite.size().width();
    int height = sprite.size().height();
    clampRect(width, height);
    flipRect(std::span<Colour>(sprite.cells()), kGridColumns, width, height, flip);
}

} // namespace tarvo
