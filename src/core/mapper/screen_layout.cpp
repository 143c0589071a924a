#include "core/mapper/screen_layout.h"

#include "core/files/number.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// The field's value, or nothing when it is no number. Far beyond any cap a value needs
// no exact integer, only its side of the cap.
std::optional<double> fieldValue(std::string_view text)
{
    const std::optional<double> number = readNumber(std::string(text));
    if (!number)
        return std::nullopt;
    return std::nearbyint(*number);
}

// The field's value kept at most max; above it, the field's new text is max.
std::optional<double> cappedField(std::string_view text, int max,
                                  std::optional<std::string>& newText)
{
    std::optional<double> value = fieldValue(text);
    if (value && *value > max) {
        newText = std::to_string(max);
        value = max;
    }
    return value;
}

} // namespace

ScreenLayout layoutFor(std::string_view widthText, std::string_view heightText)
{
    ScreenLayout layout;
    if (widthText.empty() || heightText.empty())
        return layout;

    const std::optional<double> height =
        cappedField(heightText, kMaxLayoutHeight, layout.heightText);
    if (!height) {
        layout.error = true;
        return layout;
    }
    const std::optional<double> width = cappedField(widthText, kMaxLayoutWidth, layout.widthText);
    if (!width) {
        layout.error = true;
        return layout;
    }

    layout.changesViews = true;
    // Below 1 no row or no column is laid out; kept within 16 bits so that an int holds it.
    layout.width = int(std::max(*width, -32768.0));
    layout.height = int(std::max(*height, -32768.0));
    if (layout.width < 1 || layout.height < 1)
        return layout;
    const int wanted = layout.width * layout.height;
    layout.shownViews = std::min(wanted, kCellViews);
    layout.error = wanted > kCellViews;
    return layout;
}

TwipsRect cellViewRect(int k, int width)
{
    const int w = std::max(width, 1);
    const int row = k / w;
    const int column = k % w;
    return {kCellViewTwips + kCellViewTwips * column, 1320 + kCellViewTwips * row, kCellViewTwips,
            kCellViewTwips};
}

std::string cellViewTip(int k)
{
    return "X" + std::to_string(k);
}

} // namespace tarvo
