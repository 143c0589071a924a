#pragma once
// The assembler listing: the sprite as "defb" lines to copy into a Z80 source, with a
// mask byte before every data byte on request. Lines end with CR LF.

#include "core/export/data_writer.h"
#include "core/sprite/editor_model.h"

#include <string>
#include <string_view>

namespace tarvo {

// The whole listing of the sprite's rectangle in the given mode: a header line
// "defb BYTES,HEIGHT", then one line per row. BYTES is every byte the row's pixels touch
// (exportRowByteCount: a last byte partly filled is written whole, its extra pixels pen 0
// and masked); a width of 0 gives the header alone.
std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask);
// The same in any syntax, under label (none in the tarvo form when it is empty).
std::string listingText(const Sprite& sprite, const PenTable& pens, int mode, bool mask,
                        Syntax syntax, std::string_view label);
// The listing as one piece of the writer's export.
void writeListing(DataWriter& writer, const Sprite& sprite, const PenTable& pens, int mode,
                  bool mask, std::string_view label);
// The rows of the hexadecimal sprite file as an export in any syntax: the data bytes of
// each row, no size line (C still gets its size defines), no mask.
std::string hexRowsText(const Sprite& sprite, const PenTable& pens, int mode, Syntax syntax,
                        std::string_view label);

// The listing in mode 0 and in mode 1, from the editor's grid, size and pens.
std::string GeneraHex_a_pantalla(const EditorModel& model, bool mask);
std::string GeneraHex_a_pantalla_modo1(const EditorModel& model, bool mask);

} // namespace tarvo
