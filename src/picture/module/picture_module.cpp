// What tarvo-convert loads for a picture that is not a PNG: Qt's readers behind one
// C entry point, so that the command itself never links Qt.

#include "picture/picture_reader.h"

extern "C" __attribute__((visibility("default"))) void
tarvo_read_picture(const char* bytes, std::size_t size, tarvo::PictureRead* out)
{
    *out = tarvo::readPictureBytes(std::string_view(bytes, size));
}
