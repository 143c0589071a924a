#pragma once
// What one edit of the sprite changed and nothing else, both ways, so that undoing it
// puts back exactly that: a stroke its cells, a load or "Aplicar" its cells, pens, name
// and size. Whatever another edit (or no edit) set in between stays.

#include "core/sprite/editor_model.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

template <class T> struct BeforeAfter
{
    T before;
    T after;
    bool operator==(const BeforeAfter&) const = default;
};

struct SizeTexts
{
    std::string width;
    std::string height;
    bool operator==(const SizeTexts&) const = default;
};

struct SpriteChange
{
    struct Cell
    {
        int index;
        BeforeAfter<Colour> colour;
        bool operator==(const Cell&) const = default;
    };
    struct PenChange
    {
        int index;
        BeforeAfter<Pen> pen;
        bool operator==(const PenChange&) const = default;
    };

    std::vector<Cell> cells;
    std::vector<PenChange> pens;
    std::optional<BeforeAfter<std::string>> name;
    std::optional<BeforeAfter<SizeTexts>> size;

    bool empty() const { return cells.empty() && pens.empty() && !name && !size; }
    bool operator==(const SpriteChange&) const = default;
};

enum class ChangeSide
{
    Before, // the undo
    After,  // the redo
};

// The parts of after that differ from before.
SpriteChange changeBetween(const SpriteSnapshot& before, const SpriteSnapshot& after);

// Puts one side of the change into the model. The size goes through the fields, width
// first, so the size rules run as for any other change of them.
void applyChange(EditorModel& model, const SpriteChange& change, ChangeSide side);

} // namespace tarvo
