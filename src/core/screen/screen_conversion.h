#pragma once
// A picture made into a whole screen and a screen made into a picture: what the command
// line and the import window share.

#include "core/base/colour.h"
#include "core/base/picture.h"
#include "core/base/result.h"
#include "core/import/conversion_size.h"
#include "core/screen/screen_memory.h"

#include <optional>
#include <span>

namespace tarvo {

// How many picture pixels across and down one screen pixel takes, so that the picture
// has the shape the CPC shows: 2 x 1 in mode 0, 1 x 1 in mode 1, 1 x 2 in mode 2.
constexpr int screenPixelWidth(int mode)
{
    return mode == 0 ? 2 : 1;
}
constexpr int screenPixelHeight(int mode)
{
    return mode == 2 ? 2 : 1;
}

// The size a picture of pictureWidth x pictureHeight is converted to for a screen of mode:
// the largest that keeps its shape; with width or height, that side and the other by the
// shape; with both, exactly that. Never widened, since the screen takes it whole. Refused,
// saying why, when it does not fit the screen.
Result<ConversionSize> screenConversionSize(int pictureWidth, int pictureHeight, int mode,
                                            std::optional<int> width, std::optional<int> height);

// A screen with pens (drawn.width x drawn.height, row by row) in its middle and pen 0
// around them; a masked pixel, or a pen the mode lacks, is pen 0 too.
ScreenPens screenWithPens(std::span<const int> pens, PixelSize drawn, int mode);

// The display colour of pen's ink; a pen without one, or an ink out of range, shows ink 0.
Colour screenPenColour(std::span<const int> inks, std::size_t pen);

// The screen as a picture, each pen in its ink's display colour (inks: firmware colours,
// one a pen of the mode at least).
Picture screenPicture(const ScreenPens& screen, std::span<const int> inks);

} // namespace tarvo
