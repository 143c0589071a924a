#pragma once
// PNG files decoded by libpng into the core's Picture, every colour type and bit depth,
// pixel for pixel as Qt's reader gives them: no gamma or colour profile applied, 16-bit
// samples rounded to 8. A picture larger than 8192 x 8192 is refused from its header.

#include "core/base/picture.h"

#include <optional>
#include <string_view>

namespace tarvo {

// The eight bytes every PNG file starts with.
bool isPng(std::string_view bytes);

PictureRead readPngBytes(std::string_view bytes);

// The two ways readPngBytes goes. The commonest files (8-bit RGB or RGBA, not
// interlaced, no transparency key) are inflated by libdeflate and unfiltered here, but
// only when libpng would read them without a word: any chunk libpng might refuse or act
// on, any bad CRC, any stream that ends short or runs on, and this gives nothing, and
// libpng reads the file, so the pixels and every refusal are libpng's.
std::optional<Picture> readPlainPng(std::string_view bytes);
PictureRead readPngBytesThroughLibpng(std::string_view bytes);

} // namespace tarvo
