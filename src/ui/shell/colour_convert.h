#pragma once
// Between the model's 0x00BBGGRR colours and Qt's colours.

#include "core/base/colour.h"

#include <QColor>

namespace tarvo {

inline QColor toQColor(Colour c)
{
    return QColor(red(c), green(c), blue(c));
}
inline Colour fromQColor(const QColor& c)
{
    return Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
}

} // namespace tarvo
