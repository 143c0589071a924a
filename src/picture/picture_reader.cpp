#include "picture/picture_reader.h"

#include "core/files/field_reader.h"
#include "core/files/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <optional>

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

// Qt's readers, and the libraries under them (libtiff, libmng), tell their troubles as
// Qt messages, which would be printed before our own line. While a picture is read they
// are kept instead, for that line.
class CaughtMessages
{
public:
    CaughtMessages() : m_outer(s_current), m_previous(qInstallMessageHandler(&CaughtMessages::keep))
    {
        s_current = this;
    }
    ~CaughtMessages()
    {
        qInstallMessageHandler(m_previous);
        s_current = m_outer;
    }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    // What the readers asked before the one chosen was at work: each format's reader
    // tells why a picture is not of its format.
    void forget() { m_messages.clear(); }
    const QStringList& messages() const { return m_messages; }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (s_current && !s_current->m_messages.contains(message.trimmed()))
            s_current->m_messages << message.trimmed();
    }
    static inline CaughtMessages* s_current = nullptr;
    CaughtMessages* m_outer;
    QtMessageHandler m_previous;
    QStringList m_messages;
};

void tiffMessage(const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    qWarning("%s%s%s", module ? module : "", module ? ": " : "", text);
}

// libtiff prints its own errors, whichever reader opened it. Once Qt's TIFF reader has
// loaded it, they become Qt messages like every other reader's.
void tiffMessagesToQt()
{
    static bool done = false;
    if (done)
        return;
    void* tiff = nullptr;
    for (const char* name : {"libtiff.so.6", "libtiff.so.5"})
        if ((tiff = dlopen(name, RTLD_NOW | RTLD_NOLOAD)))
            break;
    if (!tiff)
        return;
    using Handler = void (*)(const char*, const char*, va_list);
    using SetHandler = Handler (*)(Handler);
    for (const char* name : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"})
        if (auto set = reinterpret_cast<SetHandler>(dlsym(tiff, name)))
            set(&tiffMessage);
    dlclose(tiff); // the reader's own load keeps it
    done = true;
}

ImageRead notAPicture(const QImageReader& reader, const CaughtMessages& caught)
{
    QStringList why;
    if (!reader.errorString().isEmpty() && reader.errorString() != QLatin1String("Unknown error"))
        why << reader.errorString();
    why << caught.messages();
    const QString text = why.join(QStringLiteral(": ")).left(300);
    return failed(PictureFailure::NotAPicture,
                  text.isEmpty() ? "is not a picture"
                                 : "is not a picture (" + text.toStdString() + ")");
}

// Qt's TGA reader takes only a file that ends in the TGA 2.0 footer, and its content
// check takes a true-colour TGA (third byte 2) for a cursor: a TGA is given to that
// reader by name, and one of the older kind with the footer it lacks.
constexpr char kTgaSignature[] = "TRUEVISION-XFILE.";
constexpr std::size_t kTgaHeader = 18;
constexpr std::size_t kTgaFooter = 8 + sizeof kTgaSignature; // two offsets, then the signature

enum class Tga
{
    No,
    WithFooter,
    WithoutFooter,
};

Tga tgaOf(std::string_view bytes)
{
    if (bytes.size() < kTgaHeader)
        return Tga::No;
    if (bytes.size() >= kTgaHeader + kTgaFooter &&
        bytes.substr(bytes.size() - sizeof kTgaSignature) ==
            std::string_view(kTgaSignature, sizeof kTgaSignature))
        return Tga::WithFooter;
    const auto byte = [&bytes](std::size_t i) { return std::uint8_t(bytes[i]); };
    const int colourMap = byte(1), type = byte(2), depth = byte(16);
    const int width = byte(12) | byte(13) << 8, height = byte(14) | byte(15) << 8;
    const bool mapped = type == 1 || type == 9;
    const bool known = mapped || type == 2 || type == 3 || type == 10 || type == 11;
    const bool depthKnown = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    // A colour map where it belongs, and none announced where it does not.
    return known && depthKnown && width > 0 && height > 0 && colourMap == (mapped ? 1 : 0)
               ? Tga::WithoutFooter
               : Tga::No;
}

// The file's bytes with an empty TGA 2.0 footer after them, read in place.
class WithTgaFooter : public QIODevice
{
public:
    explicit WithTgaFooter(std::string_view body) : m_body(body)
    {
        std::memcpy(m_footer + 8, kTgaSignature, sizeof kTgaSignature);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return qint64(m_body.size() + kTgaFooter); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const auto at = std::size_t(pos());
        const std::size_t total = m_body.size() + kTgaFooter;
        const std::size_t count = std::min(std::size_t(std::max<qint64>(max, 0)), total - at);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t p = at + i;
            data[i] = p < m_body.size() ? m_body[p] : m_footer[p - m_body.size()];
        }
        return qint64(count);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::string_view m_body;
    char m_footer[kTgaFooter] = {};
};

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
        out.value = pictureFromImage(*read.value);
    return out;
}

} // namespace

ImageRead readImageBytes(std::string_view bytes)
{
    limitAllocations();
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CaughtMessages caught;
    const Tga tga = tgaOf(bytes);
    std::optional<WithTgaFooter> footed;
    QIODevice* device = &buffer;
    QByteArray format;
    if (tga != Tga::No) {
        const QByteArray found = QImageReader::imageFormat(&buffer);
        if (found.isEmpty() || found == "ico") {
            format = "tga";
            if (tga == Tga::WithoutFooter)
                device = &footed.emplace(bytes);
        }
    }
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    if (!reader.canRead()) {
        // A TGA's own reader has the one useful word; the others only say "not mine".
        if (format.isEmpty())
            caught.forget();
        return notAPicture(reader, caught);
    }
    caught.forget();
    tiffMessagesToQt();
    // The header's size, before a single row is decoded.
    const QSize size = reader.size();
    if (size.isValid() && tooLarge(size))
        return tooLargeFailure(size);
    QImage image;
    if (!reader.read(&image))
        return notAPicture(reader, caught);
    return acceptImage(image);
}

ImageRead readImageFile(const std::string& path)
{
    const FileRead file = readFile(path, kMaxPictureFileBytes);
    if (!file.ok()) {
        ImageRead read = failed(pictureFailureOf(file), file.error);
        read.path = path;
        return read;
    }
    return readImageBytes(*file.value);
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
    read.value = image;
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
