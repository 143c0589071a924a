#pragma once
// A sprite's bytes through the data writer, the same for the editor's sprite and for a
// converted picture of any size: its size, then one data line per row.

#include "core/encoding/cpc_bytes.h"
#include "core/export/data_writer.h"

#include <functional>
#include <span>
#include <string_view>

namespace tarvo {

struct SpriteShape
{
    int rowBytes = 0;
    int rows = 0;
    std::string_view rowsText; // the row count as the tarvo form writes it
    bool sizeLine = true;      // the listings' "defb BYTES,ROWS"; the hexadecimal rows have none
    bool mask = false;         // a mask byte before every data byte
};

// Fills out (rowBytes long) with the bytes of row r.
using SpriteRowSource = std::function<void(int row, std::span<EncodedByte> out)>;

// begin(label), the size line when the shape has one (C always gets its size defines),
// one data line per row when a row has bytes, end().
void writeSpriteData(DataWriter& writer, std::string_view label, const SpriteShape& shape,
                     const SpriteRowSource& row);

} // namespace tarvo
