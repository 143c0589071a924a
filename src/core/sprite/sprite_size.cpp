/*
 * Keeps each size field, its scroll bar and the shown rectangle in step. A changed text runs the
 * size rules, which may rewrite either text, then move the scroll bar, which writes its number
 * back as text; these calls nest until a setter finds its value already held. The rectangle is
 * updated last, so a change that stops early leaves the old one showing.
 */
#include "core/sprite/sprite_size.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// Whole numbers round half to even, as the old size fields did.
long roundWhole(double v)
{
    return std::lrint(v);
}

// A field's number as a count of cells, 0 to max.
int cellCount(double v, int max)
{
    // Clamping first keeps the conversion to int in range: with max 40, 12.5 gives 12 and 99 gives
    // 40.
    return int(roundWhole(std::clamp(v, 0.0, double(max))));
}

int clampedField(const std::string& text, int max)
{
    const auto v = readNumber(text);
    return v ? cellCount(*v, max) : 0;
}

} // namespace

int SpriteSize::width() const
{
    return clampedField(m_widthText, kMaxWidth);
}
int SpriteSize::height() const
{
    return clampedField(m_heightText, kMaxHeight);
}

void SpriteSize::notify()
{
    if (changed)
        changed();
}

void SpriteSize::setWidthText(const std::string& text)
{
    if (text == m_widthText)
        return;
    m_widthText = text;
    notify();
    TextAncho_Change();
}

void SpriteSize::setHeightText(const std::string& text)
{
    if (text == m_heightText)
        return;
    m_heightText = text;
    notify();
    heightChange();
}

bool SpriteSize::setWidthScroll(int value)
{
    if (value < 0 || value > kMaxWidth)
        return false;
    if (value == m_widthScroll)
        return true;
    // Stored before the text is set, because the nested width change calls back here and must find
    // the value equal to end the recursion.
    m_widthScroll = value;
    notify();
    setWidthText(std::to_string(value));
    return true;
}

bool SpriteSize::setHeightScroll(int value)
{
    if (value < 0 || value > kMaxHeight)
        return false;
    if (value == m_heightScroll)
        return true;
    m_heightScroll = value;
    notify();
    setHeightText(std::to_string(value));
    return true;
}

void SpriteSize::TextAncho_Change()
{
    if (m_heightText.empty() || m_widthText.empty())
        return;
    // Every correction below changes a field, which runs its own change nested;
    // so each step reads the fields afresh.
    const auto height = readNumber(m_heightText);
    if (!height)
        return;
    if (*height > kMaxHeight)
        setHeightText(std::to_string(kMaxHeight));
    auto width = readNumber(m_widthText);
    if (!width)
        return;
    if (*width > kMaxWidth)
        setWidthText(std::to_string(kMaxWidth));
    width = readNumber(m_widthText);
    if (!width)
        return;
    // An odd or fractional width falls back to the scroll bar's value: with the bar at 20, "7"
    // becomes "20".
    if (std::fmod(*width, 2.0) != 0.0)
        setWidthText(std::to_string(m_widthScroll));
    width = readNumber(m_widthText);
    // Only far negative numbers can still exceed this bound, which keeps the int conversion below
    // in range.
    if (!width || std::fabs(*width) > 1e9)
        return;
    // A negative even width such as "-2" is refused here; its text stays.
    if (!setWidthScroll(int(roundWhole(*width))))
        return;
    showRect();
}

void SpriteSize::heightChange()
{
    if (m_heightText.empty() || m_widthText.empty())
        return;
    auto height = readNumber(m_heightText);
    if (!height)
        return;
    if (*height > kMaxHeight)
        setHeightText(std::to_string(kMaxHeight));
    const auto width = readNumber(m_widthText);
    if (!width)
        return;
    if (*width > kMaxWidth)
        setWidthText(std::to_string(kMaxWidth));
    height = readNumber(m_heightText);
    if (!height || std::fabs(*height) > 1e9)
        return;
    // No even rule applies to heights: "12.5" moves the bar to 12.
    if (!setHeightScroll(int(roundWhole(*height))))
        return;
    showRect();
}

void SpriteSize::hideAll()
{
    // The texts and scroll bars stay, so showRect can restore the rectangle from them.
    m_shownWidth = 0;
    m_shownHeight = 0;
    notify();
}

void SpriteSize::showRect()
{
    const auto width = readNumber(m_widthText);
    const auto height = readNumber(m_heightText);
    if (!width || !height)
        return;
    m_shownWidth = cellCount(*width, kMaxWidth);
    m_shownHeight = cellCount(*height, kMaxHeight);
    notify();
}

} // namespace tarvo
