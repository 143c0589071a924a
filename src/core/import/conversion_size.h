#pragma once
// The size a picture is converted to: its shape kept, each side within what the result
// can hold, and its width rounded up to whole CPC bytes, or to a width the sprite grid
// takes, so that no drawn pixel is dropped. The command line and the import window both
// take their sizes from here.

#include "core/import/picture_resample.h"

#include <optional>
#include <vector>

namespace tarvo {

enum class ConversionTarget
{
    Bytes, // a listing or a hexadecimal file: whole bytes a row, up to 8192 x 8192
    Grid,  // the sprite grid and the sprite file: an even width, up to 70 x 40
};

// The largest result a target holds.
PixelSize conversionLimit(ConversionTarget target);

struct ConversionSize
{
    PixelSize drawn; // what the picture is resampled to, keeping its shape
    PixelSize whole; // drawn with its width rounded up; the rows' added pixels are filled
    bool widened() const { return whole.width != drawn.width; }
    bool operator==(const ConversionSize&) const = default;
};

// drawn, its width rounded up for target in mode (mode 0 even, mode 1 a multiple of 4 for
// bytes; even for the grid); nothing when the result is beyond conversionLimit(target).
// It only counts: nothing of the picture's size is allocated.
std::optional<ConversionSize> conversionSize(PixelSize drawn, int mode, ConversionTarget target);

// The largest size inside a box of boxWidth x boxHeight (each at least 1) that keeps the
// picture's shape in mode, measured as fittedSize measures it.
PixelSize fittedInside(int pictureWidth, int pictureHeight, int mode, int boxWidth, int boxHeight);

// Rows of size.drawn.width pens, each widened to size.whole.width with fill.
std::vector<int> widenRows(std::vector<int> pens, const ConversionSize& size, int fill);

} // namespace tarvo
