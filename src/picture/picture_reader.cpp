#include "picture/picture_reader.h"

#include "core/files/field_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace tarvo {

namespace {

// Qt's own limit on what one decoded picture may take, set just above a picture of the
// largest size, for readers that cannot tell the size before decoding.
constexpr int kAllocationLimitMiB =
    int(std::int64_t(kMaxPictureSide) * kMaxPictureSide * 4 / (1 << 20)) + 1;

void limitAllocations()
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMiB);
        return true;
    }();
    (void)limited;
}

ImageRead failed(PictureFailure failure, std::string error)
{
    ImageRead read;
    read.failure = failure;
    read.error = std::move(error);
    return read;
}

bool tooLarge(const QSize& size)
{
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

ImageRead tooLargeFailure(const QSize& size)
{
    return failed(PictureFailure::TooLarge, pictureTooLargeText(size.width(), size.height()));
}

ImageRead notAPicture(const QImageReader& reader)
{
    const QString why = reader.errorString();
    return failed(PictureFailure::NotAPicture,
                  why.isEmpty() ? "is not a picture"
                                : "is not a picture (" + why.toStdString() + ")");
}

// Qt's 0xAARRGGBB and the core's 0xAABBGGRR, either way.
std::uint32_t swapRedBlue(std::uint32_t p)
{
    return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
}

PictureRead asPicture(const ImageRead& read)
{
    PictureRead out;
    out.failure = read.failure;
    out.error = read.error;
    if (read.ok())
        out.picture = pictureFromImage(read.image);
    return out;
}

} // namespace

ImageRead readImageBytes(std::string_view bytes)
{
    limitAllocations();
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return notAPicture(reader);
    // The header's size, before a single row is decoded.
    const QSize size = reader.size();
    if (size.isValid() && tooLarge(size))
        return tooLargeFailure(size);
    QImage image;
    if (!reader.read(&image))
        return notAPicture(reader);
    return acceptImage(image);
}

ImageRead readImageFile(const std::string& path)
{
    const FileRead file = readFile(path, kMaxPictureFileBytes);
    if (!file.ok())
        return failed(pictureFailureOf(file), file.error);
    return readImageBytes(*file.bytes);
}

PictureRead readPictureBytes(std::string_view bytes)
{
    return asPicture(readImageBytes(bytes));
}

PictureRead readPictureFile(const std::string& path)
{
    return readPictureFileWith(path, readPictureBytes);
}

ImageRead acceptImage(const QImage& image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return failed(PictureFailure::NotAPicture, "is not a picture (it has no pixels)");
    if (tooLarge(image.size()))
        return tooLargeFailure(image.size());
    ImageRead read;
    read.image = image;
    return read;
}

Picture pictureFromImage(const QImage& image)
{
    Picture picture;
    if (image.isNull())
        return picture;
    // Both hold 0xAARRGGBB words already (alpha 0xFF in the first); a converted copy
    // would double the memory of a large picture.
    const bool words =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage argb = words ? image : image.convertToFormat(QImage::Format_ARGB32);
    picture.width = argb.width();
    picture.height = argb.height();
    picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            picture.pixels.push_back(swapRedBlue(row[x]));
    }
    return picture;
}

QImage imageFromPicture(const Picture& picture)
{
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x)
            row[x] = swapRedBlue(picture.rgba(x, y));
    }
    return image;
}

QStringList pictureFormats()
{
    QStringList formats;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(f).toLower();
    return formats;
}

} // namespace tarvo
