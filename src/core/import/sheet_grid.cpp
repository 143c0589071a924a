#include "core/import/sheet_grid.h"

#include "core/import/automatic_palette.h"
#include "core/import/conversion_size.h"

namespace tarvo {

namespace {

int pixelWidth(const SheetGrid& grid)
{
    return grid.wide ? 2 : 1;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

std::optional<std::string> sheetGridProblem(const SheetGrid& grid, int mode)
{
    if (grid.cellWidth <= 0 || grid.cellHeight <= 0)
        return "the cell must be at least 1 x 1 pixels, not " +
               sizeText(grid.cellWidth, grid.cellHeight);
    if (grid.margin < 0 || grid.spacing < 0)
        return "the margin and the spacing cannot be negative";
    if (grid.wide && mode != 0)
        return "two picture pixels to a CPC pixel is mode 0's shape; mode 1's pixels are square";
    if (grid.wide && grid.cellWidth % 2 != 0)
        return "with two picture pixels to a CPC pixel the cell's width must be even, not " +
               std::to_string(grid.cellWidth);
    const int width = grid.cellWidth / pixelWidth(grid);
    if (width > kMaxSheetCellWidth || grid.cellHeight > kMaxSheetCellHeight)
        return "a cell of " + sizeText(width, grid.cellHeight) +
               " CPC pixels is larger than a sprite's " +
               sizeText(kMaxSheetCellWidth, kMaxSheetCellHeight);
    return std::nullopt;
}

Result<SheetLayout> sheetLayout(const SheetGrid& grid, int width, int height)
{
    using Out = Result<SheetLayout>;
    const auto fit = [&](int side, int cell) {
        const long long room = (long long)side - 2LL * grid.margin + grid.spacing;
        return room < (long long)cell + grid.spacing ? 0 : int(room / (cell + grid.spacing));
    };
    SheetLayout layout{fit(width, grid.cellWidth), fit(height, grid.cellHeight)};
    if (layout.cells() == 0)
        return Out::failure("no cell of " + sizeText(grid.cellWidth, grid.cellHeight) +
                            " fits inside the margin of " + std::to_string(grid.margin) +
                            " of the " + sizeText(width, height) + " picture");
    return Out::success(layout);
}

Picture sheetCell(const Picture& sheet, const SheetGrid& grid, const SheetLayout& layout, int index)
{
    const int left = grid.margin + (index % layout.columns) * (grid.cellWidth + grid.spacing);
    const int top = grid.margin + (index / layout.columns) * (grid.cellHeight + grid.spacing);
    Picture cell;
    cell.width = grid.cellWidth / pixelWidth(grid);
    cell.height = grid.cellHeight;
    cell.pixels.reserve(std::size_t(cell.width) * std::size_t(cell.height));
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            cell.pixels.push_back(sheet.rgba(left + x * pixelWidth(grid), top + y));
    return cell;
}

bool whollyTransparent(const Picture& picture)
{
    for (const std::uint32_t p : picture.pixels)
        if (int(p >> 24) >= kHalfAlpha)
            return false;
    return true;
}

Result<std::vector<int>> sheetCellsTaken(const Picture& sheet, const SheetGrid& grid,
                                         const SheetLayout& layout, const SheetSelection& selection)
{
    using Out = Result<std::vector<int>>;
    const int cells = layout.cells();
    if (selection.first < 0 || selection.first >= cells)
        return Out::failure("the sheet has cells 0 to " + std::to_string(cells - 1) + ", no cell " +
                            std::to_string(selection.first));
    if (selection.count && *selection.count < 1)
        return Out::failure("the count of cells must be at least 1");
    const int last = selection.count ? std::min(cells, selection.first + *selection.count) : cells;
    std::vector<int> taken;
    for (int i = selection.first; i < last; ++i)
        if (selection.keepEmpty || !whollyTransparent(sheetCell(sheet, grid, layout, i)))
            taken.push_back(i);
    return Out::success(std::move(taken));
}

Result<SheetCut> cutSheet(const Picture& sheet, const SheetGrid& grid,
                          const SheetSelection& selection, const PictureImport& import,
                          int maxSprites)
{
    using Out = Result<SheetCut>;
    if (const auto problem = sheetGridProblem(grid, import.mode))
        return Out::failure(*problem);
    const auto layout = sheetLayout(grid, sheet.width, sheet.height);
    if (!layout.ok())
        return Out::failure(layout.error);
    const auto taken = sheetCellsTaken(sheet, grid, *layout.value, selection);
    if (!taken.ok())
        return Out::failure(taken.error);
    if (int(taken.value->size()) > maxSprites)
        return Out::failure("the sheet gives " + std::to_string(taken.value->size()) +
                            " sprites, more than the " + std::to_string(maxSprites) +
                            " a bank holds (take fewer: --first, --count)");
    if (taken.value->empty())
        return Out::failure("every cell taken is wholly transparent: no sprite to make");

    const PixelSize drawn{grid.cellWidth / pixelWidth(grid), grid.cellHeight};
    // The grid takes an even width; 70 x 40 at most is already checked.
    const ConversionSize size = *conversionSize(drawn, import.mode, ConversionTarget::Grid);
    // Inks chosen cell by cell would give every sprite pens of its own.
    PictureImport each = import;
    if (import.inks.automatic)
        each.inks = InkChoice::of(
            automaticInks(sheet, importPenCount(import.mode), import.settings, import.inks.locked));
    SheetCut cut;
    cut.sprites.reserve(taken.value->size());
    for (const int index : *taken.value) {
        ConvertedPicture converted =
            convertPicture(sheetCell(sheet, grid, *layout.value, index), size, each);
        cut.sprites.push_back(
            {index, PenRows{size.whole.width, size.whole.height, std::move(converted.pens)}});
    }
    cut.inks = std::move(each.inks.given);
    return Out::success(std::move(cut));
}

} // namespace tarvo
