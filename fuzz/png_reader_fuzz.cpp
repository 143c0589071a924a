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
        (read.value->width < 1 || read.value->height < 1 ||
         read.value->width > kMaxPictureSide || read.value->height > kMaxPictureSide ||
         read.value->pixels.size() !=
             std::size_t(read.value->width) * std::size_t(read.value->height)))
        __builtin_trap();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto quick = readPlainPng(bytes))
        if (const auto slow = readPngBytesThroughLibpng(bytes); !slow.ok() || quick->pixels != slow.value->pixels)
            __builtin_trap();
    return 0;
}
