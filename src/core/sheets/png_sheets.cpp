/*
 * Draws sprites, whole banks, map screens and map schemes as indexed PNG pictures. Each export
 * follows the same order: check the scale, work out the size in long long, have pngSizeProblem
 * accept it, draw on a PngCanvas and let indexedPicture build the palette. The bank sheets first
 * turn their entries into editor models through entryModels, because the widest and tallest entry
 * decide the layout. What is not drawn stays see-through, the canvas's default background.
 */
#include "core/sheets/png_sheets.h"

#include "core/bank/bank_file.h"
#include "core/bank/bank_listing.h"
#include "core/bank/sprite_bank.h"
#include "core/encoding/cpc_bytes.h"
#include "core/import/picture_conversion.h"
#include "core/mapper/screen_picture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tarvo {

namespace {

using Sheet = Result<IndexedPicture>;

std::optional<std::string> scaleProblem(int scale)
{
    if (scale < kMinPngScale || scale > kMaxPngScale)
        return "the scale must be a whole number " + std::to_string(kMinPngScale) + " to " +
               std::to_string(kMaxPngScale) + ", not " + std::to_string(scale);
    return std::nullopt;
}

// left and top are canvas pixels with the scale already applied, while the sprite's rows and
// columns are scaled here. Each sprite pixel becomes a rectangle, wider than high where the mode's
// pixels are, so the caller must leave width x pngPixelWidth(mode) x scale columns for it.
void drawSprite(PngCanvas& canvas, int left, int top, const Sprite& sprite, const PenTable& pens,
                int mode, int scale)
{
    const PenSearch search(pens, mode);
    const int pixelWidth = pngPixelWidth(mode) * scale;
    for (int r = 0; r < sprite.size().height(); ++r)
        for (int c = 0; c < sprite.size().width(); ++c) {
            // The cell is looked up as a pen of the mode; a masked one is painted with
            // kSeeThrough, which overwrites whatever was on the canvas there.
            const PixelCode code = search.find(sprite.cell(cellIndex(r, c)));
            canvas.fill(left + c * pixelWidth, top + r * scale, pixelWidth, scale,
                        code.masked ? kSeeThrough : pens.colour(code.pen));
        }
}

// ---- the bank sheet

// Digits 3 wide and 5 high, a row of three bits each, the high bit on the left.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, // 0
    {2, 6, 2, 2, 7}, // 1
    {7, 1, 7, 4, 7}, // 2
    {7, 1, 7, 1, 7}, // 3
    {5, 5, 7, 1, 1}, // 4
    {7, 4, 7, 1, 7}, // 5
    {7, 4, 7, 5, 7}, // 6
    {7, 1, 2, 2, 2}, // 7
    {7, 5, 7, 5, 7}, // 8
    {7, 5, 7, 1, 7}, // 9
}};
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
// One empty column separates a digit from the next.
constexpr int kDigitPitch = kDigitWidth + 1;
constexpr int kLabelMargin = 1;
constexpr int kLabelHeight = kDigitHeight + 2 * kLabelMargin;
constexpr int kSlotGap = 2;
constexpr int kSheetColumns = 10;
constexpr Colour kLabelBackground = kFirmwareColours[0];
constexpr Colour kLabelDigits = kFirmwareColours[26];

// Unscaled width of a label. The - 1 drops the empty column after the last digit: one digit takes
// 2 + 4 - 1 = 5, two take 2 + 8 - 1 = 9.
int labelWidth(int number)
{
    const int digits = int(std::to_string(number).size());
    return 2 * kLabelMargin + digits * kDigitPitch - 1;
}

// number must not be negative, since a minus sign would index outside kDigits. Only the lit dots
// are painted, so the label's background has to be filled beforehand.
void drawNumber(PngCanvas& canvas, int left, int top, int number, int scale)
{
    int x = left + kLabelMargin * scale;
    for (const char d : std::to_string(number)) {
        const auto& rows = kDigits[std::size_t(d - '0')];
        // 4 >> c tests bits 2, 1 and 0 for columns 0, 1 and 2: the second row of digit 1 is 6,
        // binary 110, and lights the left two.
        for (int r = 0; r < kDigitHeight; ++r)
            for (int c = 0; c < kDigitWidth; ++c)
                if (rows[std::size_t(r)] & (4 >> c))
                    canvas.fill(x + c * scale, top + (kLabelMargin + r) * scale, scale, scale,
                                kLabelDigits);
        x += kDigitPitch * scale;
    }
}

// Each entry as the editor shows it (none for an empty one), entry j at index j - 1, and
// the widest and tallest of them in picture pixels; or why an entry cannot be shown.
struct EntryModels
{
    std::vector<std::optional<EditorModel>> models;
    int widest = 0;
    int tallest = 0;
};

// entryAt is called with 1 to count and its result is only read. The first entry that has no model
// ends the whole reading with that entry's error, so a sheet is never made from part of a bank.
template <class EntryAt>
Result<EntryModels> entryModels(int count, EntryAt entryAt, const PenTable& pens, int mode)
{
    EntryModels out;
    out.models.resize(std::size_t(count));
    for (int j = 1; j <= count; ++j) {
        const SpriteBanco& entry = entryAt(j);
        // The slot stays nullopt and adds nothing to the widest and tallest, but the entry keeps
        // its number and its place on the sheet.
        if (entry.empty())
            continue;
        auto model = bankEntryInEditor(entry, j, pens, mode);
        if (!model.ok())
            return Result<EntryModels>::failure(model.error);
        // Only the width is multiplied, since a sprite line is one picture pixel high in each
        // mode.
        out.widest = std::max(out.widest, model.value->spriteWidth() * pngPixelWidth(mode));
        out.tallest = std::max(out.tallest, model.value->spriteHeight());
        out.models[std::size_t(j - 1)] = std::move(model.value);
    }
    return Result<EntryModels>::success(std::move(out));
}

// ---- screens

constexpr Colour kScreenBackground = 0x00000000;

// Paints the whole screen area black first, so a missing block or a mostly transparent pixel shows
// black and not see-through.
void drawScreen(PngCanvas& canvas, int left, int top, const MapScreen& screen,
                const BlockPictureSource& blocks, int scale)
{
    canvas.fill(left, top, kScreenPictureWidth * scale, kScreenPictureHeight * scale,
                kScreenBackground);
    for (int k = 0; k < kPictureCells; ++k) {
        const Picture* block = blocks(screen.cells[std::size_t(k)]);
        if (!block)
            continue;
        const PixelRect tile = screenPictureTile(k);
        // A block larger than its tile is cut so that it does not run into the next one; a smaller
        // one leaves the rest of the tile black.
        const int width = std::min(block->width, tile.width);
        const int height = std::min(block->height, tile.height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (block->alpha(x, y) >= kHalfAlpha)
                    canvas.fill(left + (tile.x + x) * scale, top + (tile.y + y) * scale, scale,
                                scale, block->colour(x, y));
    }
}

} // namespace

Sheet spritePng(const Sprite& sprite, const PenTable& pens, int mode, int scale)
{
    if (const auto problem = scaleProblem(scale))
        return Sheet::failure(*problem);
    // The cast comes first so that the product is formed in long long and pngSizeProblem sees the
    // true size; after its check the narrowing to int loses nothing.
    const long long width = (long long)sprite.size().width() * pngPixelWidth(mode) * scale;
    const long long height = (long long)sprite.size().height() * scale;
    if (const auto problem = pngSizeProblem(width, height))
        return Sheet::failure("the sprite " + *problem);
    PngCanvas canvas{int(width), int(height)};
    drawSprite(canvas, 0, 0, sprite, pens, mode, scale);
    return indexedPicture(canvas);
}

// Lays the entries out in rows of ten, each slot a number label with the sprite below it at the
// left edge. All slots share one size, taken from the widest and tallest entry, so the sprites
// line up whatever their own sizes.
Sheet bankSheetPng(const SpriteBank& bank, const PenTable& pens, int mode, int scale)
{
    if (const auto problem = scaleProblem(scale))
        return Sheet::failure(*problem);
    const int count = bank.count();
    if (count <= 0)
        return Sheet::failure("the bank has no entries");

    // The lambda names its reference return type because a deduced one would copy each record.
    const auto read = entryModels(
        count, [&](int j) -> const SpriteBanco& { return bank.record(j); }, pens, mode);
    if (!read.ok())
        return Sheet::failure(read.error);
    const auto& models = read.value->models;
    // The widest number is the last one's.
    const int slotWidth = std::max(labelWidth(count), read.value->widest);
    const int slotHeight = kLabelHeight + read.value->tallest;
    const int columns = std::min(count, kSheetColumns);
    // Rounds up: 12 entries give (12 + 9) / 10 = 2 rows.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    // The gap stands between slots only, so the last one is taken off: ten slots 16 wide make 10 x
    // 18 - 2 = 178 pixels before scaling.
    const long long width = ((long long)columns * (slotWidth + kSlotGap) - kSlotGap) * scale;
    const long long height = ((long long)rows * (slotHeight + kSlotGap) - kSlotGap) * scale;
    if (const auto problem = pngSizeProblem(width, height))
        return Sheet::failure("the sheet " + *problem);

    PngCanvas canvas{int(width), int(height)};
    for (int j = 1; j <= count; ++j) {
        // Entry 12 has index 11 and lands in column 1 of row 1. A bank of fewer than ten entries
        // stays in row 0, so dividing by kSheetColumns agrees with the smaller columns above.
        const int left = ((j - 1) % kSheetColumns) * (slotWidth + kSlotGap) * scale;
        const int top = ((j - 1) / kSheetColumns) * (slotHeight + kSlotGap) * scale;
        canvas.fill(left, top, slotWidth * scale, kLabelHeight * scale, kLabelBackground);
        drawNumber(canvas, left, top, j, scale);
        // An empty entry still gets its label, with the space below it left see-through. The
        // model's own pens are used here, not the table passed in.
        if (const auto& model = models[std::size_t(j - 1)])
            drawSprite(canvas, left, top + kLabelHeight * scale, model->sprite, model->pens, mode,
                       scale);
    }
    return indexedPicture(canvas);
}

// Builds a temporary bank and pen table from the file, then draws the numbered sheet from them.
Sheet bankSheetPng(const BankFile& file, int mode, int scale)
{
    SpriteBank bank;
    bank.apply(file);
    PenTable pens;
    applyInks(file, pens);
    return bankSheetPng(bank, pens, mode, scale);
}

// Lays the entries out in equal cells without labels, with a margin around the sheet and spacing
// between the cells. The grid's optional values override the defaults: ten columns and a cell as
// large as the widest and tallest entry. An empty entry leaves its cell see-through, so the
// position of a cell still tells the entry's number.
Sheet bankGridPng(const BankFile& file, int mode, int scale, const BankSheetGrid& grid)
{
    if (const auto problem = scaleProblem(scale))
        return Sheet::failure(*problem);
    if (file.count <= 0)
        return Sheet::failure("the bank has no entries");
    // columns is a divisor further down, so a zero has to be stopped here.
    if ((grid.columns && *grid.columns < 1) || (grid.cellWidth && *grid.cellWidth < 1) ||
        (grid.cellHeight && *grid.cellHeight < 1))
        return Sheet::failure("the columns and the cell's sides must be at least 1");
    if (grid.margin < 0 || grid.spacing < 0)
        return Sheet::failure("the margin and the spacing cannot be negative");
    PenTable pens;
    applyInks(file, pens);
    const auto read = entryModels(
        file.count, [&](int j) -> const SpriteBanco& { return file.entries[std::size_t(j - 1)]; },
        pens, mode);
    if (!read.ok())
        return Sheet::failure(read.error);
    const auto& models = read.value->models;
    // The 1 matters when all entries are empty: the widest is then 0, and a cell without width
    // could leave the sheet without pixels.
    const int cellWidth = grid.cellWidth.value_or(std::max(read.value->widest, 1));
    const int cellHeight = grid.cellHeight.value_or(std::max(read.value->tallest, 1));
    // Only a cell side set by the caller can fail this, as the default is at least the largest
    // entry. Without the test a sprite would run into the neighbouring cell.
    for (int j = 1; j <= file.count; ++j)
        if (const auto& model = models[std::size_t(j - 1)];
            model && (model->spriteWidth() * pngPixelWidth(mode) > cellWidth ||
                      model->spriteHeight() > cellHeight))
            return Sheet::failure("entry " + std::to_string(j) + " is " +
                                  std::to_string(model->spriteWidth() * pngPixelWidth(mode)) +
                                  " x " + std::to_string(model->spriteHeight()) +
                                  " picture pixels, larger than the cell's " +
                                  std::to_string(cellWidth) + " x " + std::to_string(cellHeight));
    // A short bank narrows the sheet: 4 entries with the default of ten columns give 4 columns and
    // (4 + 3) / 4 = 1 row.
    const int columns = std::min(file.count, grid.columns.value_or(kSheetColumns));
    const int rows = (file.count + columns - 1) / columns;
    // Length of one side for a number of cells, with one spacing fewer than cells. Three cells of
    // 16 with margin 1, spacing 2 and scale 2 give (2 + 48 + 4) x 2 = 108.
    const auto side = [&](int cells, int cell) {
        return (2LL * grid.margin + (long long)cells * cell + (cells - 1LL) * grid.spacing) * scale;
    };
    const long long width = side(columns, cellWidth);
    const long long height = side(rows, cellHeight);
    if (const auto problem = pngSizeProblem(width, height))
        return Sheet::failure("the sheet " + *problem);
    PngCanvas canvas{int(width), int(height)};
    for (int j = 1; j <= file.count; ++j)
        if (const auto& model = models[std::size_t(j - 1)])
            drawSprite(canvas,
                       (grid.margin + ((j - 1) % columns) * (cellWidth + grid.spacing)) * scale,
                       (grid.margin + ((j - 1) / columns) * (cellHeight + grid.spacing)) * scale,
                       model->sprite, model->pens, mode, scale);
    return indexedPicture(canvas);
}

// The block pictures bring their own colours, so this can also fail in indexedPicture when a
// screen shows more than 256 of them.
Sheet screenPng(const MapScreen& screen, const BlockPictureSource& blocks, int scale)
{
    if (const auto problem = scaleProblem(scale))
        return Sheet::failure(*problem);
    const long long width = (long long)kScreenPictureWidth * scale;
    const long long height = (long long)kScreenPictureHeight * scale;
    if (const auto problem = pngSizeProblem(width, height))
        return Sheet::failure("the screen " + *problem);
    PngCanvas canvas{int(width), int(height)};
    drawScreen(canvas, 0, 0, screen, blocks, scale);
    return indexedPicture(canvas);
}

// Puts the scheme's screens side by side on one canvas, kSchemeColumns to a row. The canvas keeps
// its full size however few cells are in use, and the 256 colours are counted over all the screens
// together.
Sheet schemePng(const MapScheme& scheme, const ScreenSource& screens,
                const BlockPictureSource& blocks, int scale)
{
    if (const auto problem = scaleProblem(scale))
        return Sheet::failure(*problem);
    const long long width = (long long)kSchemeColumns * kScreenPictureWidth * scale;
    const long long height = (long long)kSchemeRows * kScreenPictureHeight * scale;
    if (const auto problem = pngSizeProblem(width, height))
        return Sheet::failure("the scheme " + *problem);
    PngCanvas canvas{int(width), int(height)};
    for (int i = 0; i < kSchemeCells; ++i) {
        // A cell without a selection, or one whose number screens does not know, is passed over
        // and stays see-through, unlike the black of a drawn screen.
        const std::optional<int> number = schemeCellSelection(scheme.cells[std::size_t(i)]);
        if (!number)
            continue;
        const std::optional<MapScreen> screen = screens(*number);
        if (!screen)
            continue;
        drawScreen(canvas, (i % kSchemeColumns) * kScreenPictureWidth * scale,
                   (i / kSchemeColumns) * kScreenPictureHeight * scale, *screen, blocks, scale);
    }
    return indexedPicture(canvas);
}

} // namespace tarvo
