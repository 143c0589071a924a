#pragma once
// Picture files read whole and handed to a decoder, with the file's failures as a picture's.

#include "core/base/picture.h"

#include <string>
#include <string_view>

namespace tarvo {

// A file read whole first (at most kMaxPictureFileBytes), so that a pipe or a device is
// refused rather than waited on, then given to decode. The decoder goes by the bytes,
// never by the name.
using PictureDecoder = PictureRead (*)(std::string_view bytes);
PictureRead readPictureFileWith(const std::string& path, PictureDecoder decode);

// How a file that could not be read whole failed, as a picture's failure.
struct FileRead;
PictureFailure pictureFailureOf(const FileRead& file);

} // namespace tarvo
