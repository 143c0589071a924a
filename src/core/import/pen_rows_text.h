#pragma once
// A converted picture of any size written as the listing or the hexadecimal sprite file
// the editor writes for a sprite, line for line the same format: a full 160 x 200 mode 0
// screen fits as well as a 70 x 40 sprite.

#include "core/export/syntax.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct PenRows
{
    int width = 0;
    int height = 0;
    // Row by row: a pen 0..15 (0..3 in mode 1), or -1 for the mask pen.
    std::vector<int> pens;
};

// "defb BYTES,HEIGHT" and one "defb" line per row, a mask byte before each data byte on
// request; pixels after the last whole byte of a row are left out, as the editor does.
std::string penListingText(const PenRows& rows, int mode, bool mask);
// The same in any syntax but basic, under label (none in the tarvo form when it is empty).
std::string penListingText(const PenRows& rows, int mode, bool mask, Syntax syntax,
                           std::string_view label);
// "BYTES,HEIGHT" and one "db" line per row.
std::string penHexText(const PenRows& rows, int mode);
// Those rows as an export in any syntax but basic: the data bytes alone, no size line (C
// still gets its size defines).
std::string penHexRowsText(const PenRows& rows, int mode, Syntax syntax, std::string_view label);

} // namespace tarvo
