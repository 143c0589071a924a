#pragma once
// The sprite editor's single keys: B pencil, G fill, Z zoom pick; X swaps the two
// colours; 0-9 and Alt+0-5 the left pen 0-15, Ctrl+Alt and Ctrl+Alt+Shift the same for
// the right pen (digits, which every keyboard layout has); [ and ] the previous and next
// left pen. In mode 1 only pens 0-3 answer. None acts while a field has the focus.

#include <QKeySequence>

class QWidget;

namespace tarvo {

class Workspace;

void addSpriteKeys(QWidget* editor, Workspace* workspace);

// The key that makes drawing pen 0-15 the colour of side (the left or the right button).
QKeySequence penKey(int pen, Qt::MouseButton side);

} // namespace tarvo
