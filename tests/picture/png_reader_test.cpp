// tarvo-convert's own PNG reader against Qt's, which the windows use: every colour type,
// bit depth and interlacing must give the same pixels, or a picture would convert one
// way on the command line and another in the import window.

#include "core/import/automatic_palette.h"
#include "core/import/picture_conversion.h"
#include "picture/picture_reader.h"
#include "picture_bytes.h"
#include "png/png_reader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace tarvo {
namespace {

using testing::pngHeader;

struct PngKind
{
    const char* what;
    int colourType;
    int depth;
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk
    double gamma = 0;          // a gAMA chunk when not 0
};

void appendBytes(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), size);
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// A width x height PNG of the kind, its samples from a fixed sequence; with palette, the
// entries come from it too. libpng's own writer, so that every kind can be made.
std::string pngOf(const PngKind& kind, int width, int height,
                  const std::vector<png_color>& palette = {}, const std::vector<int>& indices = {})
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const int levels = 1 << kind.depth;
    std::vector<png_color> entries = palette;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE && entries.empty())
        for (int i = 0; i < levels; ++i)
            entries.push_back({png_byte(next()), png_byte(next()), png_byte(next())});
    if (!entries.empty())
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
    if (kind.transparency) {
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            std::vector<png_byte> alpha;
            for (int i = 0; i < int(entries.size()); ++i)
                alpha.push_back(png_byte(i % 3 == 0 ? 0 : i % 3 == 1 ? 100 : 255));
            png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
        } else {
            png_color_16 key{};
            key.gray = png_uint_16(1 % levels);
            key.red = 1;
            key.green = 2;
            key.blue = 3;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    if (kind.gamma != 0)
        png_set_gAMA(png, info, kind.gamma);
    png_write_info(png, info);

    // Rows packed as the file holds them: samples of depth bits, big-endian for 16.
    const int samples = width * channelsOf(kind.colourType);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte>& row = rows[std::size_t(y)];
        row.assign(std::size_t((samples * kind.depth + 7) / 8), 0);
        for (int s = 0; s < samples; ++s) {
            unsigned v = next();
            if (!indices.empty())
                v = unsigned(indices[std::size_t(y * width + s)]);
            // A few samples on the tRNS key, so that it really takes effect.
            if (kind.transparency && kind.colourType != PNG_COLOR_TYPE_PALETTE && s % 5 == 0)
                v = kind.colourType == PNG_COLOR_TYPE_GRAY ? 1u : unsigned(1 + s % 3);
            if (kind.depth == 16) {
                row[std::size_t(2 * s)] = png_byte(v >> 8);
                row[std::size_t(2 * s + 1)] = png_byte(v);
            } else if (kind.depth == 8) {
                row[std::size_t(s)] = png_byte(v);
            } else {
                v %= unsigned(levels);
                const int bit = s * kind.depth;
                row[std::size_t(bit / 8)] |= png_byte(v << (8 - kind.depth - bit % 8));
            }
        }
    }
    if (kind.transparency && kind.colourType == PNG_COLOR_TYPE_RGB && kind.depth == 8)
        for (int y = 0; y < height; ++y) // whole pixels on the key 1, 2, 3
            for (int x = 0; x < width; x += 4)
                for (int k = 0; k < 3; ++k)
                    rows[std::size_t(y)][std::size_t(3 * x + k)] = png_byte(k + 1);
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string bigEndian(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += char((v >> (24 - 8 * i)) & 0xFF);
    return out;
}

// A chunk with its length and CRC.
std::string chunk(const std::string& type, const std::string& body)
{
    const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4),
                            reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(std::uint32_t(body.size())) + type + body + bigEndian(std::uint32_t(crc));
}

// data deflated in a zlib stream with a window of 2^windowBits bytes.
std::string zlibStream(const std::string& data, int windowBits = 15)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(ReadPng, EveryKindGivesThePixelsQtGives)
{
    const PngKind kinds[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"grey 8, tRNS", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 2, tRNS", PNG_COLOR_TYPE_GRAY, 2, false, true},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"RGB 8", PNG_COLOR_TYPE_RGB, 8},
        {"RGB 16", PNG_COLOR_TYPE_RGB, 16},
        {"RGB 8, tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGBA 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 4, tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"RGB 8, interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"palette 4, interlaced", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"RGBA 16, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
        // The colours as stored, whatever gamma the file names.
        {"RGB 8, gAMA 1/2.2", PNG_COLOR_TYPE_RGB, 8, false, false, 1 / 2.2},
        {"RGB 8, gAMA 1.0", PNG_COLOR_TYPE_RGB, 8, false, false, 1.0},
    };
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Odd sides, so that packed rows end inside a byte and Adam7 passes are uneven.
        const std::string bytes = pngOf(kind, 13, 7);
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(isPng(bytes));
        const PictureRead ours = readPngBytes(bytes);
        const PictureRead qts = readPictureBytes(bytes);
        ASSERT_TRUE(ours.ok()) << ours.error;
        ASSERT_TRUE(qts.ok()) << qts.error;
        // The commonest kinds go the quick way, and give what libpng gives.
        const bool plain = kind.depth == 8 && !kind.interlaced && !kind.transparency &&
                           (kind.colourType == PNG_COLOR_TYPE_RGB ||
                            kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA);
        const std::optional<Picture> quick = readPlainPng(bytes);
        EXPECT_EQ(quick.has_value(), plain);
        if (quick)
            EXPECT_EQ(quick->pixels, readPngBytesThroughLibpng(bytes).value.value().pixels);
        EXPECT_EQ(ours.value.value().width, 13);
        EXPECT_EQ(ours.value.value().height, 7);
        ASSERT_EQ(ours.value.value().pixels.size(), qts.value.value().pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < ours.value.value().pixels.size(); ++i)
            if (ours.value.value().pixels[i] != qts.value.value().pixels[i] && differing++ < 3)
                ADD_FAILURE() << "pixel " << i << ": " << std::hex << ours.value.value().pixels[i]
                              << " against Qt's " << qts.value.value().pixels[i];
        EXPECT_EQ(differing, 0);
        // The sequence must not be one colour: that would compare nothing.
        EXPECT_NE(std::count(ours.value.value().pixels.begin(), ours.value.value().pixels.end(),
                             ours.value.value().pixels[0]),
                  13 * 7);
    }
}

TEST(ReadPng, DamagedOrOversizedFilesAreRefused)
{
    const std::string good = pngOf({"RGB 8", PNG_COLOR_TYPE_RGB, 8}, 40, 30);
    std::string badCrc = good;
    // The first IDAT's first data byte: its CRC no longer matches.
    const std::size_t idat = badCrc.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    badCrc[idat + 4] = char(badCrc[idat + 4] ^ 0x55);
    struct Case
    {
        const char* what;
        std::string bytes;
        PictureFailure failure;
        const char* error;
    };
    const Case cases[] = {
        {"not a PNG", "GIF89a and more", PictureFailure::NotAPicture,
         "is not a picture (not a PNG file)"},
        {"the signature alone", good.substr(0, 8), PictureFailure::NotAPicture,
         "is not a picture (the file ends before its picture does)"},
        {"cut in its pixels", good.substr(0, good.size() / 2), PictureFailure::NotAPicture,
         "is not a picture (the file ends before its picture does)"},
        {"pixels damaged", badCrc, PictureFailure::NotAPicture, nullptr},
        {"8193 x 1", pngHeader(8193, 1), PictureFailure::TooLarge,
         "is too large: 8193 x 1 pixels, the limit is 8192 x 8192"},
        {"100000 x 100000", pngHeader(100000, 100000), PictureFailure::TooLarge,
         "is too large: 100000 x 100000 pixels, the limit is 8192 x 8192"},
        {"8192 x 1 with one pixel of data", pngHeader(8192, 1), PictureFailure::NotAPicture,
         nullptr},
        // Refused from the lengths of its chunks, before its pixels are allocated.
        {"8192 x 8192 with one pixel of data", pngHeader(8192, 8192), PictureFailure::NotAPicture,
         "is not a picture (its data is too short for 8192 x 8192 pixels)"},
    };
    for (const Case& c : cases) {
        const PictureRead read = readPngBytes(c.bytes);
        EXPECT_EQ(read.failure, c.failure) << c.what << ": " << read.error;
        EXPECT_FALSE(read.value) << c.what;
        if (c.error)
            EXPECT_EQ(read.error, c.error) << c.what;
        else
            EXPECT_EQ(read.error.rfind("is not a picture (", 0), 0u)
                << c.what << ": " << read.error;
    }
}

// Files made chunk by chunk around the quick way's edges: whichever way each is read,
// it gives what libpng gives, the same pixels or the same refusal.
TEST(ReadPng, TheQuickWayGivesWhatLibpngGives)
{
    constexpr int kWidth = 29, kHeight = 9; // RGBA rows of 1053 bytes
    std::uint32_t seed = 77;
    // Rows of any bytes are filtered rows: each row names a filter in turn, 0 to 4.
    // Bytes of a few small steps make the Paeth predictor's ties, which decide its pick.
    auto rows = [&seed](int channels, int height, int badFilterRow = -1, unsigned steps = 256) {
        std::string raw;
        for (int y = 0; y < height; ++y) {
            raw += char(y == badFilterRow ? 5 : y % 5);
            for (int i = 0; i < kWidth * channels; ++i) {
                seed = seed * 1103515245u + 12345u;
                raw += char((seed >> 16) % steps);
            }
        }
        return raw;
    };
    auto header = [](int colourType, int depth = 8) {
        return std::string("\x89PNG\r\n\x1a\n", 8) +
               chunk("IHDR", bigEndian(kWidth) + bigEndian(kHeight) + char(depth) +
                                 char(colourType) + std::string(3, '\0'));
    };
    const std::string end = chunk("IEND", "");
    const std::string rgb = zlibStream(rows(3, kHeight));
    const std::string rgba = zlibStream(rows(4, kHeight));
    std::string wrongCheck = rgba;
    wrongCheck.back() = char(wrongCheck.back() ^ 1);
    std::string inSevens;
    for (std::size_t at = 0; at < rgba.size(); at += 7)
        inSevens += chunk("IDAT", rgba.substr(at, 7));
    const std::string text = chunk("tEXt", std::string("Comment\0made here", 17));
    std::string badText = text;
    badText.back() = char(badText.back() ^ 1);
    const std::size_t half = rgba.size() / 2;

    struct Case
    {
        const char* what;
        std::string bytes;
        bool quick; // read the quick way
        bool read;  // read at all
    };
    const Case cases[] = {
        {"RGB, each filter", header(2) + text + chunk("IDAT", rgb) + end, true, true},
        {"RGBA, each filter", header(6) + chunk("IDAT", rgba) + text + end, true, true},
        {"RGBA in IDATs of 7 bytes", header(6) + inSevens + end, true, true},
        {"RGB of small steps, each filter",
         header(2) + chunk("IDAT", zlibStream(rows(3, kHeight, -1, 3))) + end, true, true},
        {"a 2 KiB window, holding all the rows",
         header(6) + chunk("IDAT", zlibStream(rows(4, kHeight), 11)) + end, true, true},
        {"a 512-byte window", header(6) + chunk("IDAT", zlibStream(rows(4, kHeight), 9)) + end,
         false, true},
        {"a row more than it holds", header(6) + chunk("IDAT", zlibStream(rows(4, kHeight + 1))) + end,
         false, true},
        {"a text chunk with a bad CRC", header(6) + badText + chunk("IDAT", rgba) + end, false,
         true},
        {"a filter of 5", header(6) + chunk("IDAT", zlibStream(rows(4, kHeight, 4))) + end, false,
         false},
        {"its data check wrong", header(6) + chunk("IDAT", wrongCheck) + end, false, false},
        {"a row short", header(6) + chunk("IDAT", zlibStream(rows(4, kHeight - 1))) + end, false,
         false},
        {"a text chunk between its IDATs",
         header(6) + chunk("IDAT", rgba.substr(0, half)) + text + chunk("IDAT", rgba.substr(half)) +
             end,
         false, false},
        {"no IEND", header(6) + chunk("IDAT", rgba), false, false},
        {"an unknown critical chunk", header(6) + chunk("XYZW", "x") + chunk("IDAT", rgba) + end,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureRead read = readPngBytes(c.bytes);
        const PictureRead libpngs = readPngBytesThroughLibpng(c.bytes);
        EXPECT_EQ(readPlainPng(c.bytes).has_value(), c.quick);
        EXPECT_EQ(read.ok(), c.read) << read.error;
        EXPECT_EQ(read.failure, libpngs.failure);
        EXPECT_EQ(read.error, libpngs.error);
        ASSERT_EQ(read.ok(), libpngs.ok());
        if (read.ok())
            EXPECT_EQ(read.value->pixels, libpngs.value->pixels);
        if (c.read)
            EXPECT_EQ(read.value.value().pixels.size(), std::size_t(kWidth) * kHeight);
        else
            EXPECT_EQ(read.error.rfind("is not a picture (", 0), 0u) << read.error;
    }
}

// The file's data must be able to give its rows, but no more is asked: the flattest
// picture, deflated as far as zlib goes, is read.
TEST(ReadPng, AFlatPictureDeflatedToTheLimitIsRead)
{
    constexpr int kSide = 2048;
    const std::string header = pngHeader(kSide, kSide);
    // The header's picture is RGB 8 bits; its rows become one filter byte and zeros.
    const std::string raw(std::size_t(kSide) * (1 + 3 * kSide), '\0');
    std::string data(compressBound(uLong(raw.size())), '\0');
    uLongf size = uLongf(data.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(data.data()), &size,
                        reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9),
              Z_OK);
    data.resize(size);
    // The signature and IHDR (8 + 25 bytes), then the flat data.
    const std::string png = header.substr(0, 33) + chunk("IDAT", data) + chunk("IEND", "");
    ASSERT_LT(png.size() * 1000, raw.size());
    const PictureRead read = readPngBytes(png);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value.value().width, kSide);
    EXPECT_EQ(read.value.value().pixels[std::size_t(kSide) * kSide - 1], 0xFF000000u);
}

// A 4-bit indexed PNG of 16 CPC colours, as paint programs save a CPC screen: both
// readers give its colours, and automatic inks take exactly those 16, each pixel the pen
// of its own colour.
TEST(ReadPng, AnIndexedPictureOfSixteenCpcColoursKeepsThem)
{
    constexpr int kInks[16] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 13, 15, 17, 20, 23, 24, 26};
    std::vector<png_color> palette;
    // Stored in another order than the inks', so that the pens must be worked out.
    for (int i = 15; i >= 0; --i) {
        const Colour c = kFirmwareColours[std::size_t(kInks[i])];
        palette.push_back({png_byte(red(c)), png_byte(green(c)), png_byte(blue(c))});
    }
    const int width = 32, height = 8;
    std::vector<int> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices.push_back((x / 2 + y * 3) % 16);
    const std::string bytes =
        pngOf({"palette 4", PNG_COLOR_TYPE_PALETTE, 4}, width, height, palette, indices);

    for (const PictureRead& read : {readPngBytes(bytes), readPictureBytes(bytes)}) {
        ASSERT_TRUE(read.ok()) << read.error;
        const std::vector<int> inks = automaticInks(read.value.value(), 16, {});
        EXPECT_EQ(inks, std::vector<int>(std::begin(kInks), std::end(kInks)));
        const std::vector<int> pens = convertToPens(read.value.value(), inks, {});
        for (std::size_t i = 0; i < pens.size(); ++i) {
            ASSERT_GE(pens[i], 0) << i;
            EXPECT_EQ(inks[std::size_t(pens[i])], kInks[15 - indices[i]]) << "pixel " << i;
        }
    }
}

} // namespace
} // namespace tarvo
