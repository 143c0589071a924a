#pragma once
// The sizes the import window and the image cell picker lay their pictures out by.

#include "core/import/transfer_size.h"

#include <optional>
#include <string>

namespace tarvo {

// The import window's working picture: the sprite grid's 70 x 40 pixels.
constexpr int kWorkingWidth = 70;
constexpr int kWorkingHeight = 40;

// "resize": the working picture's box becomes width x 66 / 40 by height x 111 / 70
// pixels (rounded half to even), and the source is stretched into width x height.
struct ResizeGeometry
{
    int boxWidth;
    int boxHeight;
    int areaWidth;
    int areaHeight;
    bool operator==(const ResizeGeometry&) const = default;
};
ResizeGeometry resizeGeometry(TransferSize size);

// The image cell picker takes cells of 8 x 16 pixels.
constexpr int kPickedCellWidth = 8;
constexpr int kPickedCellHeight = 16;

struct PicturePoint
{
    int x;
    int y;
    bool operator==(const PicturePoint&) const = default;
};

// The top-left corner, in the unmagnified picture, of the cell under view position
// (x, y) at the scale written in scaleText: the point under the pointer. Nothing when
// the text is not a number above 0.
std::optional<PicturePoint> pickedCellOrigin(int x, int y, const std::string& scaleText);

// "x2" on a view box of boxWidth x boxHeight: the box doubles, and its top-left quarter
// of the picture (the box's size before) is drawn over it 1.00125 times as large.
struct MagnifiedView
{
    int boxWidth;
    int boxHeight;
    int regionWidth;
    int regionHeight;
    int drawnWidth;
    int drawnHeight;
    bool operator==(const MagnifiedView&) const = default;
};
constexpr int kMagnification = 2;
MagnifiedView magnifiedView(int boxWidth, int boxHeight);

} // namespace tarvo
