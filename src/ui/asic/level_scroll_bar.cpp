#include "ui/asic/level_scroll_bar.h"

namespace tarvo {

LevelScrollBar::LevelScrollBar(int maximum, QWidget* parent) : UpwardScrollBar(parent)
{
    setRange(0, maximum);
    setSingleStep(1);
    setPageStep(1);
}

} // namespace tarvo
