// Arbitrary bytes through tarvo-convert's PNG reader: libpng's errors must end in a
// refusal, never a crash or a leak, a picture read must hold what its size says, and a
// picture read the quick way must be libpng's own.
#include "png/png_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PictureRead read =
        readPngBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.ok() != read.error.empty())
        __builtin_trap();
    if (read.ok() &&
        (read.picture.width < 1 || read.picture.height < 1 ||
         read.picture.width > kMaxPictureSide || read.picture.height > kMaxPictureSide ||
         read.picture.pixels.size() !=
             std::size_t(read.picture.width) * std::size_t(read.picture.height)))
        __builtin_trap();
    if (!read.ok() && !read.picture.pixels.empty())
        __builtin_trap();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto quick = readPlainPng(bytes))
        if (quick->pixels != readPngBytesThroughLibpng(bytes).picture.pixels)
            __builtin_trap();
    return 0;
}
