#pragma once
// Small pictures for the tool buttons, drawn here so they look the same everywhere.

#include <QIcon>

namespace tarvo {

enum class ToolIcon
{
    Pencil,
    Magnifier,
    PaintBucket,
    Copy,
    Paste,
    Scissors,
    WasteBin,
    MirrorLeftRight,
    MirrorTopBottom,
    GridLines,
    Exit,
    Save,
    Open,
};

QIcon toolIcon(ToolIcon which);

} // namespace tarvo
