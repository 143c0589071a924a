#include "core/mapper/screen_picture.h"

#include "core/files/atomic_writer.h"
#include "core/mapper/mapper_names.h"

#include <cmath>

namespace tarvo {

namespace {

constexpr int kAcrossSteps = 72;
constexpr int kDownSteps = 160;

std::string step(double position, double size, int steps)
{
    double value = size > 0 ? std::floor(steps * position / size) : 0;
    if (!(value >= 0)) // NaN too
        value = 0;
    if (value > steps - 1)
        value = steps - 1;
    static const char* const kDigits = "0123456789ABCDEF";
    int n = int(value);
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[n % 16]);
        n /= 16;
    } while (n > 0);
    return hex;
}

} // namespace

PixelRect screenPictureTile(int k)
{
    if (k < 0 || k >= kPictureCells)
        return {};
    return {kBlockPicturePixels * (k % kPictureColumns),
            kBlockPicturePixels * (k / kPictureColumns), kBlockPicturePixels, kBlockPicturePixels};
}

MapperResult saveScreenPicture(const MapFolderPaths& folders, int number,
                               std::string_view pictureBytes)
{
    MapperResult r;
    const std::string path = folders.file(MapFolder::Images, screenPictureName(number));
    const Result<void> ready = folders.prepare(MapFolder::Images);
    if (!ready.ok()) {
        r.addFailure(path, ready.error);
        return r;
    }
    const Result<void> written = writeFileAtomically(path, pictureBytes);
    if (!written.ok())
        r.addFailure(path, written.error);
    return r;
}

CoordinateReadout coordinateReadout(double x, double y, double width, double height)
{
    return {step(x, width, kAcrossSteps), step(y, height, kDownSteps)};
}

} // namespace tarvo
