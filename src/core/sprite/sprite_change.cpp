/*
 * Reduces two snapshots to the cells, pens and texts that differ, each stored with its value
 * before and after, so that applyChange can take a model to either side.
 */
#include "core/sprite/sprite_change.h"

namespace tarvo {

SpriteChange changeBetween(const SpriteSnapshot& before, const SpriteSnapshot& after)
{
    SpriteChange change;
    for (int i = 0; i < kGridCells; ++i) {
        const Colour b = before.cells[std::size_t(i)];
        const Colour a = after.cells[std::size_t(i)];
        if (b != a)
            change.cells.push_back({i, {b, a}});
    }
    // The mask pen is compared too but yields no entry, since PenTable gives it a value only in
    // reset, the same one each time.
    for (int i = 0; i < PenTable::kCount; ++i)
        if (before.pens.pen(i) != after.pens.pen(i))
            change.pens.push_back({i, {before.pens.pen(i), after.pens.pen(i)}});
    if (before.name != after.name)
        change.name = BeforeAfter<std::string>{before.name, after.name};
    // Both texts are compared and stored as a pair, so a change of width alone also records the
    // unchanged height.
    const SizeTexts sizeBefore{before.widthText, before.heightText};
    const SizeTexts sizeAfter{after.widthText, after.heightText};
    if (sizeBefore != sizeAfter)
        change.size = BeforeAfter<SizeTexts>{sizeBefore, sizeAfter};
    return change;
}

namespace {
template <class T> const T& side(const BeforeAfter<T>& both, ChangeSide s)
{
    return s == ChangeSide::Before ? both.before : both.after;
}
} // namespace

void applyChange(EditorModel& model, const SpriteChange& change, ChangeSide s)
{
    // Values are set outright, and cells not listed keep what the model holds, so the result
    // matches one snapshot only if the model stood at the other.
    for (const SpriteChange::Cell& cell : change.cells)
        model.sprite.setCell(cell.index, side(cell.colour, s));
    for (const SpriteChange::PenChange& pen : change.pens)
        model.pens.setPen(pen.index, side(pen.pen, s));
    if (change.name)
        model.sprite.setName(side(*change.name, s));
    if (change.size) {
        const SizeTexts& size = side(*change.size, s);
        model.sprite.size().setWidthText(size.width);
        model.sprite.size().setHeightText(size.height);
    }
}

} // namespace tarvo
