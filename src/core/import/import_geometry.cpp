#include "core/import/import_geometry.h"

#include "core/files/number.h"

#include <cmath>

namespace tarvo {

namespace {

// n / d for n >= 0, d > 0, rounded half to even as the window sizes always were.
int dividedHalfToEven(long long n, long long d)
{
    const long long q = n / d;
    const long long twiceRest = 2 * (n % d);
    if (twiceRest > d || (twiceRest == d && q % 2 != 0))
        return int(q + 1);
    return int(q);
}

} // namespace

ResizeGeometry resizeGeometry(TransferSize size)
{
    return {dividedHalfToEven(size.width() * 66LL, 40),
            dividedHalfToEven(size.height() * 111LL, 70), size.width(), size.height()};
}

std::optional<PicturePoint> pickedCellOrigin(int x, int y, const std::string& scaleText)
{
    const std::optional<double> scale = readNumber(scaleText);
    if (!scale || *scale <= 0)
        return std::nullopt;
    const double px = std::floor(x / *scale);
    const double py = std::floor(y / *scale);
    constexpr double kLimit = 1e9; // a tiny scale would put the point past any int
    if (std::abs(px) > kLimit || std::abs(py) > kLimit)
        return std::nullopt;
    return PicturePoint{int(px), int(py)};
}

MagnifiedView magnifiedView(int boxWidth, int boxHeight)
{
    const int w = boxWidth * kMagnification;
    const int h = boxHeight * kMagnification;
    // 1.00125 = 801 / 800.
    return {w,
            h,
            w / kMagnification,
            h / kMagnification,
            dividedHalfToEven(w * 801LL, 800),
            dividedHalfToEven(h * 801LL, 800)};
}

} // namespace tarvo
