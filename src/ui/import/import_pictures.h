#pragma once
// Pictures as the import windows take, show and read them.

#include "core/base/pixel_source.h"
#include "core/base/result.h"
#include "picture/picture_reader.h"

#include <QImage>
#include <QString>

namespace tarvo {

// A picture taken from a file or the clipboard, made opaque, or why not, as a message for
// the person.
struct TakenPicture : Result<QImage>
{
    // As read, straight ARGB32, when it has transparency (the conversion's mask); null
    // otherwise, so an opaque picture is held once.
    QImage withAlpha;
};

// A picture file, read by its content whatever its name, within the size limit.
TakenPicture takePictureFile(const QString& path);
// The clipboard's picture, within the same limit.
TakenPicture takeClipboardPicture();

// The picture with every pixel made opaque and its colour kept as it is: the windows
// show exactly the colours the searches read.
QImage opaqueImage(const QImage& image);

// The pixels of image for the searches: 0x00BBGGRR by position, -1 outside. The source
// keeps its own (shared) copy of the picture.
PixelSource pixelSourceOf(const QImage& image);

} // namespace tarvo
