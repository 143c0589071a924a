/*
 * Turns an indexed picture into the bytes of a palette PNG, and those bytes into a file.
 * pngFileBytes checks the picture, lays out palette, alphas and packed rows in vectors it owns,
 * and lends encode raw pointers to them. libpng reports an error through onError, which leaves the
 * message in the Encoder and jumps back into encode; encode then returns false and its caller
 * builds the refusal. The output string grows piece by piece and is handed out when encode
 * succeeds.
 */
#include "png/png_writer.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace tarvo {

namespace {

// Its address is libpng's error pointer from creation on, so it must stay where it is while the
// handles live.
struct Encoder
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;

    ~Encoder() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void appendOutput(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), size);
}

// A string needs no flush, but a null function would make libpng use its own, which takes the io
// pointer for a FILE.
void flushOutput(png_structp) {}

void onError(png_structp png, png_const_charp message)
{
    static_cast<Encoder*>(png_get_error_ptr(png))->error = message;
    // libpng requires that an error handler does not return. The message was copied first because
    // the jump drops the frames it may lie in.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// 5 colours need 4 bits and 17 need 8, as PNG has no depth in between.
int bitDepthFor(std::size_t colours)
{
    if (colours <= 2)
        return 1;
    if (colours <= 4)
        return 2;
    if (colours <= 16)
        return 4;
    return 8;
}

// Everything that may longjmp lives here and holds no object with a destructor: the
// palette, the rows and the output all belong to the caller.
bool encode(Encoder& e, const IndexedPicture& picture, int depth, const png_color* palette,
            int colours, const png_byte* alphas, int alphaCount, png_bytep* rows, std::string* out)
{
    // Must come before the calls below: an error in them lands here a second time with a non-zero
    // value.
    if (setjmp(png_jmpbuf(e.png)))
        return false;
    png_set_write_fn(e.png, out, appendOutput, flushOutput);
    // Fixed settings: the same picture must give the same bytes on every run. Indexed
    // rows compress best unfiltered.
    png_set_compression_level(e.png, 9);
    png_set_compression_mem_level(e.png, 8);
    png_set_compression_strategy(e.png, Z_DEFAULT_STRATEGY);
    png_set_compression_window_bits(e.png, 15);
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(e.png, e.info, png_uint_32(picture.width), png_uint_32(picture.height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(e.png, e.info, palette, colours);
    if (alphaCount > 0)
        png_set_tRNS(e.png, e.info, alphas, alphaCount, nullptr);
    png_write_info(e.png, e.info);
    png_write_image(e.png, rows);
    png_write_end(e.png, nullptr);
    return true;
}

} // namespace

Result<std::string> pngFileBytes(const IndexedPicture& picture)
{
    using Out = Result<std::string>;
    if (const auto problem = pngSizeProblem(picture.width, picture.height))
        return Out::failure("the picture " + *problem);
    const std::size_t colours = picture.palette.size();
    if (colours == 0 || colours > 256)
        return Out::failure("the picture has " + std::to_string(colours) +
                            " colours; an indexed PNG holds 1 to 256");
    const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    if (picture.pixels.size() != count)
        return Out::failure("the picture's pixels do not match its size");
    // The packing below ORs indices in unmasked: at depth 2 an index of 5 would spill a bit into
    // the neighbouring pixel.
    if (std::any_of(picture.pixels.begin(), picture.pixels.end(),
                    [colours](std::uint8_t i) { return i >= colours; }))
        return Out::failure("a pixel of the picture has no colour in its palette");
    if (picture.transparent &&
        (*picture.transparent < 0 || std::size_t(*picture.transparent) >= colours))
        return Out::failure("the picture's see-through colour is not in its palette");

    std::vector<png_color> palette;
    for (const Colour c : picture.palette)
        palette.push_back({png_byte(red(c)), png_byte(green(c)), png_byte(blue(c))});
    // tRNS lists the entries up to the last that is not opaque.
    std::vector<png_byte> alphas;
    if (picture.transparent) {
        // Entry 3 see-through gives 255, 255, 255, 0; PNG takes the entries after it as opaque.
        alphas.assign(std::size_t(*picture.transparent) + 1, 255);
        alphas.back() = 0;
    }

    // Rows packed as the bit depth asks, the leftmost pixel in the highest bits.
    const int depth = bitDepthFor(colours);
    const int perByte = 8 / depth;
    // Rounded up to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes.
    const std::size_t rowBytes = (std::size_t(picture.width) * std::size_t(depth) + 7) / 8;
    // Zeroed because pixels are ORed in, and so that the spare bits at a row's end are the same on
    // each run.
    std::vector<png_byte> data(rowBytes * std::size_t(picture.height), 0);
    std::vector<png_bytep> rows(std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        png_bytep row = data.data() + std::size_t(y) * rowBytes;
        rows[std::size_t(y)] = row;
        const std::uint8_t* pixels = picture.pixels.data() + std::size_t(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            // At depth 2, x = 5 is the second pixel of byte 1: the shift is 8 - 2 * 2 = 4, so it
            // fills bits 5 and 4.
            const int shift = 8 - depth * (x % perByte + 1);
            row[x / perByte] = png_byte(row[x / perByte] | (pixels[x] << shift));
        }
    }

    Encoder e;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, onError, onWarning);
    if (e.png)
        e.info = png_create_info_struct(e.png);
    if (!e.png || !e.info)
        return Out::failure("the picture cannot be encoded (out of memory)");
    std::string out;
    if (!encode(e, picture, depth, palette.data(), int(colours), alphas.data(), int(alphas.size()),
                rows.data(), &out))
        return Out::failure("the picture cannot be encoded (" + e.error + ")");
    return Out::success(std::move(out));
}

Result<void> writePngFile(const std::string& path, const IndexedPicture& picture)
{
    const auto bytes = pngFileBytes(picture);
    if (!bytes.ok())
        return {false, "cannot write " + path + ": " + bytes.error};
    return writeFileAtomically(path, *bytes.value);
}

} // namespace tarvo
