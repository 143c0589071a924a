#include "core/sprite/sprite.h"

#include <algorithm>

namespace tarvo {

void Sprite::selectMode(int mode)
{
    m_mode = mode == 0 ? 0 : 1;
    m_size.setWidthStep(m_mode == 0 ? 2 : 4);
    if (m_layout == m_mode)
        return;
    m_size.hideAll();
    m_layout = m_mode;
    m_size.TextAncho_Change();
}

namespace {

void clampRect(int& width, int& height)
{
    width = std::clamp(width, 0, kGridColumns);
    height = std::clamp(height, 0, kGridRows);
}

} // namespace

void mirrorLeftRight(CellArray& cells, int width, int height)
{
    clampRect(width, height);
    for (int r = 0; r < height; ++r) {
        auto* row = cells.data() + cellIndex(r, 0);
        std::reverse(row, row + width);
    }
}

void mirrorTopBottom(CellArray& cells, int width, int height)
{
    clampRect(width, height);
    for (int r = 0; r < height / 2; ++r) {
        auto* top = cells.data() + cellIndex(r, 0);
        auto* bottom = cells.data() + cellIndex(height - 1 - r, 0);
        std::swap_ranges(top, top + width, bottom);
    }
}

} // namespace tarvo
