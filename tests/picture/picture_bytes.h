#pragma once
// Picture files made in the tests: through Qt's writers, and GIF by hand (Qt reads GIF
// but cannot write it).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::testing {

inline std::string encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes.toStdString();
}

// A GIF of up to four colours (0xRRGGBB) with one index per pixel, row by row. Its LZW
// data starts over after every two pixels, so each code keeps three bits.
inline std::string gifBytes(int width, int height, const std::vector<unsigned>& palette,
                            const std::vector<int>& indices)
{
    std::string out = "GIF89a";
    auto word = [&out](int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    word(width);
    word(height);
    out += char(0x91); // a global table of 4 colours
    out += char(0);
    out += char(0);
    for (int i = 0; i < 4; ++i) {
        const unsigned c = i < int(palette.size()) ? palette[std::size_t(i)] : 0;
        out += char((c >> 16) & 0xFF);
        out += char((c >> 8) & 0xFF);
        out += char(c & 0xFF);
    }
    out += char(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    out += char(0);
    out += char(2); // minimum code size

    std::string data;
    unsigned bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= unsigned(c) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    constexpr int kClear = 4, kEnd = 5;
    code(kClear);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        code(indices[i]);
        if (i % 2 == 1)
            code(kClear);
    }
    code(kEnd);
    if (count > 0)
        data += char(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    out += char(0x3B);
    return out;
}

// A PNG of one pixel whose header says width x height: far too little image data.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string png = encoded(QImage(1, 1, QImage::Format_RGB32), "PNG");
    auto put = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + std::size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    // The IHDR chunk's data starts at byte 16; the reader checks its CRC, so recompute it.
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= std::uint8_t(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

// An uncompressed 24-bit TGA of image's pixels, top row first, with the TGA 2.0 footer or
// without it (the older files end at their pixels).
inline std::string tgaBytes(const QImage& image, bool footer)
{
    std::string out(18, '\0');
    out[2] = 2; // true colour, uncompressed
    out[12] = char(image.width() & 0xFF);
    out[13] = char(image.width() >> 8);
    out[14] = char(image.height() & 0xFF);
    out[15] = char(image.height() >> 8);
    out[16] = 24;
    out[17] = 0x20; // rows from the top
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            out += char(qBlue(p));
            out += char(qGreen(p));
            out += char(qRed(p));
        }
    if (footer)
        out += std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
    return out;
}

// A TIFF whose one strip libtiff cannot count (its height is 0): libtiff's own error.
inline std::string tiffWithoutStrips()
{
    std::string out("II*\0\x0C\0\0\0\0\0\0\0", 12);
    const std::uint16_t tags[][2] = {{256, 2}, {257, 0}, {258, 8}, {259, 1},
                                     {262, 1}, {273, 8}, {278, 2}, {279, 4}};
    auto little = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    little(std::size(tags), 2);
    for (const auto& [tag, value] : tags) {
        little(tag, 2);
        little(3, 2); // SHORT
        little(1, 4);
        little(value, 4);
    }
    little(0, 4);
    return out;
}

// An MNG whose first chunk runs past the file's end: libmng's own error.
inline std::string mngCutShort()
{
    return std::string("\x8AMNG\r\n\x1A\n\0\0\0\x1CMHDR\0\0\0\x02\0\0\0\x02garbage", 31);
}

} // namespace tarvo::testing
