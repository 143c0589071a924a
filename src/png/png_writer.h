#pragma once
// Indexed pictures written as PNG by libpng: the palette, a tRNS chunk that makes the
// see-through entry transparent, the smallest bit depth the palette fits (1, 2, 4 or 8),
// and fixed compression settings with no filter, so a picture always gives the same bytes.

#include "core/base/file_result.h"
#include "core/sheets/png_picture.h"
#include "core/files/atomic_writer.h"

#include <string>

namespace tarvo {

// The whole file in memory; fails when the picture does not hold together (no pixel,
// more than 256 colours, an index beyond the palette) or libpng gives up.
Result<std::string> pngFileBytes(const IndexedPicture& picture);

// Encodes first, then writes through the atomic writer: a picture that cannot be encoded
// leaves the old file as it was.
Result<void> writePngFile(const std::string& path, const IndexedPicture& picture);

} // namespace tarvo
