/*
 * Paints each screen pixel as one solid rectangle in its pen's ink colour, then turns the canvas
 * into an indexed picture.
 */
#include "core/sheets/screen_png.h"

#include "core/sheets/png_sheets.h"
#include "core/screen/screen_conversion.h"

namespace tarvo {

Result<IndexedPicture> screenPng(const ScreenPens& screen, std::span<const int> inks, int scale)
{
    // Tested before anything is sized, so the rectangle sides and the canvas are built from a
    // scale of 1 to 16.
    if (scale < kMinPngScale || scale > kMaxPngScale)
        return Result<IndexedPicture>::failure("the scale must be 1 to 16");
    const int sx = screenPixelWidth(screen.mode) * scale;
    const int sy = screenPixelHeight(screen.mode) * scale;
    PngCanvas canvas(screen.width() * sx, kScreenLines * sy);
    for (int y = 0; y < kScreenLines; ++y)
        for (int x = 0; x < screen.width(); ++x) {
            canvas.fill(x * sx, y * sy, sx, sy, screenPenColour(inks, screen.at(x, y)));
        }
    return indexedPicture(canvas);
}

} // namespace tarvo
