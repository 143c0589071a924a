#pragma once
// Turning a sprite over: its columns reversed (h), its rows (v) or both (hv). The editor's
// mirrors and every flipped export go through flipRect, so a flipped copy is always the
// sprite the editor would show after the same mirrors.

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace tarvo {

enum class Flip
{
    None,
    Horizontal,
    Vertical,
    Both,
};

// "h", "v", "hv" (and "vh"), as typed after --flip; nothing for any other text.
std::optional<Flip> flipFromName(std::string_view name);
// "h", "v", "hv"; empty for None.
std::string_view flipName(Flip flip);

constexpr bool flipsColumns(Flip flip)
{
    return flip == Flip::Horizontal || flip == Flip::Both;
}
constexpr bool flipsRows(Flip flip)
{
    return flip == Flip::Vertical || flip == Flip::Both;
}

// Flips the width x height rectangle at the top left of cells, rows stride apart. Only
// the drawn pixels move: a row's padding to a whole byte is added after, by its encoder,
// so it stays on the right.
template <class T> void flipRect(std::span<T> cells, int stride, int width, int height, Flip flip)
{
    if (width <= 0 || height <= 0)
        return;
    const auto row = [&](int r) { return cells.begin() + std::ptrdiff_t(r) * stride; };
    if (flipsColumns(flip))
        for (int r = 0; r < height; ++r)
            std::reverse(row(r), row(r) + width);
    if (flipsRows(flip))
        for (int r = 0; r < height / 2; ++r)
            std::swap_ranges(row(r), row(r) + width, row(height - 1 - r));
}

} // namespace tarvo
