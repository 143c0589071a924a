// The indexed PNG writer: the bit depth each palette size takes, rows packed so that every
// pixel reads back with its colour, the see-through entry, refusals, and a failed save
// that keeps the old file.

#include "../core/files/temp_folder.h"
#include "core/files/field_reader.h"
#include "png/png_reader.h"
#include "png/png_writer.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarvo {
namespace {

using testing::TempFolder;

// An indexed picture whose pixels walk through the palette, so neighbours differ.
IndexedPicture pictureOf(int width, int height, int colours, std::optional<int> transparent = {})
{
    IndexedPicture p;
    p.width = width;
    p.height = height;
    // The low byte of an entry is its own index, so even 256 entries stay distinct and a misread
    // index shows as a wrong colour. Entry 1 is 0x0025FE01: 37 is 0x25, 255 - 1 is 0xFE, then 1.
    // The top byte stays zero, free for the alpha the tests put there.
    for (int i = 0; i < colours; ++i)
        p.palette.push_back(Colour(0x00010000 * ((i * 37) % 256) + 0x0100 * (255 - i) + i));
    p.transparent = transparent;
    // Pixels go in row by row, so (x, y) is entry y * width + x. With 5 colours the first row runs
    // 0, 2, 4, 1, 3 and the second starts at 3. As soon as there is a pixel, colours must not be
    // 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back(std::uint8_t((x * 7 + y * 3) % colours));
    return p;
}

// The chunk types of a PNG file, in order.
std::vector<std::string> chunksOf(const std::string& png)
{
    std::vector<std::string> names;
    // Eight signature bytes come first. A chunk is then a big-endian length, four letters of type,
    // the data and a four-byte checksum; the condition makes sure that length and type can both be
    // read.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // Plain char may be signed: without the step through uint8_t a byte of 0xFF would widen to
        // 0xFFFFFFFF and spoil the length.
        const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(png[i])); };
        const std::uint32_t length =
            (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
        names.push_back(png.substr(at + 4, 4));
        // The length counts the data alone; the other 12 bytes are length, type and checksum. IHDR
        // holds 13 bytes and starts at 8, so the next chunk starts at 33.
        at += 12 + length;
    }
    return names;
}

TEST(PngWriter, EachPaletteSizeTakesTheSmallestDepthAndEveryPixelReadsBack)
{
    // The counts stand on both sides of each change of depth: 2 colours still fit in 1 bit and 3
    // need 2; 16 fit in 4 bits and 17 need 8.
    const struct
    {
        int colours;
        int depth;
    } sizes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
    for (const auto& s : sizes)
        // Widths that end a row inside a byte at every depth.
        for (const int width : {1, 3, 7, 9, 17}) {
            for (const bool seeThrough : {false, true}) {
                const IndexedPicture picture = pictureOf(
                    width, 3, s.colours, seeThrough ? std::optional<int>(0) : std::nullopt);
                const auto bytes = pngFileBytes(picture);
                ASSERT_TRUE(bytes.ok()) << bytes.error;
                const std::string& png = *bytes.value;
                const std::string what = std::to_string(s.colours) + " colours, width " +
                                         std::to_string(width) +
                                         (seeThrough ? ", see-through" : "");
                // Byte 24 comes after 8 bytes of signature, 8 of chunk header and 4 each of width
                // and height; the colour type follows it.
                EXPECT_EQ(int(std::uint8_t(png[24])), s.depth) << what;
                EXPECT_EQ(int(std::uint8_t(png[25])), 3) << what; // indexed colour
                const std::vector<std::string> chunks = chunksOf(png);
                // Comparing the whole list checks several things at once: tRNS between PLTE and
                // IDAT, a single IDAT, and no tRNS in an opaque picture.
                const std::vector<std::string> expected =
                    seeThrough ? std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}
                               : std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"};
                EXPECT_EQ(chunks, expected) << what;

                const PictureRead read = readPngBytes(png);
                ASSERT_TRUE(read.ok()) << read.error;
                ASSERT_EQ(read.value.value().width, width);
                ASSERT_EQ(read.value.value().height, 3);
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x) {
                        const int i = picture.pixels[std::size_t(y * width + x)];
                        const std::uint32_t alpha = seeThrough && i == 0 ? 0 : 0xFF;
                        ASSERT_EQ(read.value.value().rgba(x, y),
                                  (alpha << 24) | picture.palette[std::size_t(i)])
                            << what << " at " << x << ", " << y;
                    }
            }
        }
}

TEST(PngWriter, TheSeeThroughEntryMayStandAnywhereInThePalette)
{
    // Entries 0 to 2 stand before the see-through one and must stay opaque. Pixel (4, 0) is 28 % 5
    // = 3 and (0, 1) is 3, so both must read back with alpha 0.
    const IndexedPicture picture = pictureOf(9, 2, 5, 3);
    const auto bytes = pngFileBytes(picture);
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    const PictureRead read = readPngBytes(*bytes.value);
    ASSERT_TRUE(read.ok());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(read.value.value().alpha(x, y),
                      picture.pixels[std::size_t(y * 9 + x)] == 3 ? 0 : 255);
}

TEST(PngWriter, RefusesAPictureThatDoesNotHoldTogether)
{
    // Each error is a fragment looked for in the message. The 8193 pixels match their width, so
    // only the size is at fault there. An empty palette also leaves pixel 0 without a colour, yet
    // the message must speak of the palette's size.
    const struct
    {
        const char* what;
        IndexedPicture picture;
        const char* error;
    } cases[] = {
        {"no pixel", pictureOf(0, 0, 2), "no pixels"},
        {"too wide", IndexedPicture{8193, 1, {0}, {}, std::vector<std::uint8_t>(8193, 0)},
         "more than 8192 x 8192"},
        {"no colour", IndexedPicture{1, 1, {}, {}, {0}}, "1 to 256"},
        {"an index beyond the palette", IndexedPicture{2, 1, {0, 1}, {}, {0, 2}}, "no colour"},
        {"pixels short of the size", IndexedPicture{2, 2, {0, 1}, {}, {0, 1, 0}}, "do not match"},
        {"a see-through entry beyond the palette", IndexedPicture{1, 1, {0}, 1, {0}},
         "see-through"},
    };
    for (const auto& c : cases) {
        const auto bytes = pngFileBytes(c.picture);
        ASSERT_FALSE(bytes.ok()) << c.what;
        EXPECT_NE(bytes.error.find(c.error), std::string::npos) << c.what << ": " << bytes.error;
    }
}

// The writer refuses exactly what the reader would: the widest and tallest picture it
// writes reads back, one pixel more is refused before encoding.
TEST(PngWriter, TheLargestPictureWrittenReadsBack)
{
    for (const auto& [width, height] : {std::pair{kMaxPictureSide, 1}, {1, kMaxPictureSide}}) {
        const auto bytes = pngFileBytes(pictureOf(width, height, 3));
        ASSERT_TRUE(bytes.ok()) << width << " x " << height << ": " << bytes.error;
        const PictureRead read = readPngBytes(*bytes.value);
        ASSERT_TRUE(read.ok()) << width << " x " << height << ": " << read.error;
        EXPECT_EQ(read.value.value().width, width);
        EXPECT_EQ(read.value.value().height, height);
        // Adding the comparison's 0 or 1 lengthens just the long side: kMaxPictureSide x 1 becomes
        // one pixel wider and stays 1 high.
        EXPECT_FALSE(pngFileBytes(pictureOf(width + (width > 1), height + (height > 1), 3)).ok())
            << width << " x " << height << " and one more";
    }
}

TEST(PngWriter, SavesThroughTheAtomicWriterAndARefusedPictureKeepsTheOldFile)
{
    const TempFolder dir;
    const std::string path = dir.file("sprite.png");
    const IndexedPicture picture = pictureOf(5, 4, 3, 0);
    ASSERT_TRUE(writePngFile(path, picture).ok());
    const auto written = readFileBytes(path, 1 << 20);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, *pngFileBytes(picture).value);

    const Result<void> refused = writePngFile(path, IndexedPicture{2, 1, {0}, {}, {0, 5}});
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find(path), std::string::npos) << refused.error;
    EXPECT_EQ(readFileBytes(path, 1 << 20), written);
    // With sprite.png alone in the folder, the refused save has left no partial or temporary file
    // beside it.
    EXPECT_EQ(testing::filesIn(dir.path()), std::vector<std::string>{"sprite.png"});

    const Result<void> nowhere = writePngFile(dir.file("missing/sprite.png"), picture);
    EXPECT_FALSE(nowhere.ok());
}

} // namespace
} // namespace tarvo
