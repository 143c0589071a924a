#pragma once
// A sprite's bytes through the data writer, the same for the editor's sprite and for a
// converted picture of any size: its size, then one data line per row.

#include "core/encoding/cpc_bytes.h"
#include "core/export/data_writer.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace tarvo {

struct SpriteShape
{
    int rowBytes = 0;
    int rows = 0;
    std::string_view rowsText; // the row count as the tarvo form writes it
    bool sizeLine = true;      // the listings' "defb BYTES,ROWS"; the hexadecimal rows have none
    bool mask = false;         // a mask byte before every data byte
};

// begin(label), the size line when the shape has one (C always gets its size defines),
// one data line per row when a row has bytes, end(). row(r, out) fills out, rowBytes
// long, with the bytes of row r.
template <class RowSource>
void writeSpriteData(DataWriter& writer, std::string_view label, const SpriteShape& shape,
                     RowSource&& row)
{
    writer.begin(label);
    if (shape.sizeLine || writer.syntax() == Syntax::C)
        writer.sizeLine(shape.rowBytes, shape.rows, shape.rowsText);
    if (shape.rowBytes > 0) {
        std::vector<EncodedByte> encoded(std::size_t(shape.rowBytes));
        std::vector<std::uint8_t> line(encoded.size() * (shape.mask ? 2 : 1));
        writer.reserveBytes(std::size_t(std::max(shape.rows, 0)), line.size());
        for (int r = 0; r < shape.rows; ++r) {
            row(r, std::span<EncodedByte>(encoded));
            std::uint8_t* at = line.data();
            for (const EncodedByte& b : encoded) {
                if (shape.mask)
                    *at++ = b.mask;
                *at++ = b.data;
            }
            writer.bytes(line, DataUse::Sprite);
        }
    }
    writer.end();
}

} // namespace tarvo
