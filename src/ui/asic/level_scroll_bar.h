#pragma once
// A vertical scroll bar for a colour level: 15 at the top, 0 at the bottom, up meaning a
// higher level however it is moved.

#include "ui/shell/upward_scroll_bar.h"

namespace tarvo {

class LevelScrollBar : public UpwardScrollBar
{
    Q_OBJECT
public:
    explicit LevelScrollBar(int maximum, QWidget* parent = nullptr);
};

} // namespace tarvo
