/*
 * Draws the first kPictureCells cells of a screen into one image of fixed size, asking the
 * callback for each block's picture and leaving the background where it returns null.
 */
#include "ui/mapper/screen_picture_image.h"

#include "core/mapper/screen_picture.h"

#include <QPainter>

namespace tarvo {

QImage composeScreenPicture(const MapScreen& cells,
                            const std::function<const QImage*(int block)>& picture)
{
    QImage image(kScreenPictureWidth, kScreenPictureHeight, QImage::Format_RGB32);
    image.fill(kScreenPictureBackground);
    QPainter p(&image);
    for (int k = 0; k < kPictureCells; ++k) {
        // Each picture is drawn before the next is asked for, so the pointer need only stay valid
        // for one turn.
        const QImage* block = picture(cells.cells[std::size_t(k)]);
        if (!block)
            continue;
        const PixelRect tile = screenPictureTile(k);
        const QRect target(tile.x, tile.y, tile.width, tile.height);
        // A picture of another size is cut at its tile, never stretched.
        p.setClipRect(target);
        p.drawImage(target.topLeft(), *block);
    }
    return image;
}

} // namespace tarvo
