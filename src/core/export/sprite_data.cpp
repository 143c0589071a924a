#include "core/export/sprite_data.h"

#include <vector>

namespace tarvo {

void writeSpriteData(DataWriter& writer, std::string_view label, const SpriteShape& shape,
                     const SpriteRowSource& row)
{
    writer.begin(label);
    if (shape.sizeLine || writer.syntax() == Syntax::C)
        writer.sizeLine(shape.rowBytes, shape.rows, shape.rowsText);
    if (shape.rowBytes > 0) {
        std::vector<EncodedByte> encoded(std::size_t(shape.rowBytes));
        std::vector<std::uint8_t> line(encoded.size() * (shape.mask ? 2 : 1));
        for (int r = 0; r < shape.rows; ++r) {
            row(r, encoded);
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
