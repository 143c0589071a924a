#include "core/import/picture.h"

#include "core/files/field_reader.h"

namespace tarvo {

PixelSource pixelSource(const Picture& picture)
{
    const Picture* p = &picture;
    return {picture.width, picture.height, [p](int x, int y) -> PixelValue {
                return p->contains(x, y) ? p->colour(x, y) : kOutside;
            }};
}

std::string pictureTooLargeText(int width, int height)
{
    const std::string side = std::to_string(kMaxPictureSide);
    return "is too large: " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, the limit is " + side + " x " + side;
}

PictureFailure pictureFailureOf(const FileRead& file)
{
    switch (file.failure) {
    case FileRead::Failure::None:
        return PictureFailure::None;
    case FileRead::Failure::Missing:
        return PictureFailure::Missing;
    case FileRead::Failure::NotAFile:
        return PictureFailure::NotAFile;
    case FileRead::Failure::TooLarge:
        return PictureFailure::FileTooBig;
    case FileRead::Failure::CannotRead:
        break;
    }
    return PictureFailure::CannotRead;
}

PictureRead readPictureFileWith(const std::string& path, PictureDecoder decode)
{
    const FileRead file = readFile(path, kMaxPictureFileBytes);
    if (!file.ok()) {
        PictureRead read;
        read.failure = pictureFailureOf(file);
        read.error = file.error;
        return read;
    }
    return decode(*file.bytes);
}

} // namespace tarvo
