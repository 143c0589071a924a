#pragma once
// A bank entry made straight from pens, as a sheet's sprites become entries: no editor
// in between, so no colour search can mistake two pens of one ink.

#include "core/bank/sprite_banco.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// width x height pens row by row, each 0..15 or negative for the mask pen (16). Rows past
// SpriteBanco::kRows - 1 are not kept.
SpriteBanco bankEntryOfPens(std::string name, int width, int height, std::span<const int> pens);

// "hoja_7": the name of the sprite of a sheet's cell index, after the sheet's file.
std::string sheetEntryName(std::string_view sheetName, int cell);

} // namespace tarvo
