#pragma once
// The inks that suit a picture best: count of the 27 firmware colours (16 in mode 0,
// 4 in mode 1), found by k-means in CIELAB from a fixed start and snapped to distinct
// inks, so the same picture always gives the same pens.

#include "core/import/picture_conversion.h"

#include <optional>
#include <vector>

namespace tarvo {

// locked holds, per pen, an ink the user keeps (or nothing); it may be shorter than
// count. A picture drawn in one table's colours with no more inks than the free pens
// takes exactly its own inks. The result has count distinct inks, locked ones in their
// pens (two locked pens of the same ink keep it both), the others in ink order.
std::vector<int> automaticInks(const Picture& picture, int count,
                               const ConversionSettings& settings,
                               const std::vector<std::optional<int>>& locked = {});

} // namespace tarvo
