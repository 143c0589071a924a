#include "core/import/picture.h"

namespace tarvo {

PixelSource pixelSource(const Picture& picture)
{
    const Picture* p = &picture;
    return {picture.width, picture.height, [p](int x, int y) -> PixelValue {
                return p->contains(x, y) ? p->colour(x, y) : kOutside;
            }};
}

} // namespace tarvo
