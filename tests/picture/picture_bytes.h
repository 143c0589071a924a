#pragma once
// Picture files made in the tests: through Qt's writers, and GIF by hand (Qt reads GIF
// but cannot write it).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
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

} // namespace tarvo::testing
