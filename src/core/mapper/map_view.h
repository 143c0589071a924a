#pragma once
// The map view "Mapa": 70 thumbnails of screen pictures, 10 across and 7 down, showing
// the piece of the 20 × 9 scheme that its two offsets choose.

#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_geometry.h"

#include <optional>

namespace tarvo {

inline constexpr int kThumbnailColumns = 10;
inline constexpr int kThumbnailRows = 7;
inline constexpr int kThumbnails = kThumbnailColumns * kThumbnailRows;
// The scroll bars' ranges: 0..10 across, 0..3 down.
inline constexpr int kMaxHorizontalOffset = kSchemeColumns - kThumbnailColumns;
inline constexpr int kMaxVerticalOffset = 3;

struct MapViewOffsets
{
    int horizontal = 0;
    int vertical = 0;
    bool operator==(const MapViewOffsets&) const = default;
};

// The scheme cell thumbnail t (row t div 10, column t mod 10) shows:
// (column + horizontal) + 20·(row + vertical). Nothing, and the thumbnail is hidden, when
// the cell lies beyond 179 (the bottom row at vertical offset 3), or for a thumbnail or an
// offset out of its range.
std::optional<int> schemeCellOfThumbnail(int t, MapViewOffsets offsets);

// The screen whose picture thumbnail t shows, which a click on it edits: the number its
// cell selects (schemeCellSelection). Nothing hides the thumbnail: no cell, or a cell of
// "-" or of no screen number.
std::optional<int> thumbnailScreen(const MapScheme& scheme, int t, MapViewOffsets offsets);

// Thumbnail t: 855 × 735 at left 240 + 840·column, top 360 + 720·row of the map frame.
TwipsRect thumbnailRect(int t);

} // namespace tarvo
