#pragma once
// Small pictures for the tool buttons, drawn here so they look the same everywhere.

#include <QIcon>
#include <QRect>

class QToolButton;
class QWidget;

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

// A named tool button that shows only its icon, so screen readers say its tip.
QToolButton* toolButton(const QString& name, ToolIcon icon, const QString& tip, QWidget* parent,
                        QRect at);

} // namespace tarvo
