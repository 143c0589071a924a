#include "ui/shell/system_colours.h"

#include <QApplication>
#include <QPalette>

namespace tarvo {

QColor systemColour(SystemColour which)
{
    const QPalette palette = QApplication::palette();
    switch (which) {
    case SystemColour::ApplicationWorkspace:
        return palette.color(QPalette::Dark);
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Window);
    case SystemColour::MenuText:
        return palette.color(QPalette::WindowText);
    case SystemColour::CaptionText:
        return palette.color(QPalette::HighlightedText);
    case SystemColour::ActiveBorder:
        return palette.color(QPalette::Mid);
    case SystemColour::InactiveBorder:
        return palette.color(QPalette::Midlight);
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::Desktop:
        return palette.color(QPalette::Shadow);
    }
    return palette.color(QPalette::Window);
}

} // namespace tarvo
