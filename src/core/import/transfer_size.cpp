#include "core/import/transfer_size.h"

#include "core/files/number.h"

#include <cmath>

namespace tarvo {

namespace {

std::optional<int> wholeNumber(const std::string& text, int max)
{
    const std::optional<double> value = readNumber(text);
    if (!value || *value < 1 || *value > max || std::floor(*value) != *value)
        return std::nullopt;
    return int(*value);
}

} // namespace

std::optional<TransferSize> TransferSize::of(int width, int height)
{
    if (width < 1 || width > kMaxWidth || height < 1 || height > kMaxHeight)
        return std::nullopt;
    return TransferSize(width, height);
}

TransferSizeRead readTransferSize(const std::string& widthText, const std::string& heightText)
{
    const std::optional<int> width = wholeNumber(widthText, TransferSize::kMaxWidth);
    if (!width)
        return {std::nullopt, TransferSizeProblem::Width};
    const std::optional<int> height = wholeNumber(heightText, TransferSize::kMaxHeight);
    if (!height)
        return {std::nullopt, TransferSizeProblem::Height};
    return {TransferSize::of(*width, *height), TransferSizeProblem::None};
}

} // namespace tarvo
