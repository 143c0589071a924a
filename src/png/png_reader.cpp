#include "png/png_reader.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace tarvo {

namespace {

struct Input
{
    std::string_view bytes;
    std::size_t at = 0;
};

// Where libpng's errors end: its own message is kept for ours.
struct Decoder
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;

    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void readInput(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (input->bytes.size() - input->at < count)
        png_error(png, "the file ends before its picture does");
    std::memcpy(out, input->bytes.data() + input->at, count);
    input->at += count;
}

void onError(png_structp png, png_const_charp message)
{
    static_cast<Decoder*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// No deflate stream holds more than 1032 bytes for each of its own.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

std::uint32_t bigEndian(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The bytes of the file's IDAT chunks, counted from its chunk lengths alone.
std::uint64_t pixelDataBytes(std::string_view bytes)
{
    std::uint64_t total = 0;
    for (std::size_t at = 8; bytes.size() - at >= 12;) {
        const std::uint32_t length = bigEndian(bytes.data() + at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IDAT")
            total += length;
        if (type == "IEND" || bytes.size() - at - 12 < length)
            break;
        at += 12 + std::size_t(length);
    }
    return total;
}

PictureRead failed(PictureFailure failure, std::string error)
{
    PictureRead read;
    read.failure = failure;
    read.error = std::move(error);
    return read;
}

// Everything that may longjmp lives here, holding no object with a destructor: the
// pixels are written into memory the caller owns.
bool decode(Decoder& d, Input& input, Picture& picture, std::vector<png_bytep>& rows,
            bool& tooLarge, bool& tooShort)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_read_fn(d.png, &input, readInput);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (width > png_uint_32(kMaxPictureSide) || height > png_uint_32(kMaxPictureSide)) {
        tooLarge = true;
        picture.width = int(std::min<png_uint_32>(width, 1u << 30));
        picture.height = int(std::min<png_uint_32>(height, 1u << 30));
        return false;
    }
    // A header may claim any size; the picture is only allocated once the file holds
    // at least the data that could give so many rows.
    const std::uint64_t rawBytes = std::uint64_t(height) * png_get_rowbytes(d.png, d.info);
    if (pixelDataBytes(input.bytes) * kDeflateMaxRatio < rawBytes) {
        tooShort = true;
        picture.width = int(width);
        picture.height = int(height);
        return false;
    }
    // Qt reads a grey picture's transparent pixels as transparent black; the windows read
    // through Qt, so the command line must see the same.
    const png_byte type = png_get_color_type(d.png, d.info);
    const bool greyKey =
        (type == PNG_COLOR_TYPE_GRAY) && png_get_valid(d.png, d.info, PNG_INFO_tRNS);
    // Whatever the file holds becomes 8-bit R, G, B, A.
    png_set_expand(d.png);
    png_set_scale_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != std::size_t(width) * 4)
        png_error(d.png, "unexpected row layout");

    picture.width = int(width);
    picture.height = int(height);
    picture.pixels.resize(std::size_t(width) * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(picture.pixels.data() + std::size_t(y) * width);
    png_read_image(d.png, rows.data());
    png_read_end(d.png, nullptr);
    if (greyKey)
        for (std::uint32_t& p : picture.pixels)
            if ((p >> 24) == 0)
                p = 0;
    return true;
}

} // namespace

bool isPng(std::string_view bytes)
{
    return bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

PictureRead readPngBytes(std::string_view bytes)
{
    if (!isPng(bytes))
        return failed(PictureFailure::NotAPicture, "is not a picture (not a PNG file)");
    Decoder d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info)
        return failed(PictureFailure::NotAPicture, "is not a picture (out of memory)");

    Input input{bytes, 0};
    PictureRead read;
    std::vector<png_bytep> rows;
    bool tooLarge = false, tooShort = false;
    if (!decode(d, input, read.picture, rows, tooLarge, tooShort)) {
        if (tooLarge)
            return failed(PictureFailure::TooLarge,
                          pictureTooLargeText(read.picture.width, read.picture.height));
        if (tooShort)
            return failed(PictureFailure::NotAPicture,
                          "is not a picture (its data is too short for " +
                              std::to_string(read.picture.width) + " x " +
                              std::to_string(read.picture.height) + " pixels)");
        return failed(PictureFailure::NotAPicture,
                      d.error.empty() ? "is not a picture" : "is not a picture (" + d.error + ")");
    }
    // Memory holds R, G, B, A: on this little-endian word that is 0xAABBGGRR.
    static_assert(std::endian::native == std::endian::little);
    return read;
}

} // namespace tarvo
