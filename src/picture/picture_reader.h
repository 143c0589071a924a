#pragma once
// Picture files read through Qt's image readers (BMP, PNG, GIF, JPEG and whatever else
// is installed), for the import window and tarvo-convert alike. A picture larger than
// 8192 x 8192 is refused from its header, before anything is decoded.

#include "core/base/picture.h"

#include <QImage>
#include <QStringList>
#include <string>
#include <string_view>

namespace tarvo {

// The picture read, or why not ("is not a picture (...)", for a message after the file's
// name) and how.
struct ImageRead : Result<QImage>
{
    PictureFailure failure = PictureFailure::None;
};

// A file is read whole first (at most kMaxPictureFileBytes): a pipe or a device is
// refused rather than waited on. The reader goes by the bytes, never by the name.
ImageRead readImageFile(const std::string& path);
ImageRead readImageBytes(std::string_view bytes);

// The same, as the searches read it.
PictureRead readPictureFile(const std::string& path);
PictureRead readPictureBytes(std::string_view bytes);

// A picture from elsewhere (the clipboard) held to the same limits: a null picture is
// not one, and one beyond the size limit is refused.
ImageRead acceptImage(const QImage& image);

// Pixels 0xAABBGGRR, straight (not premultiplied) colour.
Picture pictureFromImage(const QImage& image);
QImage imageFromPicture(const Picture& picture);

// The formats the installed readers know, lower case ("bmp", "gif", "jpeg", "png" ...).
QStringList pictureFormats();

} // namespace tarvo
