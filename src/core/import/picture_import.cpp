#include "core/import/picture_import.h"

#include "core/import/automatic_palette.h"

#include <charconv>
#include <span>
#include <string>

namespace tarvo {

int importPenCount(int mode)
{
    return PenTable::pensInMode(mode);
}

std::vector<int> inksOfPens(const PenTable& pens, int count)
{
    std::vector<int> inks;
    for (int pen = 0; pen < count; ++pen) {
        const std::string& text = pens.firmware(pen);
        int ink = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ink);
        if (error != std::errc() || end != text.data() + text.size() || ink < 0 ||
            ink >= kFirmwareColourCount) {
            ink = 0;
            for (int n = 0; n < kFirmwareColourCount; ++n)
                if (kFirmwareColours[std::size_t(n)] == pens.colour(pen)) {
                    ink = n;
                    break;
                }
        }
        inks.push_back(ink);
    }
    return inks;
}

Picture fitPicture(Picture picture, PixelSize drawn, ResampleFilter filter)
{
    if (picture.width == drawn.width && picture.height == drawn.height)
        return picture;
    return resamplePicture(picture, drawn.width, drawn.height, filter);
}

ConvertedPicture convertPicture(const Picture& fitted, const ConversionSize& size,
                                const PictureImport& import)
{
    const int count = importPenCount(import.mode);
    ConvertedPicture converted{size, {}, {}};
    converted.inks = import.inks.automatic
                         ? automaticInks(fitted, count, import.settings, import.inks.locked)
                         : import.inks.given;
    const std::span<const int> pens(converted.inks.data(), std::size_t(count));
    converted.pens = widenRows(convertToPens(fitted, pens, import.settings), size,
                               import.settings.maskAlpha ? kMaskPixel : 0);
    return converted;
}

ConvertedPicture importPicture(Picture picture, const ConversionSize& size, ResampleFilter filter,
                               const PictureImport& import)
{
    return convertPicture(fitPicture(std::move(picture), size.drawn, filter), size, import);
}

void placeConversion(const ConvertedPicture& converted, bool setInks, EditorModel& model)
{
    if (setInks)
        for (std::size_t pen = 0; pen < converted.inks.size(); ++pen)
            model.pens.setInk(int(pen), converted.inks[pen]);
    const PixelSize whole = converted.size.whole;
    model.sprite.size().setWidthText(std::to_string(whole.width));
    model.sprite.size().setHeightText(std::to_string(whole.height));
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            const int pen =
                converted.pens[std::size_t(y) * std::size_t(whole.width) + std::size_t(x)];
            model.sprite.setCell(cellIndex(y, x),
                                 model.pens.colour(pen == kMaskPixel ? PenTable::kMaskPen : pen));
        }
}

} // namespace tarvo
