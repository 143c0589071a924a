#pragma once
// The program's one undo and one redo.

class QAction;
class QUndoGroup;
class QWidget;

namespace tarvo {

struct UndoActions
{
    QAction* undo;
    QAction* redo;
};

// "Deshacer ..." and "Rehacer ..." on the group's active stack, on host: Ctrl+Z on undo,
// Ctrl+Shift+Z and Ctrl+Y on redo, anywhere in the program (an open menu too) while no
// modal box is up. No window has keys of its own, so none can act on a history other than
// the one its document gives the group.
UndoActions addUndoKeys(QUndoGroup* group, QWidget* host);

} // namespace tarvo
