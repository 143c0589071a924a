#pragma once
// Everything the sprite editor holds for the whole run: the sprite, the pens,
// the two painting colours, the copy buffer and the grid's tool. The palette editor's
// working pens are a document of their own.

#include "core/sprite/pen_table.h"
#include "core/sprite/sprite.h"

namespace tarvo {

// The 16 pens the palette editor works on until they are applied, and its selection.
struct PaletteWork
{
    std::array<Pen, PenTable::kDrawingPens> pens{};
    int selected = 0;
    bool operator==(const PaletteWork&) const = default;
};

// Everything a load or "Aplicar" can touch: the cells, the pens, the name and the size.
// The palette editor's working pens are not part of it: no edit of the sprite sets them.
struct SpriteSnapshot
{
    CellArray cells{};
    PenTable pens;
    std::string name;
    std::string widthText;
    std::string heightText;
    bool operator==(const SpriteSnapshot&) const = default;
};

// What a press on the sprite grid does.
enum class SpriteTool
{
    Pencil,   // paints the cell with the button's colour
    ZoomPick, // opens the zoom on the cell
    Fill,     // fills the cell's area with the button's colour
};

struct EditorModel
{
    static constexpr Colour kInitialLeft = 0x0000F4F4;  // pen 1's initial ink
    static constexpr Colour kInitialRight = 0x00840000; // pen 0's initial ink

    Sprite sprite;
    PenTable pens;
    Colour left = kInitialLeft;
    Colour right = kInitialRight;
    CellArray copyBuffer{}; // all black until the first copy or cut
    SpriteTool tool = SpriteTool::Pencil;

    SpriteSnapshot snapshot() const
    {
        return {sprite.cells(), pens, sprite.name(), sprite.size().widthText(),
                sprite.size().heightText()};
    }

    // The sprite editor's start: mode 0, then the scroll bars at the whole grid. Loaders
    // that run outside the window start the same way, so an odd width falls back alike.
    void start()
    {
        sprite.selectMode(0);
        sprite.size().setHeightScroll(SpriteSize::kMaxHeight);
        sprite.size().setWidthScroll(SpriteSize::kMaxWidth);
    }

    void copy() { copyBuffer = sprite.cells(); }
    void paste() { sprite.cells() = copyBuffer; }
    void cut()
    {
        copyBuffer = sprite.cells();
        sprite.cells().fill(right);
    }
    void clear() { sprite.cells().fill(right); }
    void mirrorLeftRight()
    {
        tarvo::mirrorLeftRight(sprite.cells(), spriteWidth(), spriteHeight());
    }
    void mirrorTopBottom()
    {
        tarvo::mirrorTopBottom(sprite.cells(), spriteWidth(), spriteHeight());
    }

    int spriteWidth() const { return sprite.size().width(); }
    int spriteHeight() const { return sprite.size().height(); }
};

// The zoom's top-left cell for a pick on cell i, kept so the 18 x 18 area fits the grid.
struct ZoomOrigin
{
    int column;
    int row;
};
constexpr int kZoomSize = 18;
constexpr ZoomOrigin zoomOriginFor(int cell)
{
    const int row = cell / kGridColumns;
    const int column = cell % kGridColumns;
    return {column < kGridColumns - kZoomSize ? column : kGridColumns - kZoomSize,
            row < kGridRows - kZoomSize ? row : kGridRows - kZoomSize};
}

} // namespace tarvo
