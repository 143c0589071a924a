#pragma once
// What the round-trip tests share: one seeded generator per test, so every run makes the
// same cases, and the names and texts a user can give that the files must keep.

#include "../encoding/encoding_support.h"
#include "core/sprite/editor_model.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarvo::roundtrip {

constexpr std::uint32_t kSeed = 0x7A12B0u;

// Names the writers must keep exactly: commas and leading blanks are what force quoting;
// a double quote inside a name that needs no quotes stays as it is.
inline const std::vector<std::string>& edgeNames()
{
    static const std::vector<std::string> names = {
        "",           "Nombre",     "a,b",    " lead", "\tlead",    "   ",
        ",",          ",,",         "trail ", "a , b", "ñandú, ñu", "x\r\ny",
        "1,2,3\r\n4", "none",       "0",      "-1",    "db &FF",    std::string(200, 'n') + ",",
        "a\"b",       "say \"hi\"", "end\"",  "12\"",  "a\"\"b",    "x \" y",
    };
    return names;
}

// Names no field can hold, which a writer must refuse: a double quote at the start (a
// field beginning with one is read as quoted), or together with what forces quotes
// (a quoted field cannot hold one).
inline const std::vector<std::string>& unwritableNames()
{
    static const std::vector<std::string> names = {"\"",    "\"lead",   " \"x,", "a,\"b",
                                                   "\"a\"", "x\"\r\ny", "\t\""};
    return names;
}

// mt19937 gives the same numbers everywhere; the standard distributions do not, so the
// ranges are taken by remainder (their bias is far too small to matter here).
inline int uniform(std::mt19937& rng, int low, int high)
{
    return low + int(rng() % std::uint32_t(high - low + 1));
}

inline bool chance(std::mt19937& rng, int percent)
{
    return uniform(rng, 1, 100) <= percent;
}

// A random name a user could type, one that a field can hold.
inline std::string randomName(std::mt19937& rng)
{
    static const std::vector<std::string> pieces = {"a", "Z", "7", " ", ",", "\t",
                                                    "ñ", "é", "-", "_", ".", "nave"};
    if (chance(rng, 15))
        return edgeNames()[std::size_t(uniform(rng, 0, int(edgeNames().size()) - 1))];
    std::string name;
    const int length = uniform(rng, 0, 16);
    for (int i = 0; i < length; ++i)
        name += pieces[std::size_t(uniform(rng, 0, int(pieces.size()) - 1))];
    return name;
}

// The editor as its window starts, then in the chosen mode.
using testing::loadedEditor;

// Random inks for pens 0..15; some pens share an ink, as real palettes do.
inline void randomInks(std::mt19937& rng, PenTable& pens)
{
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        pens.setInk(i, chance(rng, 10) ? 0 : uniform(rng, 0, kFirmwareColourCount - 1));
}

// Sizes as the scroll bars give them: an even width (the editor's step keeps it even).
inline void setSize(EditorModel& m, int width, int height)
{
    m.sprite.size().setHeightScroll(height);
    m.sprite.size().setWidthScroll(width);
}

// Paints every cell of the grid, hidden ones too, with pens 0..lastPen or the mask pen.
inline void paintRandomly(std::mt19937& rng, EditorModel& m, int lastPen)
{
    for (int i = 0; i < kGridCells; ++i) {
        const int pen = uniform(rng, 0, lastPen + 1);
        m.sprite.setCell(i, m.pens.colour(pen > lastPen ? PenTable::kMaskPen : pen));
    }
}

} // namespace tarvo::roundtrip
