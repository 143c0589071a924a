/*
 * Turns a picture file or the clipboard's image into a TakenPicture, and a picture into a source
 * of colours by position. Both ways in give an ImageRead: a failure becomes a message for the
 * person, a success an opaque picture plus a copy with its alpha when it has any.
 */
#include "ui/import/import_pictures.h"

#include "ui/import/form_importar_texts.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace tarvo {

namespace texts = form_importar_texts;

namespace {

QString fileFailureText(PictureFailure failure, const QString& name)
{
    switch (failure) {
    case PictureFailure::Missing:
        return texts::kPictureMissing.arg(name);
    case PictureFailure::NotAFile:
        return texts::kPictureNotAFile.arg(name);
    case PictureFailure::CannotRead:
        return texts::kPictureCannotRead.arg(name);
    case PictureFailure::FileTooBig:
        return texts::kPictureFileTooBig.arg(name);
    case PictureFailure::TooLarge:
        return texts::kPictureTooLarge.arg(name);
    case PictureFailure::None:
    case PictureFailure::NotAPicture:
        break;
    }
    // None and NotAPicture end here, so each failure has a message.
    return texts::kPictureNotAPicture.arg(name);
}

TakenPicture refused(const QString& message)
{
    TakenPicture picture;
    picture.error = message.toStdString();
    return picture;
}

TakenPicture taken(const QImage& image)
{
    TakenPicture picture;
    picture.value = opaqueImage(image);
    // Taken from image and not from picture.value, whose alpha has just been set to 255.
    if (image.hasAlphaChannel())
        picture.withAlpha = image.convertToFormat(QImage::Format_ARGB32);
    return picture;
}

} // namespace

TakenPicture takePictureFile(const QString& path)
{
    const ImageRead read = readImageFile(QFile::encodeName(path).toStdString());
    if (!read.ok())
        return refused(fileFailureText(read.failure, QDir::toNativeSeparators(path)));
    return taken(*read.value);
}

TakenPicture takeClipboardPicture()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const ImageRead read = acceptImage(clipboard ? clipboard->image() : QImage());
    if (!read.ok())
        return refused(read.failure == PictureFailure::TooLarge ? texts::kClipboardTooLarge
                                                                : texts::kClipboardEmpty);
    return taken(*read.value);
}

QImage opaqueImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // ARGB32 is not premultiplied, so forcing the alpha leaves the colour alone: 0x00FF8040
    // becomes 0xFFFF8040.
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    // Only the format's label changes; the pixels already have the 0xFF top byte that RGB32 needs.
    straight.reinterpretAsFormat(QImage::Format_RGB32);
    return straight;
}

PixelSource pixelSourceOf(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    return {rgb.width(), rgb.height(), [rgb](int x, int y) -> PixelValue {
                const QRgb p = reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x];
                // Swaps red and blue: 0xFF112233 gives 0x00332211, with the alpha dropped.
                return PixelValue(((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16));
            }};
}

} // namespace tarvo
