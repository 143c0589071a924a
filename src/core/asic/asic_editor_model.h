#pragma once
// Everything the ASIC sprite editor holds: one 16 x 16 CPC Plus hardware sprite, its
// 16 pens of 12-bit colour, the two current pens and the text of its listing.

#include "core/asic/asic_levels.h"

#include <array>
#include <string>
#include <vector>

namespace tarvo {

struct AsicPen
{
    AsicLevels levels; // empty until the pen receives levels
    Colour colour = 0;
    bool operator==(const AsicPen&) const = default;
};

// A pixel keeps the colour it was painted with, even when its pen changes later.
struct AsicPixel
{
    std::string pen; // decimal text; a loaded file may leave something else here
    Colour colour = 0;
    bool operator==(const AsicPixel&) const = default;
};

// What the front (left button) or back (right button) pen was when it was chosen.
struct AsicCurrentPen
{
    int number = 0;
    Colour colour = 0;
    bool operator==(const AsicCurrentPen&) const = default;
};

enum class AsicButton
{
    Front,
    Back,
};

class AsicEditorModel
{
public:
    static constexpr int kPenCount = 16;
    static constexpr int kSide = 16;
    static constexpr int kPixelCount = kSide * kSide;

    // blank: the colour of a pen that has no levels yet (the window's background).
    explicit AsicEditorModel(Colour blank);

    Colour blank() const { return m_blank; }
    const AsicPen& pen(int i) const { return m_pens.at(std::size_t(i)); }
    const AsicPixel& pixel(int n) const { return m_pixels.at(std::size_t(n)); }
    const AsicCurrentPen& current(AsicButton which) const;

    // Pressing a pen swatch: that button's pen becomes pen i with its colour of now.
    void choosePen(int pen, AsicButton which);
    // Double-clicking a pen swatch: the pen takes the level fields' texts and their colour.
    void setPenLevels(int pen, const AsicLevels& levels);
    // Puts a pen back as it was (an undo).
    void setPen(int pen, const AsicPen& p) { m_pens.at(std::size_t(pen)) = p; }
    // Painting: the pixel takes the button's current pen number and colour.
    void paint(int pixel, AsicButton which);
    void setPixel(int pixel, std::string pen, Colour colour);

    // A sprite file read: each text in turn becomes a pixel's pen from pixel 0; a pen
    // number 0..15 also brings that pen's colour of now, anything else keeps the colour.
    void loadPixelPens(const std::vector<std::string>& pens);
    // A palette file read: each entry in turn gives a pen its levels, from pen 0.
    void loadPenLevels(const std::vector<AsicLevels>& pens);

    // The text of the "Sprite Hex" tab. Each addition appends 16 lines, CR LF ended.
    const std::string& listing() const { return m_listing; }
    void appendSpriteLines();
    void appendPaletteWords();
    void clearListing() { m_listing.clear(); }

    // The 16 pens' palette words, "dw #0GRB" and CR LF each.
    std::string paletteWords() const;
    // One row's pen texts joined by commas, from column 0.
    std::string rowPens(int row) const;

private:
    Colour m_blank;
    std::array<AsicPen, kPenCount> m_pens;
    std::array<AsicPixel, kPixelCount> m_pixels;
    AsicCurrentPen m_front;
    AsicCurrentPen m_back;
    std::string m_listing;
};

} // namespace tarvo
