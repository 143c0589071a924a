// Arbitrary bytes through the picture reader, then every search and transfer of the
// import over what was read. The first three bytes choose the transfer size, the mode
// and the pens; the rest is the picture file.
#include "core/import/asic_export.h"
#include "core/import/colour_map.h"
#include "core/import/colour_search.h"
#include "core/import/nearest_colour.h"
#include "core/import/sprite_transfer.h"
#include "picture/picture_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo;

namespace {

// Traps so that the fuzzer keeps the input that broke a rule; unlike assert, it still works when
// NDEBUG is defined.
void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Compares with the first count pens only, so a caller can leave out pens that the mode under test
// may not use.
bool isPenColour(Colour c, const PenTable& pens, int count)
{
    for (int i = 0; i < count; ++i)
        if (pens.colour(i) == c)
            return true;
    return false;
}

// A cell number counts row by row over a grid kGridColumns wide, so the remainder is its column
// and the quotient its row. Fewer writes than cells pass here; a transfer that must fill the area
// needs its own count check.
void checkWrites(const std::vector<CellWrite>& writes, TransferSize size)
{
    check(writes.size() <= std::size_t(size.width() * size.height()));
    for (const CellWrite& w : writes)
        check(w.cell >= 0 && w.cell % kGridColumns < size.width() &&
              w.cell / kGridColumns < size.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // The remainders give 1 to 70 across and 1 to 40 down, never 0; a first byte of 70 wraps to 1.
    // The dereference relies on TransferSize::of accepting every size in that range.
    const TransferSize transfer = *TransferSize::of(1 + data[0] % 70, 1 + data[1] % 40);
    const int mode = data[2] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);

    const PictureRead read = readPictureBytes(bytes);
    if (!read.ok()) {
        check(!read.error.empty());
        return 0;
    }
    const Picture& picture = *read.value;
    check(picture.width >= 1 && picture.height >= 1 && picture.width <= kMaxPictureSide &&
          picture.height <= kMaxPictureSide);
    check(picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height));
    const PixelSource source = pixelSource(picture);

    PenTable pens;
    // The upper seven bits of the byte are the step between pens, and the product is taken before
    // the remainder: a byte of 7 gives mode 1 and step 3, so pens 0, 1 and 2 ask for inks 3, 6 and
    // 9. Step 0 gives every pen ink 0, which covers pens of equal colour.
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        pens.setInk(i, (data[2] >> 1) * (i + 1) % kFirmwareColourCount);

    ColourMap map;
    map.searchRow(source);
    check(map.count() <= ColourMap::kEntries);
    // Runs on the map the row search has already used; what it leaves there feeds the map transfer
    // and the ASIC export below.
    map.searchSquare(source);
    check(map.count() <= ColourMap::kEntries);

    const ColourSearchResult found = searchColours(source);
    // Below 16 colours found, the list holds one entry more than the count: 5 found means 6
    // entries, 16 found means 16.
    check(found.found <= 16 &&
          found.entries.size() == std::size_t(found.found + (found.found < 16)));
    for (const ColourSearchEntry& e : found.entries)
        check(e.firmware >= 0 && e.firmware < kFirmwareColourCount && e.colour != kReservedColour);
    PenTable searched = pens;
    applyColourSearch(found, searched);
    check(searched.pen(PenTable::kMaskPen) == pens.pen(PenTable::kMaskPen));

    const auto byMap = transferByColourMap(source, map, pens, transfer);
    checkWrites(byMap, transfer);
    // This transfer must write every cell of the area, not merely stay inside it.
    check(byMap.size() == std::size_t(transfer.width() * transfer.height()));
    for (const CellWrite& w : byMap)
        check(isPenColour(w.colour, pens, PenTable::kCount));

    const auto pink = transferNearestKeepingReserved(source, pens, mode, transfer);
    checkWrites(pink, transfer);
    // The reserved colour may pass through unmatched; any other must come from the 4 pens of mode
    // 1 or the 16 of mode 0.
    for (const CellWrite& w : pink)
        check(w.colour == kReservedColour || isPenColour(w.colour, pens, mode == 1 ? 4 : 16));

    const auto plain = transferNearestAllPens(source, pens, transfer);
    checkWrites(plain, transfer);
    for (const CellWrite& w : plain)
        check(isPenColour(w.colour, pens, PenTable::kCount));

    // The remembered answers are the searched ones.
    std::array<Colour, PenTable::kCount> colours{};
    for (int i = 0; i < PenTable::kCount; ++i)
        colours[std::size_t(i)] = pens.colour(i);
    NearestColour nearest(colours);
    // At most 16 pixels of the top left corner, which keeps the run short.
    for (int y = 0; y < std::min(picture.height, 4); ++y)
        for (int x = 0; x < std::min(picture.width, 4); ++x)
            check(nearest.find(picture.colour(x, y)) == nearest.nearest(picture.colour(x, y)));

    const AsicExport asic = exportToAsic(source, map);
    for (const AsicExportPixel& p : asic) {
        // std::stoi throws when the text does not start with a number, and nothing here catches
        // it, so such a pen ends the run too.
        const int pen = std::stoi(p.pen);
        check(pen >= 0 && pen <= 16);
    }
    return 0;
}
