/*
 * Maps a thumbnail and the two scroll offsets to a scheme cell, and that cell's text to the screen
 * shown there.
 */
#include "core/mapper/map_view.h"

namespace tarvo {

std::optional<int> schemeCellOfThumbnail(int t, MapViewOffsets offsets)
{
    if (t < 0 || t >= kThumbnails || offsets.horizontal < 0 ||
        offsets.horizontal > kMaxHorizontalOffset || offsets.vertical < 0 ||
        offsets.vertical > kMaxVerticalOffset)
        return std::nullopt;
    const int row = t / kThumbnailColumns;
    const int column = t % kThumbnailColumns;
    const int cell = (column + offsets.horizontal) + kSchemeColumns * (row + offsets.vertical);
    // The column sum stays within 0..19, so a thumbnail cannot spill into the next row; the row
    // sum can pass the last one. Thumbnail 60 at vertical offset 3 gives 20·9 = 180, one past the
    // end.
    if (cell >= kSchemeCells)
        return std::nullopt;
    return cell;
}

std::optional<int> thumbnailScreen(const MapScheme& scheme, int t, MapViewOffsets offsets)
{
    const std::optional<int> cell = schemeCellOfThumbnail(t, offsets);
    if (!cell)
        return std::nullopt;
    return schemeCellSelection(scheme.cells[std::size_t(*cell)]);
}

TwipsRect thumbnailRect(int t)
{
    const int row = t / kThumbnailColumns;
    const int column = t % kThumbnailColumns;
    return {240 + 840 * column, 360 + 720 * row, 855, 735};
}

} // namespace tarvo
