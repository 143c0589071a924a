/*
 * Fits a picture's size to a screen, centres converted pens on a blank screen, and paints a
 * screen's pens back into a picture of display colours. The size comes first: screenWithPens
 * relies on a drawing no larger than the screen, which screenConversionSize makes sure of by
 * refusing others.
 */
#include "core/screen/screen_conversion.h"

#include "core/import/picture_import.h"

#include <string>

namespace tarvo {

Result<ConversionSize> screenConversionSize(int pictureWidth, int pictureHeight, int mode,
                                            std::optional<int> width, std::optional<int> height)
{
    const int across = screenWidth(mode);
    // A side given by the caller may lead past the screen's edge, which the test below catches.
    const PixelSize size =
        width || height ? fittedSize(pictureWidth, pictureHeight, mode, width, height)
                        : fittedInside(pictureWidth, pictureHeight, mode, across, kScreenLines);
    if (size.width > across || size.height > kScreenLines)
        return Result<ConversionSize>::failure(
            "the picture would be " + std::to_string(size.width) + " x " +
            std::to_string(size.height) + " pixels, a mode " + std::to_string(mode) +
            " screen is " + std::to_string(across) + " x " + std::to_string(kScreenLines));
    return Result<ConversionSize>::success({size, size});
}

ScreenPens screenWithPens(std::span<const int> pens, PixelSize drawn, int mode)
{
    ScreenPens screen(mode);
    // An odd remainder puts the extra column on the right: 101 pixels in mode 1 leave 219, so left
    // is 109. A drawing wider than the screen would make left negative, and at() checks no bounds.
    const int left = (screen.width() - drawn.width) / 2;
    const int top = (kScreenLines - drawn.height) / 2;
    const int count = importPenCount(mode);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const int pen = pens[std::size_t(y) * std::size_t(drawn.width) + std::size_t(x)];
            screen.at(left + x, top + y) = std::uint8_t(pen >= 0 && pen < count ? pen : 0);
        }
    return screen;
}

Colour screenPenColour(std::span<const int> inks, std::size_t pen)
{
    return firmwareColour(pen < inks.size() ? inks[pen] : 0).value_or(kFirmwareColours[0]);
}

Picture screenPicture(const ScreenPens& screen, std::span<const int> inks)
{
    const int sx = screenPixelWidth(screen.mode);
    const int sy = screenPixelHeight(screen.mode);
    Picture picture{screen.width() * sx, kScreenLines * sy, {}};
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Integer division repeats each screen pixel: in mode 0, x = 6 and x = 7 both read
            // column 3. The top byte makes the pixel opaque.
            picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] =
                0xFF000000u | screenPenColour(inks, screen.at(x / sx, y / sy));
        }
    return picture;
}

} // namespace tarvo
