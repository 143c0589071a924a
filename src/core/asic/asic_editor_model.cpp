/*
 * Holds the sprite being edited and passes colours on by copying: from a pen to the current pen
 * when it is chosen, and from there to each pixel painted. New levels for a pen therefore change
 * neither the current pens nor the pixels until choosePen or loadPixelPens copies the colour
 * again. The listing is separate text that the append methods only add to, so later painting does
 * not alter it.
 */
#include "core/asic/asic_editor_model.h"

namespace tarvo {

AsicEditorModel::AsicEditorModel(Colour blank) : m_blank(blank)
{
    for (AsicPen& p : m_pens)
        p.colour = blank;
    for (AsicPixel& p : m_pixels)
        p = {"0", m_pens[0].colour};
    m_front = m_back = {0, m_pens[0].colour};
}

const AsicCurrentPen& AsicEditorModel::current(AsicButton which) const
{
    return which == AsicButton::Front ? m_front : m_back;
}

void AsicEditorModel::choosePen(int pen, AsicButton which)
{
    // The parameter hides the method pen(), hence this->. A pen out of range throws here, before
    // either current pen changes.
    const AsicCurrentPen chosen{pen, this->pen(pen).colour};
    (which == AsicButton::Front ? m_front : m_back) = chosen;
}

void AsicEditorModel::setPenLevels(int pen, const AsicLevels& levels)
{
    AsicPen& p = m_pens.at(std::size_t(pen));
    p.levels = levels;
    p.colour = asicPenColour(levels, m_blank);
}

void AsicEditorModel::paint(int pixel, AsicButton which)
{
    const AsicCurrentPen& c = current(which);
    setPixel(pixel, std::to_string(c.number), c.colour);
}

void AsicEditorModel::setPixel(int pixel, std::string pen, Colour colour)
{
    m_pixels.at(std::size_t(pixel)) = {std::move(pen), colour};
}

void AsicEditorModel::loadPixelPens(const std::vector<std::string>& pens)
{
    // The shorter of the two sets the end: a short list leaves the remaining pixels as they were,
    // and extra texts are ignored.
    for (std::size_t n = 0; n < pens.size() && n < m_pixels.size(); ++n) {
        AsicPixel& p = m_pixels[n];
        if (const std::optional<int> number = asicNibble(pens[n])) {
            p.pen = std::to_string(*number);
            // Indexed without a check, which relies on asicNibble giving only 0 to 15.
            p.colour = m_pens[std::size_t(*number)].colour;
        } else {
            p.pen = pens[n];
        }
    }
}

void AsicEditorModel::loadPenLevels(const std::vector<AsicLevels>& pens)
{
    // Goes through setPenLevels so that each pen's colour follows its levels.
    for (std::size_t i = 0; i < pens.size() && i < m_pens.size(); ++i)
        setPenLevels(int(i), pens[i]);
}

std::string AsicEditorModel::rowPens(int row) const
{
    std::string line;
    for (int c = 0; c < kSide; ++c) {
        if (c > 0)
            line += ',';
        // Pixels are stored row by row: row 2 is pixels 32 to 47.
        line += pixel(row * kSide + c).pen;
    }
    return line;
}

void AsicEditorModel::appendSpriteLines()
{
    // Two blanks after "db" here and one in the file: listings and files already made look so.
    for (int r = 0; r < kSide; ++r)
        m_listing += "db  " + rowPens(r) + "\r\n";
}

void AsicEditorModel::appendPaletteWords()
{
    m_listing += paletteWords();
}

std::string AsicEditorModel::paletteWords() const
{
    std::string words;
    for (const AsicPen& p : m_pens)
        words += asicPaletteWord(p.levels) + "\r\n";
    return words;
}

} // namespace tarvo
