#pragma once
// The sprite's width and height as the editor's fields and scroll bars hold them,
// with every correction the size rules make. Setting a field or a scroll bar runs its
// change at once, nested, exactly as the controls do; setting the value it already
// holds runs nothing.

#include "core/files/number.h"

#include <functional>
#include <string>

namespace tarvo {

class SpriteSize
{
public:
    static constexpr int kMaxWidth = 70;
    static constexpr int kMaxHeight = 40;

    const std::string& widthText() const { return m_widthText; }
    const std::string& heightText() const { return m_heightText; }
    int widthScroll() const { return m_widthScroll; }
    int heightScroll() const { return m_heightScroll; }
    int widthStep() const { return m_widthStep; }

    // The rectangle of visible cells, as the last size change left it.
    int shownWidth() const { return m_shownWidth; }
    int shownHeight() const { return m_shownHeight; }

    // The fields read as whole numbers within the grid (0 when not a number).
    int width() const;
    int height() const;

    void setWidthText(const std::string& text);
    void setHeightText(const std::string& text);
    // False when the scroll bar refuses the value (outside 0..maximum).
    bool setWidthScroll(int value);
    bool setHeightScroll(int value);
    void setWidthStep(int step) { m_widthStep = step; }

    // The width change. The mode switch and every loader call it directly too.
    void TextAncho_Change();
    void heightChange();

    // Hides every cell (the mode switch does this before it relays the grid).
    void hideAll();

    // Called after anything visible changed: a field, a scroll bar, the shown rectangle.
    std::function<void()> changed;

private:
    void showRect();
    void notify();

    std::string m_widthText = "70";
    std::string m_heightText = "40";
    int m_widthScroll = 0;
    int m_heightScroll = 0;
    int m_widthStep = 2;
    int m_shownWidth = kMaxWidth;
    int m_shownHeight = kMaxHeight;
};

} // namespace tarvo
