#include "core/encoding/listing.h"

#include "core/encoding/cpc_bytes.h"
#include "core/encoding/sprite_data.h"

#include <algorithm>

namespace tarvo {

namespace {

void writeSprite(DataWriter& writer, const Sprite& sprite, const PenTable& pens, int mode,
                 SpriteShape shape, std::string_view label)
{
    const int width = sprite.size().width();
    const PenSearch search(pens, mode);
    EncodedRow encoded{};
    writeSpriteData(writer, label, shape, [&](int r, std::span<EncodedByte> out) {
        encodeRow(sprite.cells(), r, width, mode, search, encoded);
        std::copy_n(encoded.begin(), out.size(), out.begin());
    });
}

SpriteShape shapeOf(const Sprite& sprite, int mode)
{
    SpriteShape shape;
    shape.rowBytes = exportRowByteCount(sprite.size().width(), mode);
    shape.rows = sprite.size().height();
    shape.rowsText = sprite.size().heightText();
    return shape;
}

} // namespace

void writeListing(DataWriter& writer, const Sprite& sprite, const PenTable& pens, int mode,
                  bool mask, std::string_view label)
{
    SpriteShape shape = shapeOf(sprite, mode);
    shape.mask = mask;
    writeSprite(writer, sprite, pens, mode, shape, label);
}

std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask,
                        Syntax syntax, std::string_view label)
{
    DataWriter writer(syntax);
    writeListing(writer, sprite, pens, mode, mask, label);
    return writer.take();
}

std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask)
{
    return listingText(sprite, pens, mode, mask, Syntax::Tarvo, {});
}

std::string hexRowsText(const Sprite& sprite, const PenTable& pens, int mode, Syntax syntax,
                        std::string_view label)
{
    SpriteShape shape = shapeOf(sprite, mode);
    shape.sizeLine = false;
    DataWriter writer(syntax);
    writeSprite(writer, sprite, pens, mode, shape, label);
    return writer.take();
}

std::string GeneraHex_a_pantalla(const EditorModel& model, bool mask)
{
    return listingText(model.sprite, model.pens, 0, mask);
}

std::string GeneraHex_a_pantalla_modo1(const EditorModel& model, bool mask)
{
    return listingText(model.sprite, model.pens, 1, mask);
}

} // namespace tarvo
