#pragma once
// The screen picture "pantNNN.gif" of the image folder and the coordinate view that
// shows it. The window paints the picture; this is its geometry, its file and the
// read-out of a position on it.

#include "core/blocks/map_folder_paths.h"
#include "core/mapper/mapper_geometry.h"
#include "core/mapper/mapper_result.h"

#include <string>
#include <string_view>

namespace tarvo {

// The picture always shows cell views 0..44 as 9 columns by 5 rows, whatever the size
// fields say: the map view and the programs that use the pictures expect that.
inline constexpr int kPictureColumns = 9;
inline constexpr int kPictureRows = 5;
inline constexpr int kPictureCells = kPictureColumns * kPictureRows;

// Each block keeps its 28 × 28 picture unscaled, so a screen picture is 252 × 140.
inline constexpr int kBlockPicturePixels = 28;
inline constexpr int kScreenPictureWidth = kPictureColumns * kBlockPicturePixels;
inline constexpr int kScreenPictureHeight = kPictureRows * kBlockPicturePixels;

// Where the picture of cell view k (0..44) goes: column k mod 9, row k div 9. Any other k
// has no place: an empty rect.
PixelRect screenPictureTile(int k);

// Writes the picture bytes (already encoded, any picture data) as the screen picture of
// number through the atomic writer; our own image folder is made first when in use. A
// failure names the file and keeps the old one.
MapperResult saveScreenPicture(const MapFolderPaths& folders, int number,
                               std::string_view pictureBytes);

// The coordinate view "Coord.": 1320 × 795 at left 6960, top 4680 of the screen frame.
inline constexpr TwipsRect kCoordinateViewRect{6960, 4680, 1320, 795};

// The read-out of a pointer at (x, y) over a view of width × height: across Int(72·x/w),
// down Int(160·y/h), in upper-case hexadecimal without leading zeros. A block of the
// picture spans 8 steps across and 32 down; the read-out stays within "0".."47" and
// "0".."9F" (a position at or beyond an edge reads as the nearest step inside).
struct CoordinateReadout
{
    std::string across;
    std::string down;
    bool operator==(const CoordinateReadout&) const = default;
};
CoordinateReadout coordinateReadout(double x, double y, double width, double height);

} // namespace tarvo
