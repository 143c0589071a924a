#include "png/png_reader.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <optional>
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

// libpng's own limit on an IDAT chunk's length for a picture of these rows (8-bit,
// not interlaced): its limit for any chunk, or room for the rows stored, if more.
std::uint64_t idatLimit(std::uint64_t width, std::uint64_t height, int channels)
{
    const std::uint64_t rowFactor = width * std::uint64_t(channels) + 1;
    std::uint64_t limit = height * rowFactor;
    limit += 6 + 5 * (limit / std::min<std::uint64_t>(rowFactor, 32566) + 1);
    return std::max<std::uint64_t>(std::min<std::uint64_t>(limit, 0x7FFFFFFF),
                                   PNG_USER_CHUNK_MALLOC_MAX);
}

bool chunkName(const char* type)
{
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(type[i]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// One row undone from its filter: raw as the file holds it, above the row before it
// undone (zeros for the first), into row; bpp bytes a pixel, so size is a multiple of
// it. A pixel's bytes are worked side by side, each the one to its left kept at hand.
template <int bpp>
bool unfilter(unsigned char filter, const unsigned char* __restrict raw,
              const unsigned char* __restrict above, unsigned char* __restrict row,
              std::size_t size)
{
    const auto byte = [](int v) { return static_cast<unsigned char>(v); };
    int left[bpp] = {}, upLeft[bpp] = {};
    switch (filter) {
    case 0:
        std::memcpy(row, raw, size);
        return true;
    case 1:
        for (std::size_t i = 0; i < size; i += bpp)
            for (int k = 0; k < bpp; ++k)
                row[i + k] = byte(left[k] = byte(raw[i + k] + left[k]));
        return true;
    case 2:
        for (std::size_t i = 0; i < size; ++i)
            row[i] = byte(raw[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < size; i += bpp)
            for (int k = 0; k < bpp; ++k)
                row[i + k] = byte(left[k] = byte(raw[i + k] + ((left[k] + above[i + k]) >> 1)));
        return true;
    case 4:
        for (std::size_t i = 0; i < size; i += bpp)
            for (int k = 0; k < bpp; ++k) {
                const int a = left[k], b = above[i + k], c = upLeft[k];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int predicted = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                row[i + k] = byte(left[k] = byte(raw[i + k] + predicted));
                upLeft[k] = b;
            }
        return true;
    default:
        return false;
    }
}

struct FreeDecompressor
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

std::optional<Picture> readPlainPng(std::string_view bytes)
{
    if (!isPng(bytes))
        return std::nullopt;
    // Other chunks longer than this go to libpng, which may refuse them for it.
    constexpr std::uint32_t kLongestOtherChunk = std::min(PNG_USER_CHUNK_MALLOC_MAX, 1 << 20);
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::string_view> idats;
    std::uint64_t idatBytes = 0;
    bool idatsOver = false, ended = false;
    for (std::size_t at = 8; !ended;) {
        if (bytes.size() - at < 12)
            return std::nullopt;
        const std::uint32_t length = bigEndian(bytes.data() + at);
        if (length > 0x7FFFFFFF || bytes.size() - at - 12 < length)
            return std::nullopt;
        const char* type = bytes.data() + at + 4;
        const std::string_view name(type, 4);
        const std::string_view body(type + 4, length);
        if (!chunkName(type) ||
            libdeflate_crc32(0, type, 4 + std::size_t(length)) != bigEndian(type + 4 + length))
            return std::nullopt;
        const auto* b = reinterpret_cast<const unsigned char*>(body.data());
        if (at == 8) {
            if (name != "IHDR" || length != 13)
                return std::nullopt;
            width = bigEndian(body.data());
            height = bigEndian(body.data() + 4);
            channels = b[9] == PNG_COLOR_TYPE_RGB ? 3 : b[9] == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
            if (width < 1 || height < 1 || width > std::uint32_t(kMaxPictureSide) ||
                height > std::uint32_t(kMaxPictureSide) || b[8] != 8 || channels == 0 ||
                b[10] != 0 || b[11] != 0 || b[12] != 0)
                return std::nullopt;
        } else if (name == "IDAT") {
            if (idatsOver || length > idatLimit(width, height, channels))
                return std::nullopt;
            idats.push_back(body);
            idatBytes += length;
        } else if (name == "IEND") {
            if (length != 0)
                return std::nullopt;
            ended = true;
        } else {
            // Critical chunks (PLTE, a second IHDR, unknown ones) and tRNS are libpng's.
            if ((type[0] & 0x20) == 0 || name == "tRNS" || length > kLongestOtherChunk)
                return std::nullopt;
            idatsOver = !idats.empty();
        }
        at += 12 + std::size_t(length);
    }
    const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
    const std::size_t rawBytes = std::size_t(height) * (1 + rowBytes);
    if (idatBytes * kDeflateMaxRatio < rawBytes)
        return std::nullopt;

    std::string joined;
    std::string_view stream = idats[0];
    if (idats.size() > 1) {
        joined.reserve(idatBytes);
        for (std::string_view part : idats)
            joined.append(part);
        stream = joined;
    }
    // zlib may refuse a distance beyond a window smaller than 32 KiB, libdeflate never:
    // such a window must hold all the rows (as libpng's writer makes it).
    const int window = stream.empty() ? 8 : static_cast<unsigned char>(stream[0]) >> 4;
    if (window > 7 || (window < 7 && rawBytes > std::size_t(256) << window))
        return std::nullopt;
    // The inflated rows at the end of the pixels' own room: each row is undone before
    // its pixels are written, and they never reach the next row's bytes.
    Picture picture;
    picture.width = int(width);
    picture.height = int(height);
    const std::size_t pixelCount = std::size_t(width) * height;
    picture.pixels.resize(std::max(pixelCount, (rawBytes + 3) / 4));
    auto* room = reinterpret_cast<unsigned char*>(picture.pixels.data());
    unsigned char* raw = room + picture.pixels.size() * 4 - rawBytes;
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
        libdeflate_alloc_decompressor());
    std::size_t usedIn = 0, madeOut = 0;
    if (!inflater ||
        libdeflate_zlib_decompress_ex(inflater.get(), stream.data(), stream.size(), raw, rawBytes,
                                      &usedIn, &madeOut) != LIBDEFLATE_SUCCESS ||
        usedIn != stream.size() || madeOut != rawBytes)
        return std::nullopt;

    std::vector<unsigned char> rows(2 * rowBytes, 0), zeros(rowBytes, 0);
    const unsigned char* above = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* in = raw + std::size_t(y) * (1 + rowBytes);
        unsigned char* row = rows.data() + (y % 2) * rowBytes;
        if (!(channels == 3 ? unfilter<3>(in[0], in + 1, above, row, rowBytes)
                            : unfilter<4>(in[0], in + 1, above, row, rowBytes)))
            return std::nullopt;
        unsigned char* out = room + std::size_t(y) * width * 4;
        if (channels == 4) {
            std::memcpy(out, row, rowBytes);
        } else {
            for (std::uint32_t x = 0; x < width; ++x) {
                out[4 * x] = row[3 * x];
                out[4 * x + 1] = row[3 * x + 1];
                out[4 * x + 2] = row[3 * x + 2];
                out[4 * x + 3] = 0xFF;
            }
        }
        above = row;
    }
    picture.pixels.resize(pixelCount);
    return picture;
}

bool isPng(std::string_view bytes)
{
    return bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

PictureRead readPngBytes(std::string_view bytes)
{
    if (std::optional<Picture> plain = readPlainPng(bytes)) {
        PictureRead read;
        read.value = std::move(*plain);
        return read;
    }
    return readPngBytesThroughLibpng(bytes);
}

PictureRead readPngBytesThroughLibpng(std::string_view bytes)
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
    Picture picture;
    std::vector<png_bytep> rows;
    bool tooLarge = false, tooShort = false;
    if (!decode(d, input, picture, rows, tooLarge, tooShort)) {
        if (tooLarge)
            return failed(PictureFailure::TooLarge,
                          pictureTooLargeText(picture.width, picture.height));
        if (tooShort)
            return failed(PictureFailure::NotAPicture,
                          "is not a picture (its data is too short for " +
                              std::to_string(picture.width) + " x " +
                              std::to_string(picture.height) + " pixels)");
        return failed(PictureFailure::NotAPicture,
                      d.error.empty() ? "is not a picture" : "is not a picture (" + d.error + ")");
    }
    // Memory holds R, G, B, A: on this little-endian word that is 0xAABBGGRR.
    static_assert(std::endian::native == std::endian::little);
    PictureRead read;
    read.value = std::move(picture);
    return read;
}

} // namespace tarvo
