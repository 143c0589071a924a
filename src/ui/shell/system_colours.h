#pragma once
// The named system colours the windows use, chosen once from the platform palette.

#include <QColor>

namespace tarvo {

enum class SystemColour
{
    ApplicationWorkspace,
    WindowBackground,
    MenuText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    ButtonFace,
    Desktop,
};

QColor systemColour(SystemColour which);

} // namespace tarvo
