#pragma once
// A screen as an indexed PNG picture of its inks, in the shape the CPC shows it, which
// the import reads back pen for pen.

#include "core/sheets/png_picture.h"
#include "core/screen/screen_memory.h"

#include <span>

namespace tarvo {

// Each screen pixel as screenPixelWidth x screenPixelHeight picture pixels, times scale
// (1 to 16, as every PNG export takes).
Result<IndexedPicture> screenPng(const ScreenPens& screen, std::span<const int> inks, int scale);

} // namespace tarvo
