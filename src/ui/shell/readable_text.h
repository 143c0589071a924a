#pragma once
// Text on a coloured ground: black or white, whichever stands out more, so that a caption
// reads on every one of the 27 colours (a pen number on bright yellow, say).

#include <QColor>

namespace tarvo {

// Black on a light ground, white on a dark one, by the ground's relative luminance (the
// contrast measure of the web's accessibility guidelines).
QColor readableTextColour(const QColor& background);

} // namespace tarvo
