/*
 * Checks the three ways of turning picture pixels into cell writes: through a colour map, to the
 * nearest pen while keeping the reserved colour, and to the nearest of all pens. Each test builds
 * a small picture, runs a transfer of a given size, and compares the resulting list of cell and
 * colour pairs, often laid out again as a grid by a helper. Later tests apply such a list to an
 * editor model and undo it as one change, and read the transfer's size from typed text.
 */
#include "core/import/nearest_colour.h"
#include "core/import/sprite_transfer.h"
#include "core/sprite/editor_model.h"
#include "core/sprite/sprite_change.h"
#include "import_support.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using testing::filledPicture;
using testing::pictureOfRows;
using testing::setPixel;

TransferSize sizeOf(int w, int h)
{
    // The size is dereferenced unchecked, so callers must pass one that fits, from 1 x 1 to 70 x
    // 40.
    return *TransferSize::of(w, h);
}

// The colours the writes give, in a grid of the transfer's size; -1 where none is given.
std::vector<std::int64_t> written(const std::vector<CellWrite>& writes, int w, int h)
{
    // The grid is 64 bits wide so that -1 stays apart from every 32-bit colour, and a cell that
    // got no write shows up in the comparison.
    std::vector<std::int64_t> grid(std::size_t(w * h), -1);
    for (const CellWrite& cw : writes) {
        // Cell numbers count along the full grid's rows of 70, not the transfer's width: cell 140
        // is x 0, y 2 even when the transfer is 5 wide.
        const int x = cw.cell % kGridColumns;
        const int y = cw.cell / kGridColumns;
        EXPECT_TRUE(x < w && y < h) << "cell " << cw.cell << " is outside the transfer";
        // EXPECT_TRUE lets the test run on after a failure, so the store needs its own bounds
        // check.
        if (x < w && y < h)
            grid[std::size_t(y * w + x)] = cw.colour;
    }
    return grid;
}

TEST(TransferByColourMap, EachPixelTakesThePenOfItsMapIndex)
{
    const PenTable pens;
    ColourMap map;
    map.setEntry(0, 0x00111111);
    map.setEntry(3, 0x00333333);
    // Entry 5 repeats entry 0's colour, and the result must be pen 0: with duplicates the lowest
    // index wins.
    map.setEntry(5, 0x00111111);
    // Two columns wider than the picture: those points are outside.
    const Picture p = pictureOfRows({{0x00111111, 0x00333333}, {0x00222222, 0x00333333}});
    const auto writes = transferByColourMap(pixelSource(p), map, pens, sizeOf(3, 3));
    const std::int64_t pen0 = pens.colour(0), pen3 = pens.colour(3), mask = kMaskColour;
    EXPECT_EQ(written(writes, 3, 3),
              (std::vector<std::int64_t>{pen0, pen3, mask, mask, pen3, mask, mask, mask, mask}));
    // Writes come row by row, so in a transfer 3 wide the fourth one, writes[3], opens row 1.
    EXPECT_EQ(writes.front().cell, 0);
    EXPECT_EQ(writes[3].cell, 70) << "row 1 starts at cell 70";
}

TEST(TransferByColourMap, AnEmptyMapGivesTheMaskPenEverywhere)
{
    const PenTable pens;
    // Black too: an entry without a colour is none.
    const auto writes = transferByColourMap(pixelSource(filledPicture(16, 16, 0)), ColourMap(),
                                            pens, sizeOf(16, 16));
    ASSERT_EQ(writes.size(), 256u);
    for (const CellWrite& w : writes)
        EXPECT_EQ(w.colour, kMaskColour);
}

TEST(TransferByColourMap, ReadsTheSourceAtItsOwnSizeUpToTheFullGrid)
{
    ColourMap map;
    map.setEntry(7, 0x00ABCDEF);
    Picture p = filledPicture(100, 100, 0);
    // The last cell is 39 * 70 + 69 = 2799, read from pixel (69, 39) one to one. Scaling the 100 x
    // 100 picture down to the grid would read another pixel there. The same colour at x 70 lies
    // just past the transfer and must not reach a cell.
    setPixel(p, 69, 39, 0x00ABCDEF);
    setPixel(p, 70, 39, 0x00ABCDEF);
    const PenTable pens;
    const auto writes = transferByColourMap(pixelSource(p), map, pens, sizeOf(70, 40));
    ASSERT_EQ(writes.size(), 2800u);
    EXPECT_EQ(writes.back(), (CellWrite{2799, pens.colour(7)}));
    EXPECT_EQ(writes[2798].colour, kMaskColour);
}

// Pens whose nearest matches are easy to tell apart.
PenTable testPens()
{
    PenTable pens;
    const int inks[] = {0, 6, 18, 2, 26, 13, 24, 20, 8, 3, 9, 1, 15, 21, 11, 4};
    // Only pens 0 to 15 are set here; the seventeenth, the mask pen, keeps its own colour.
    for (int i = 0; i < 16; ++i)
        pens.setInk(i, inks[i]);
    return pens;
}

TEST(NearestPenTransfers, WhichPensEachTransferAndModeOffers)
{
    struct Case
    {
        const char* what;
        Colour pixel;
        // Only the pink transfer takes a mode; for the plain one it has no effect.
        int mode;
        bool keepReserved; // the pink transfer
        // The colour expected in all four cells, as wide as the values written() returns.
        std::int64_t cell;
    };
    const PenTable pens = testPens();
    const std::int64_t black = 0, red = 0xF4, green = 0xF400, blue = 0xF40000, white = 0xFFFFFF,
                       grey = 0x848484, yellow = 0x00F4F4, magenta = 0xF400F4;
    // In mode 1 the pens offered are black, red, green and blue. By plain channel differences
    // 0xFEFEFE is equally far from the last three, so expecting green also pins how the search
    // weighs channels or settles ties.
    const Case cases[] = {
        {"pink, mode 0: white is pen 4", 0x00FEFEFE, 0, true, white},
        {"pink, mode 1: only pens 0..3, white is not among them", 0x00FEFEFE, 1, true, green},
        {"pink, mode 0: yellow is pen 6", 0x0000F0F0, 0, true, yellow},
        {"pink, mode 1: yellow falls to a pen of 0..3", 0x0000F0F0, 1, true, green},
        {"plain, mode 1: all 17 pens, white found", 0x00FEFEFE, 1, false, white},
        {"plain, mode 0: the mask pen is a candidate", 0x00C38BBE, 0, false, kMaskColour},
        {"pink: the mask pen is not a candidate", 0x00C38BBE, 0, true, magenta},
        {"pink keeps the reserved colour", kReservedColour, 0, true, kReservedColour},
        {"pink keeps the reserved colour in mode 1", kReservedColour, 1, true, kReservedColour},
        {"plain matches the reserved colour to a pen", kReservedColour, 0, false, kMaskColour},
        {"the grey that once stopped the pink transfer", 0x00848484, 0, true, grey},
        {"pure green is the bright green pen", 0x0000FF00, 0, true, green},
        {"dark blue, mode 1", 0x00400000, 1, true, black},
        {"blue, mode 1", 0x00E00000, 1, true, blue},
        {"red, mode 1", 0x000000E0, 1, true, red},
    };
    for (const Case& c : cases) {
        const Picture p = filledPicture(2, 2, c.pixel);
        const auto writes =
            c.keepReserved
                ? transferNearestKeepingReserved(pixelSource(p), pens, c.mode, sizeOf(2, 2))
                : transferNearestAllPens(pixelSource(p), pens, sizeOf(2, 2));
        EXPECT_EQ(written(writes, 2, 2), std::vector<std::int64_t>(4, c.cell)) << c.what;
    }
}

// Unlike the colour map transfer, which gives the mask pen outside the picture, these give no
// write at all there: a 1 x 1 picture in a 3 x 2 transfer yields one write.
TEST(NearestPenTransfers, PointsOutsideThePictureLeaveTheirCellsAlone)
{
    const Picture p = pictureOfRows({{0x00FFFFFF}});
    const PenTable pens = testPens();
    for (bool pink : {true, false}) {
        const auto writes =
            pink ? transferNearestKeepingReserved(pixelSource(p), pens, 0, sizeOf(3, 2))
                 : transferNearestAllPens(pixelSource(p), pens, sizeOf(3, 2));
        EXPECT_EQ(writes, (std::vector<CellWrite>{{0, 0x00FFFFFF}})) << pink;
    }
}

TEST(NearestPenTransfers, CopyTheTopLeftRectangleRowByRow)
{
    // Different colours at the rectangle's corners and just past it.
    Picture p = filledPicture(70, 40, 0);
    setPixel(p, 4, 0, 0x00FFFFFF);
    setPixel(p, 0, 2, 0x000000FF);
    setPixel(p, 5, 0, 0x00FFFFFF); // past the width
    setPixel(p, 0, 3, 0x00FFFFFF); // past the height
    const PenTable pens = testPens();
    const auto writes = transferNearestAllPens(pixelSource(p), pens, sizeOf(5, 3));
    ASSERT_EQ(writes.size(), 15u);
    std::vector<std::int64_t> expected(15, 0);
    // Index 4 is pixel (4, 0), and index 10 is pixel (0, 2), as 2 * 5 + 0 = 10. Pure red 0xFF
    // becomes the red pen's 0xF4.
    expected[4] = 0xFFFFFF;
    expected[10] = 0xF4;
    EXPECT_EQ(written(writes, 5, 3), expected);
    // Strictly rising cell numbers also rule out two writes to one cell.
    for (std::size_t k = 1; k < writes.size(); ++k)
        EXPECT_LT(writes[k - 1].cell, writes[k].cell) << "row by row";
}

TEST(NearestPenTransfers, APhotographOfThousandsOfColoursGetsEveryPixelsOwnNearestPen)
{
    // 2800 distinct colours: the searches are shared between threads, and every cell must
    // still get the pen the one-by-one search gives, in its own place.
    Picture p = filledPicture(70, 40, 0);
    // The low byte, 3x + 1, runs from 1 to 208 and the next, 6y + 7, from 7 to 241. Neither
    // overflows its byte, so each position has a colour of its own.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 70; ++x)
            setPixel(p, x, y,
                     Colour((x * 3 + 1) | ((y * 6 + 7) << 8) | (((x * 7 + y * 11) & 0xFF) << 16)));
    const PenTable pens = testPens();
    // Candidates stand in pen order with the mask pen included, the same choice the plain transfer
    // has.
    std::vector<Colour> candidates;
    for (int i = 0; i < PenTable::kCount; ++i)
        candidates.push_back(pens.colour(i));
    const auto writes = transferNearestAllPens(pixelSource(p), pens, sizeOf(70, 40));
    ASSERT_EQ(writes.size(), 2800u);
    for (const CellWrite& w : writes) {
        // A cell number can index the pixels directly because this picture is exactly as wide as
        // the grid.
        const Colour source = p.pixels[std::size_t(w.cell)];
        EXPECT_EQ(w.colour, candidates[std::size_t(nearestIndex(source, candidates))])
            << "cell " << w.cell;
    }
}

TEST(Transfers, AreOneChangeOfTheCellsThatUndoesWhole)
{
    // As the editor applies them: the model's cells take the writes, and the change
    // between before and after puts exactly the old cells back.
    EditorModel model;
    model.start();
    // Cell 100 is row 1, column 30, outside the 16 x 16 transfer. Its odd colour must survive both
    // the transfer and the undo.
    model.sprite.setCell(100, 0x00123456);
    // The copy has to be taken after that edit and before the writes, or the change would hold
    // more or less than the transfer.
    const EditorModel before = model;
    const auto writes = transferNearestAllPens(pixelSource(filledPicture(70, 40, 0x00FEFEFE)),
                                               model.pens, sizeOf(16, 16));
    applyCellWrites(writes, model.sprite.cells());
    EXPECT_EQ(model.sprite.cell(0), 0x00FFFFFFu);
    EXPECT_EQ(model.sprite.cell(cellIndex(15, 15)), 0x00FFFFFFu);
    // Row 16 is the first below the transfer, so it still has its starting colour.
    EXPECT_EQ(model.sprite.cell(cellIndex(16, 0)), Sprite::kInitialCell);
    const SpriteChange change = changeBetween(before.snapshot(), model.snapshot());
    // 16 * 16 = 256 cells, each of which really changed; cell 100 is not among them.
    EXPECT_EQ(change.cells.size(), 256u);
    EXPECT_TRUE(change.pens.empty());
    applyChange(model, change, ChangeSide::Before);
    EXPECT_EQ(model.sprite.cells(), before.sprite.cells());
}

TEST(TransferSize, FieldsMustBeWholeNumbersThatFitTheGrid)
{
    struct Case
    {
        const char* width;
        const char* height;
        TransferSizeProblem problem;
        int w, h;
    };
    // Surrounding spaces, a plus sign and a zero fraction are accepted, but an exponent is not,
    // even though 1e1 would be a whole number that fits. A number too long for an integer is
    // refused as a bad width. Refused rows leave w and h at 0, which are not compared.
    const Case cases[] = {
        {"16", "16", TransferSizeProblem::None, 16, 16},
        {" 8 ", "+16", TransferSizeProblem::None, 8, 16},
        {"70", "40", TransferSizeProblem::None, 70, 40},
        {"1", "1", TransferSizeProblem::None, 1, 1},
        {"16.0", "40", TransferSizeProblem::None, 16, 40},
        {"71", "16", TransferSizeProblem::Width, 0, 0},
        {"16", "41", TransferSizeProblem::Height, 0, 0},
        {"0", "16", TransferSizeProblem::Width, 0, 0},
        {"16", "0", TransferSizeProblem::Height, 0, 0},
        {"-3", "16", TransferSizeProblem::Width, 0, 0},
        {"2.5", "16", TransferSizeProblem::Width, 0, 0},
        {"16", "7.9", TransferSizeProblem::Height, 0, 0},
        {"", "16", TransferSizeProblem::Width, 0, 0},
        {"ancho", "16", TransferSizeProblem::Width, 0, 0},
        {"16", "1e1", TransferSizeProblem::Height, 0, 0},
        {"x", "y", TransferSizeProblem::Width, 0, 0}, // the width is told first
        {"99999999999999999999", "16", TransferSizeProblem::Width, 0, 0},
    };
    for (const Case& c : cases) {
        const TransferSizeRead read = readTransferSize(c.width, c.height);
        EXPECT_EQ(read.problem, c.problem) << c.width << " x " << c.height;
        if (c.problem == TransferSizeProblem::None) {
            // Stops the test here if there is no size, since the next lines dereference it.
            ASSERT_TRUE(read.size) << c.width << " x " << c.height;
            EXPECT_EQ(read.size->width(), c.w);
            EXPECT_EQ(read.size->height(), c.h);
        } else {
            EXPECT_FALSE(read.size) << c.width << " x " << c.height;
        }
    }
    // The same limits hold when the size is built from numbers instead of text, with 70 x 40
    // itself allowed.
    EXPECT_FALSE(TransferSize::of(71, 1));
    EXPECT_FALSE(TransferSize::of(1, 41));
    EXPECT_FALSE(TransferSize::of(0, 1));
    EXPECT_TRUE(TransferSize::of(70, 40));
}

} // namespace
} // namespace tarvo
