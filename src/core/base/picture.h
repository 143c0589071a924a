#pragma once
// A picture as read from a file: its pixels with their opacity, ready for the searches.

#include "core/base/result.h"
#include "core/base/pixel_source.h"
#include "core/base/colour.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// Pictures wider or taller than this are refused before they are decoded: 8192 x 8192
// already takes 256 MiB.
constexpr int kMaxPictureSide = 8192;

struct Picture
{
    int width = 0;
    int height = 0;
    // Row by row from the top left, each 0xAABBGGRR: the display colour and its alpha
    // (255 opaque), the colour not multiplied by the alpha.
    std::vector<std::uint32_t> pixels;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t rgba(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    Colour colour(int x, int y) const { return rgba(x, y) & 0x00FFFFFF; }
    int alpha(int x, int y) const { return int(rgba(x, y) >> 24); }
};

enum class PictureFailure
{
    None,
    Missing,     // no such file
    NotAFile,    // a folder, a pipe, a device: never waited on
    CannotRead,  // the system refused to read it
    FileTooBig,  // more bytes than any picture within the size limit needs
    NotAPicture, // no reader knows it, or its data is damaged
    TooLarge,    // wider or taller than kMaxPictureSide
};

// The picture read, or why not ("is not a picture (...)", for a message after the file's
// name) and how.
struct PictureRead : Result<Picture>
{
    PictureFailure failure = PictureFailure::None;
};

// Room for an uncompressed picture of the largest size, and then some.
constexpr std::size_t kMaxPictureFileBytes = std::size_t(512) << 20;

// "is too large: 9000 x 1 pixels, the limit is 8192 x 8192"
std::string pictureTooLargeText(int width, int height);

// The picture's colours (alpha left aside) for the searches. It reads picture where it
// is: the picture must outlive the source.
PixelSource pixelSource(const Picture& picture);

} // namespace tarvo
