#pragma once
// The one road from a picture to the sprite grid, for the import window and
// tarvo-convert alike: the picture fitted to its size, its inks chosen (automatic, a
// palette file's or the pens' own), each pixel turned into a pen, and the result put into
// the editor's grid. The same picture and settings give the same pens on either side.

#include "core/import/conversion_size.h"
#include "core/import/picture_conversion.h"
#include "core/import/picture_resample.h"
#include "core/sprite/editor_model.h"

#include <optional>
#include <vector>

namespace tarvo {

// Where the pens' inks come from.
struct InkChoice
{
    // The best inks for the picture, the locked pens keeping theirs; otherwise given.
    bool automatic = false;
    // Given inks: a palette file's or the pens' as they stand, at least the mode's pens.
    std::vector<int> given;
    // Automatic: per pen, an ink the person keeps, or nothing.
    std::vector<std::optional<int>> locked;

    static InkChoice of(std::vector<int> inks) { return {false, std::move(inks), {}}; }
    static InkChoice automaticKeeping(std::vector<std::optional<int>> locked = {})
    {
        return {true, {}, std::move(locked)};
    }
};

struct PictureImport
{
    int mode = 0;
    ConversionSettings settings;
    InkChoice inks;
};

struct ConvertedPicture
{
    ConversionSize size;
    std::vector<int> pens; // size.whole row by row: an index into inks, or kMaskPixel
    // The pens' inks: the mode's pens when automatic, every given ink otherwise.
    std::vector<int> inks;
};

// The pens a mode draws with: 16 in mode 0, 4 in mode 1, 2 in mode 2.
int importPenCount(int mode);

// The pens' inks as their labels hold them; a damaged label falls back on the ink of its
// colour, then on 0.
std::vector<int> inksOfPens(const PenTable& pens, int count);

// The picture at the size it is drawn at; one already of that size is kept as it is.
Picture fitPicture(Picture picture, PixelSize drawn, ResampleFilter filter);

// A picture already fitted to size.drawn turned into pens, its rows widened to size.whole
// with pen 0 (the mask pen when transparency is masked).
ConvertedPicture convertPicture(const Picture& fitted, const ConversionSize& size,
                                const PictureImport& import);

// Both steps at once.
ConvertedPicture importPicture(Picture picture, const ConversionSize& size, ResampleFilter filter,
                               const PictureImport& import);

// The conversion into the editor: with setInks the pens take its inks first, then the
// sprite takes its size and each cell its pen's colour.
void placeConversion(const ConvertedPicture& converted, bool setInks, EditorModel& model);

} // namespace tarvo
