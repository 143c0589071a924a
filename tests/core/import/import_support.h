#pragma once
// Small pictures made in the tests, and what the searches read from them.

#include "core/base/picture.h"

#include <initializer_list>
#include <vector>

namespace tarvo::testing {

// A width x height picture filled with fill, opaque.
inline Picture filledPicture(int width, int height, Colour fill)
{
    Picture p{width, height, {}};
    p.pixels.assign(std::size_t(width) * std::size_t(height), 0xFF000000u | fill);
    return p;
}

// A picture of the given rows, top first; every row as wide as the first.
inline Picture pictureOfRows(std::initializer_list<std::vector<Colour>> rows)
{
    Picture p{rows.size() ? int(rows.begin()->size()) : 0, int(rows.size()), {}};
    for (const std::vector<Colour>& row : rows)
        for (Colour c : row)
            p.pixels.push_back(0xFF000000u | c);
    return p;
}

inline void setPixel(Picture& p, int x, int y, Colour c)
{
    p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = 0xFF000000u | c;
}

} // namespace tarvo::testing
