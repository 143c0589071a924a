#pragma once
// The grid of cell views that shows the screen: which of the 119 views a pair of size
// fields shows, where each one lies, and the corrections the fields take.

#include "core/mapper/mapper_geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr int kCellViews = 119;
inline constexpr int kMaxLayoutWidth = 17;
inline constexpr int kMaxLayoutHeight = 8;
inline constexpr std::string_view kInitialWidthText = "9";
inline constexpr std::string_view kInitialHeightText = "5";

// What a change of either size field does to the grid.
struct ScreenLayout
{
    // False: the views stay as they were (a field is empty, or one is no number).
    bool changesViews = false;
    // The field's new text when its value was above the cap: "17", "8".
    std::optional<std::string> widthText;
    std::optional<std::string> heightText;
    // The size laid out, after the caps.
    int width = 0;
    int height = 0;
    // Views 0 .. shownViews − 1 are shown at cellViewRect, every other view is hidden.
    // A width or a height below 1 shows none.
    int shownViews = 0;
    // The layout ends with the message "error": a field is no number, or W·H asks for
    // more than the 119 views (they are all shown first).
    bool error = false;
};

// A field's value is its number rounded half to even (the one number conversion). An
// empty field changes nothing. The height is checked, and capped, before the width, so
// a capped height stays capped when the width is no number. Capping a field changes it,
// which lays the grid out again, nested, and could tell "error" up to three times for one
// change; this is the outcome of them all, with one message at most.
ScreenLayout layoutFor(std::string_view widthText, std::string_view heightText);

// Cell view k of a screen width blocks wide (width >= 1): row k div width, column
// k mod width, 444 square at left 444 + 444·column, top 1320 + 444·row of the screen frame.
inline constexpr int kCellViewTwips = 444;
TwipsRect cellViewRect(int k, int width);

// Odd views have the light grey background &H00E0E0E0, even ones the window's: a
// chequered grid for an odd width.
constexpr bool cellViewShaded(int k)
{
    return k % 2 != 0;
}

// The tooltip of view k: "X12".
std::string cellViewTip(int k);

} // namespace tarvo
