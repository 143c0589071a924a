/*
 * Checks how pictures are turned into the program's own pixels: sample files are made in memory or
 * in a temporary folder, read, and compared with known colours, sizes and refusals. A read hands
 * back one result that holds either a value or a failure kind with its wording, so the tests check
 * ok() or the failure before they look at pixels. Reads from bytes and from paths end in a
 * Picture, with red in the low byte and alpha kept apart, while readImageFile and acceptImage are
 * asked for a QImage. Both kinds of result are held to the same limit of 8192 pixels a side.
 */
#include "picture/picture_reader.h"
#include "picture_bytes.h"

#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarvo {
namespace {

using testing::encoded;
using testing::gifBytes;
using testing::mngCutShort;
using testing::pngHeader;
using testing::tgaBytes;
using testing::tiffWithoutStrips;

// A 3 x 2 picture of six different colours.
QImage sixColours(QImage::Format format = QImage::Format_RGB32)
{
    // The constructor leaves the pixels unset; the loop below writes all six, so nothing undefined
    // reaches an encoder.
    QImage image(3, 2, format);
    // Qt's order is 0xAARRGGBB. The fourth colour differs in every channel, so swapped channels
    // show: 0xFF123456 must come back as 0x00563412.
    const QRgb colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                             0xFF123456, 0xFFFFFFFF, 0xFF000000};
    // Row by row, three to a row: i = 4 lands on x = 1, y = 1.
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}

// The same six colours as the searches see them, 0x00BBGGRR.
const Colour kSixColours[6] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00563412, 0x00FFFFFF, 0};

// Returns void because the ASSERT macros leave by a plain return. A failure here ends this helper
// only; the calling test goes on.
void expectSixColours(const PictureRead& read, const char* what)
{
    ASSERT_TRUE(read.ok()) << what << ": " << read.error;
    ASSERT_EQ(read.value.value().width, 3) << what;
    ASSERT_EQ(read.value.value().height, 2) << what;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(read.value.value().colour(i % 3, i / 3), kSixColours[i])
            << what << ", pixel " << i;
        EXPECT_EQ(read.value.value().alpha(i % 3, i / 3), 255) << what << ", pixel " << i;
    }
    // The last pixel is black and gives 0, while x = 3, one past the last column of a picture 3
    // wide, must give kOutside.
    const PixelSource source = pixelSource(read.value.value());
    EXPECT_EQ(source.at(2, 1), 0) << what;
    EXPECT_EQ(source.at(3, 0), kOutside) << what;
}

TEST(PictureFormats, TheInstalledReadersKnowBmpPngGifAndJpeg)
{
    // QStringList compares with case by default, so the names must be listed in lower case.
    const QStringList formats = pictureFormats();
    for (const char* f : {"bmp", "png", "gif", "jpeg", "jpg"})
        EXPECT_TRUE(formats.contains(QString::fromLatin1(f))) << f;
}

TEST(ReadPicture, LosslessFormatsGiveEveryColourExactly)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The hand-made GIF has room for four colours only, so its last three pixels all use index 3,
    // 0x123456.
    const Case cases[] = {
        {"PNG", encoded(sixColours(), "PNG")},
        {"BMP", encoded(sixColours(), "BMP")},
        {"BMP of 24 bits", encoded(sixColours(QImage::Format_RGB888), "BMP")},
        {"GIF", gifBytes(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456}, {0, 1, 2, 3, 3, 3})},
    };
    for (const Case& c : cases) {
        // encoded() gives an empty string when Qt cannot write the format; stopping here keeps
        // that apart from a failed read.
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        // Made a std::string so that the text is compared and not the pointers. The GIF needs its
        // own expected colours, since pixels 4 and 5 repeat pixel 3 instead of being white and
        // black.
        if (std::string(c.what) == "GIF") {
            const PictureRead read = readPictureBytes(c.bytes);
            ASSERT_TRUE(read.ok()) << read.error;
            ASSERT_EQ(read.value.value().width, 3);
            const Colour expected[6] = {0x000000FF, 0x0000FF00, 0x00FF0000,
                                        0x00563412, 0x00563412, 0x00563412};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(read.value.value().colour(i % 3, i / 3), expected[i])
                    << "GIF pixel " << i;
            continue;
        }
        expectSixColours(readPictureBytes(c.bytes), c.what);
    }
}

TEST(ReadPicture, JpegIsReadWithinItsLoss)
{
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(QColor(0xF4, 0x84, 0x00)); // orange
    const std::string bytes = encoded(flat, "JPEG", 95);
    ASSERT_FALSE(bytes.empty());
    const PictureRead read = readPictureBytes(bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.value.value().width, 16);
    ASSERT_EQ(read.value.value().height, 16);
    const Colour c = read.value.value().colour(8, 8);
    // JPEG does not keep exact values, so each channel may be off by 4: red passes from 0xF0 to
    // 0xF8.
    EXPECT_NEAR(red(c), 0xF4, 4);
    EXPECT_NEAR(green(c), 0x84, 4);
    EXPECT_NEAR(blue(c), 0x00, 4);
}

TEST(ReadPicture, KeepsAlphaBesideTheStraightColour)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x20, 0x40, 0x80, 0x80));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const PictureRead read = readPictureBytes(encoded(image, "PNG"));
    ASSERT_TRUE(read.ok()) << read.error;
    // From the top byte down: alpha 80, blue 80, green 40, red 20. Colours still multiplied by
    // their alpha would be about half of that, with red near 10.
    EXPECT_EQ(read.value.value().rgba(0, 0), 0x80804020u);
    // Only the alpha of the fully transparent pixel is checked; its colour is left open.
    EXPECT_EQ(read.value.value().alpha(1, 0), 0);
    // The way back to a QImage must restore both the channel order and the alpha.
    EXPECT_EQ(imageFromPicture(read.value.value()).pixel(0, 0), qRgba(0x20, 0x40, 0x80, 0x80));
}

TEST(ReadPicture, FilesAreReadByTheirBytesNotTheirNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dibujo.bmp"); // a PNG inside
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string png = encoded(sixColours(), "PNG");
    file.write(png.data(), qint64(png.size()));
    // Closing flushes Qt's buffer; without it the reads below could find the file still empty or
    // cut short.
    file.close();
    expectSixColours(readPictureFile(path.toStdString()), "PNG named .bmp");
    const ImageRead image = readImageFile(path.toStdString());
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.value.value().size(), QSize(3, 2));
}

// A BMP header of 32 bits a pixel saying width x height, followed by no pixels.
std::string bmpHeader(std::int32_t width, std::int32_t height)
{
    std::string bmp = encoded(QImage(1, 1, QImage::Format_RGB32), "BMP");
    // BMP numbers are little-endian, unlike PNG's: 9000 is 0x2328 and is stored as 28 23 00 00.
    auto put = [&bmp](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + std::size_t(i)] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    };
    // The width follows the 14-byte file header and the 4-byte size of the info header, hence
    // offset 18, with the height right after it.
    put(18, width);
    put(22, height);
    // 54 is the 14-byte file header plus the 40-byte info header, so the one real pixel is
    // dropped.
    return bmp.substr(0, 54);
}

TEST(ReadPicture, TooLargeIsRefusedFromTheHeaderBeforeDecoding)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        PictureFailure failure;
    };
    // None of these has the pixel data its header promises, and the largest would need
    // far more memory than a decoder may take: decoded, they would fail as no picture.
    const Case cases[] = {
        {"PNG 8193 x 1", pngHeader(8193, 1), PictureFailure::TooLarge},
        {"PNG 1 x 8193", pngHeader(1, 8193), PictureFailure::TooLarge},
        {"PNG 100000 x 100000", pngHeader(100000, 100000), PictureFailure::TooLarge},
        {"PNG 8192 x 1: within the limit, damaged", pngHeader(8192, 1),
         PictureFailure::NotAPicture},
        {"BMP 9000 x 9000", bmpHeader(9000, 9000), PictureFailure::TooLarge},
        {"BMP 20000 x 1", bmpHeader(20000, 1), PictureFailure::TooLarge},
        {"GIF 8193 x 2", gifBytes(8193, 2, {0xFFFFFF}, {0, 0}), PictureFailure::TooLarge},
    };
    // The 8192 x 1 PNG marks the edge: its size is allowed, so it must get as far as decoding and
    // fail there as NotAPicture, while one pixel more is TooLarge.
    for (const Case& c : cases) {
        const PictureRead read = readPictureBytes(c.bytes);
        EXPECT_EQ(read.failure, c.failure) << c.what << ": " << read.error;
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_FALSE(read.value) << c.what;
    }
    EXPECT_EQ(readPictureBytes(pngHeader(8193, 1)).error,
              "is too large: 8193 x 1 pixels, the limit is 8192 x 8192");
}

TEST(ReadPicture, TheLargestSidesAreAccepted)
{
    for (const QSize size : {QSize(8192, 1), QSize(1, 8192)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const PictureRead read = readPictureBytes(encoded(image, "PNG"));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.value.value().width, size.width());
        // Both shapes hold 8192 x 1 pixels, so one count serves for the two.
        EXPECT_EQ(read.value.value().pixels.size(), std::size_t(8192));
    }
}

TEST(ReadPicture, DecodersMayTakeAPictureOfTheLargestSize)
{
    // Qt's own default would refuse 8192 x 8192 (256 MiB) as too much memory.
    readPictureBytes(encoded(sixColours(), "PNG"));
    // The limit is one static setting for the whole process, counted in MiB, so it is looked at
    // after a read. 8192 x 8192 pixels of 4 bytes come to exactly 256. A limit of 0, which to Qt
    // means none at all, would fail this check.
    EXPECT_GE(QImageReader::allocationLimit(), 256);
    EXPECT_LE(QImageReader::allocationLimit(), 512);
}

TEST(ReadPicture, WhatIsNoPictureIsRefusedAndSaysWhy)
{
    const std::string png = encoded(sixColours(), "PNG");
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Strings with zero bytes inside are given their length, or they would end at the first zero.
    // The PNG cut at 20 bytes stops just after its width: 8 of signature, 4 of length, 4 of type
    // and 4 of width.
    const Case cases[] = {
        {"nothing", ""},
        {"text", "DEFB 1,2,3\r\n"},
        {"random bytes", std::string("\x89\x13\xfe\x00\x42\x42\x01\x7f\x80\x00\x00\xff", 12)},
        {"a PNG signature alone", png.substr(0, 8)},
        {"a PNG cut in its header", png.substr(0, 20)},
        {"a GIF of no frames", std::string("GIF89a\x03\x00\x02\x00\x00\x00\x00;", 14)},
    };
    for (const Case& c : cases) {
        const PictureRead read = readPictureBytes(c.bytes);
        EXPECT_EQ(read.failure, PictureFailure::NotAPicture) << c.what << ": " << read.error;
        // rfind from position 0 can match only at the start, so this asks for a prefix and leaves
        // the detail after it free.
        EXPECT_EQ(read.error.rfind("is not a picture", 0), 0u) << c.what << ": " << read.error;
        EXPECT_FALSE(read.value) << c.what;
    }
}

// Qt's TGA reader, shipped with its other extra readers: a TGA of either kind is read,
// though Qt's content check would take a true-colour one for a cursor and its reader
// wants the footer the older kind lacks.
TEST(ReadPicture, TgaIsReadWithOrWithoutItsFooter)
{
    EXPECT_TRUE(pictureFormats().contains(QStringLiteral("tga")));
    expectSixColours(readPictureBytes(tgaBytes(sixColours(), true)), "TGA 2.0");
    // Without its footer the file is 36 bytes: 18 of header and 6 pixels of 3 bytes.
    expectSixColours(readPictureBytes(tgaBytes(sixColours(), false)), "TGA without its footer");
}

// The readers' own words (libtiff's, libmng's, Qt's) go into the reason, never straight
// to standard error ahead of the program's one line.
TEST(ReadPicture, TheReadersOwnMessagesGoIntoTheReasonAlone)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason; // in the error, or nothing to look for
    };
    const Case cases[] = {
        {"a TIFF of no strips", tiffWithoutStrips(),
         "TIFFReadDirectory: Cannot handle zero number of strips"},
        {"an MNG cut short", mngCutShort(), "MNG error"},
        {"random bytes", std::string("\x89\x13\xfe\x00\x42\x42\x01\x7f\x80\x00\x00\xff", 12),
         nullptr},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const PictureRead read = readPictureBytes(c.bytes);
        // The capture works on the stderr descriptor itself, so what C libraries print is caught
        // too. It has to end before the checks below, whose own output should not land in it.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "") << c.what;
        EXPECT_EQ(read.failure, PictureFailure::NotAPicture) << c.what;
        if (c.reason)
            EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(ReadPicture, PathsThatAreNoPictureFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.filePath("no.png").toStdString();
    const std::string folder = dir.path().toStdString();
    const std::string fifo = dir.filePath("pipe.png").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = dir.filePath("notes.png").toStdString();
    {
        // The inner block destroys the QFile, which closes it and puts the text on disk before any
        // case reads it.
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    struct Case
    {
        std::string path;
        PictureFailure failure;
        const char* error;
    };
    const Case cases[] = {
        {missing, PictureFailure::Missing, "cannot be read: it does not exist"},
        {folder, PictureFailure::NotAFile, "is a folder, not a file"},
        // Never opened: opening a pipe to read waits for a writer.
        {fifo, PictureFailure::NotAFile, "is not a regular file (a pipe, a device or a socket)"},
        {text, PictureFailure::NotAPicture, nullptr},
    };
    for (const Case& c : cases) {
        const ImageRead read = readImageFile(c.path);
        EXPECT_EQ(read.failure, c.failure) << c.path;
        EXPECT_FALSE(read.value) << c.path;
        // The text file has no fixed wording to compare, so only its failure kind is checked.
        if (c.error) {
            EXPECT_EQ(read.error, c.error) << c.path;
        }
        // Both ways of reading a path must sort it into the same failure.
        EXPECT_EQ(readPictureFile(c.path).failure, c.failure) << c.path;
    }
}

TEST(AcceptImage, HoldsPastedPicturesToTheSameLimits)
{
    EXPECT_EQ(acceptImage(QImage()).failure, PictureFailure::NotAPicture);
    // At one bit a pixel this image takes only about 1 KiB, so it is the length of the side that
    // is refused, not the memory. The pixels are never set, as only the size matters here.
    EXPECT_EQ(acceptImage(QImage(8193, 1, QImage::Format_Mono)).failure, PictureFailure::TooLarge);
    EXPECT_TRUE(acceptImage(QImage(8192, 1, QImage::Format_Mono)).ok());
}

TEST(PictureFromImage, ColoursComeOutAs0x00BBGGRRWhateverTheFormat)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_RGB888, QImage::Format_RGB16}) {
        QImage image(1, 1, format);
        image.fill(QColor(0xFF, 0x00, 0x00)); // exact in 16 bits too
        const Picture p = pictureFromImage(image);
        ASSERT_EQ(p.pixels.size(), 1u);
        // Red must land in the low byte from each layout. In the 16-bit format red has 5 bits, and
        // full red, 31, widens back to exactly 0xFF.
        EXPECT_EQ(p.colour(0, 0), 0x000000FFu) << format;
        // Formats with no alpha channel must come out opaque, not with an alpha of 0.
        EXPECT_EQ(p.alpha(0, 0), 255) << format;
    }
}

} // namespace
} // namespace tarvo
