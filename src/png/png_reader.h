#pragma once
// PNG files decoded by libpng into the core's Picture, every colour type and bit depth,
// pixel for pixel as Qt's reader gives them: no gamma or colour profile applied, 16-bit
// samples rounded to 8. A picture larger than 8192 x 8192 is refused from its header.

#include "core/import/picture.h"

#include <string_view>

namespace tarvo {

// The eight bytes every PNG file starts with.
bool isPng(std::string_view bytes);

PictureRead readPngBytes(std::string_view bytes);

} // namespace tarvo
