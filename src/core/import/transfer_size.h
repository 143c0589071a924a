#pragma once
// How much of a picture the transfers copy: the import window's "Ancho" and "Alto"
// fields, a whole number of cells that fits the 70 x 40 sprite grid.

#include "core/sprite/sprite.h"

#include <optional>
#include <string>

namespace tarvo {

class TransferSize
{
public:
    static constexpr int kMaxWidth = kGridColumns;
    static constexpr int kMaxHeight = kGridRows;

    // The size, or nothing when either side is outside 1..70 or 1..40.
    static std::optional<TransferSize> of(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool operator==(const TransferSize&) const = default;

private:
    TransferSize(int width, int height) : m_width(width), m_height(height) {}
    int m_width;
    int m_height;
};

// Which field a transfer refuses: the width is looked at first.
enum class TransferSizeProblem
{
    None,
    Width,  // not a whole number 1..70
    Height, // not a whole number 1..40
};

struct TransferSizeRead
{
    std::optional<TransferSize> size;
    TransferSizeProblem problem = TransferSizeProblem::None;
};

// The two fields' texts read with the one number conversion ("16", " 8 ", "16.0"); a
// fraction, a word, an empty field or a number out of range is refused.
TransferSizeRead readTransferSize(const std::string& widthText, const std::string& heightText);

} // namespace tarvo
