#pragma once
// Small helpers the encoding tests share: an editor as its window leaves it after
// loading, and painting rows of pens into it.

#include "core/sprite/editor_model.h"

#include <initializer_list>
#include <string>

namespace tarvo::testing {

// The editor after its window has loaded: mode 0, scroll bars at 40 and 70.
inline EditorModel loadedEditor(int mode = 0)
{
    EditorModel m;
    m.start();
    if (mode != 0)
        m.sprite.selectMode(mode);
    return m;
}

// Sets the size the way the scroll bars do.
inline void setSize(EditorModel& m, int width, int height)
{
    m.sprite.size().setWidthText(std::to_string(width));
    m.sprite.size().setHeightText(std::to_string(height));
}

// Paints row r from column 0 with the colours of the given pens.
inline void paintRow(EditorModel& m, int row, std::initializer_list<int> pens)
{
    int c = 0;
    for (const int p : pens)
        m.sprite.setCell(cellIndex(row, c++), m.pens.colour(p));
}

// Everything a load may touch, to check that a refused one touched nothing.
struct EditorState
{
    CellArray cells{};
    PenTable pens;
    std::string name, widthText, heightText;
    int widthScroll = 0, heightScroll = 0, shownWidth = 0, shownHeight = 0;
    bool operator==(const EditorState&) const = default;
};

inline EditorState stateOf(const EditorModel& m)
{
    const SpriteSize& s = m.sprite.size();
    return {m.sprite.cells(), m.pens,           m.sprite.name(), s.widthText(),  s.heightText(),
            s.widthScroll(),  s.heightScroll(), s.shownWidth(),  s.shownHeight()};
}

} // namespace tarvo::testing
