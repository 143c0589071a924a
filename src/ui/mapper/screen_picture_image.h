#pragma once
// The screen picture as the window draws it: cells 0..44 as 9 × 5 blocks, each block's
// 28 × 28 picture at its own size, so the 252 × 140 picture shows the blocks' pixels.

#include "core/mapper/map_screen.h"
#include "ui/shell/picture_box.h"

#include <QByteArray>
#include <QImage>
#include <functional>

namespace tarvo {

// A cell whose block has no picture stays the background colour.
inline constexpr QRgb kScreenPictureBackground = 0xFF000000;

QImage composeScreenPicture(const MapScreen& cells,
                            const std::function<const QImage*(int block)>& picture);

} // namespace tarvo
