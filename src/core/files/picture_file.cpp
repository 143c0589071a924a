/*
 * Reads a picture file whole, then passes its bytes to the caller's decoder; a failed read skips
 * the decoder and comes back as a picture failure.
 */
#include "core/files/picture_file.h"

#include "core/files/field_reader.h"

namespace tarvo {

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
    // Shares the return below, which also catches a value outside the enum.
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
        // Set only for a failed read: decode gets bytes alone, without the path.
        read.path = path;
        return read;
    }
    return decode(*file.value);
}

} // namespace tarvo
