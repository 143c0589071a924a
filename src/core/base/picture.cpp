/*
 * Lets the searches read a picture in place, with points outside it told apart from colours, and
 * words the refusal of an oversized one.
 */
#include "core/base/picture.h"

namespace tarvo {

PixelSource pixelSource(const Picture& picture)
{
    const Picture* p = &picture;
    return {picture.width, picture.height, [p](int x, int y) -> PixelValue {
                // colour() indexes without a check, so contains() must come first.
                return p->contains(x, y) ? p->colour(x, y) : kOutside;
            }};
}

std::string pictureTooLargeText(int width, int height)
{
    const std::string side = std::to_string(kMaxPictureSide);
    return "is too large: " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, the limit is " + side + " x " + side;
}

} // namespace tarvo
