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
            bool& tooLarge)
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
    bool tooLarge = false;
    if (!decode(d, input, read.picture, rows, tooLarge)) {
        if (tooLarge)
            return failed(PictureFailure::TooLarge,
                          pictureTooLargeText(read.picture.width, read.picture.height));
        return failed(PictureFailure::NotAPicture,
                      d.error.empty() ? "is not a picture" : "is not a picture (" + d.error + ")");
    }
    // Memory holds R, G, B, A: on this little-endian word that is 0xAABBGGRR.
    static_assert(std::endian::native == std::endian::little);
    return read;
}

} // namespace tarvo
