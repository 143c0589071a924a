#pragma once
// Real CPC data made on the spot, for the compressor's tests and benchmark: screens in
// the CPC's own memory layout, a bank listing's bytes and a map's collected data.

#include "core/bank/bank_listing.h"
#include "core/encoding/cpc_bytes.h"
#include "core/import/picture_import.h"
#include "core/mapper/map_collection.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::samples {

// 160 x 200 pens in mode 0 bytes, as screen memory holds them: line y at
// (y % 8) * 2048 + (y / 8) * 80, the 48 bytes after each 2000 unused.
inline std::vector<std::uint8_t> mode0Screen(const std::vector<int>& pens)
{
    std::vector<std::uint8_t> screen(16384, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; x += 2) {
            const int left = std::max(pens[std::size_t(y * 160 + x)], 0);
            const int right = std::max(pens[std::size_t(y * 160 + x + 1)], 0);
            screen[std::size_t((y % 8) * 2048 + (y / 8) * 80 + x / 2)] = mode0Byte(left, right);
        }
    return screen;
}

// A photograph-like picture (soft light, a textured ground, a sky), converted with 16
// automatic inks and Floyd-Steinberg dithering.
inline std::vector<std::uint8_t> photoScreen()
{
    Picture p{160, 200, {}};
    p.pixels.resize(160 * 200);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) {
            seed = seed * 1103515245u + 12345u;
            const double grain = double(seed >> 24) / 255.0 - 0.5;
            const double sky = y < 90 ? 1.0 : 0.0;
            const double hill = std::sin(x / 17.0) * 12 + 110;
            double r, g, b;
            if (y < hill * 0.8) {
                r = 90 + y * 0.9;
                g = 140 + y * 0.6;
                b = 230 - y * 0.3;
            } else {
                r = 70 + 40 * std::sin(x / 9.0 + y / 13.0) + 30 * grain;
                g = 110 + 30 * std::cos(x / 7.0) + 30 * grain;
                b = 40 + 20 * grain + sky;
            }
            const double sun = std::exp(-((x - 120) * (x - 120) + (y - 30) * (y - 30)) / 300.0);
            r += sun * 120;
            g += sun * 100;
            const auto c = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 255.0)); };
            p.pixels[std::size_t(y * 160 + x)] = 0xFF000000u | c(b) << 16 | c(g) << 8 | c(r);
        }
    ConversionSettings settings;
    settings.dither = Dither::FloydSteinberg;
    const PictureImport import{0, settings, InkChoice::automaticKeeping()};
    return mode0Screen(convertPicture(p, {{160, 200}, {160, 200}}, import).pens);
}

// Flat areas, outlines and a repeated pattern, as CPC pixel art is drawn.
inline std::vector<std::uint8_t> artScreen()
{
    std::vector<int> pens(160 * 200, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) {
            int pen = y < 120 ? 1 : 2 + ((x / 8 + y / 8) & 1);
            const int dx = x - 50, dy = y - 60;
            if (dx * dx * 4 + dy * dy < 900)
                pen = 4 + (dx * dx * 4 + dy * dy) / 300;
            if (x > 100 && x < 140 && y > 80 && y < 150)
                pen = (x == 101 || x == 139 || y == 81 || y == 149) ? 15 : 9 + ((y / 10) & 1);
            if (y >= 180 && ((x / 4) % 5 == 0))
                pen = 12;
            pens[std::size_t(y * 160 + x)] = pen;
        }
    return mode0Screen(pens);
}

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes the assemblers make of a bank's listing (the sprites of a fixture bank).
inline std::vector<std::uint8_t> bankBytes(const std::string& fixtures)
{
    const auto listing = bankListing(fileText(fixtures + "/bank/nave.spb"), 0, true, Syntax::Bin);
    return listing.ok() ? std::vector<std::uint8_t>(listing.value->begin(), listing.value->end())
                        : std::vector<std::uint8_t>{};
}

// A level of 48 screens of 20 by 12 blocks: ground, platforms, scattered decoration.
inline std::vector<std::uint8_t> mapBytes()
{
    const SourceFiles screens = [](int number) -> std::optional<std::string> {
        if (number >= 48)
            return std::nullopt;
        std::string line = "db ";
        std::uint32_t seed = std::uint32_t(number) * 2654435761u + 7;
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 20; ++col) {
                seed = seed * 1664525u + 1013904223u;
                int block = 0;
                if (row >= 10)
                    block = 1 + (col & 1);
                else if (row == 3 + number % 5 && col > 4 && col < 12)
                    block = 5;
                else if ((seed >> 28) == 0)
                    block = 8 + int(seed >> 25 & 3);
                line += std::to_string(block);
                line += row == 11 && col == 19 ? "" : ",";
            }
        return line + "\r\n";
    };
    const auto text = collectedScreensText(screens, Syntax::Bin);
    return text.ok() ? std::vector<std::uint8_t>(text.value->begin(), text.value->end())
                     : std::vector<std::uint8_t>{};
}

} // namespace tarvo::samples
