#include "ui/shell/undo_keys.h"

#include <QAction>
#include <QUndoGroup>
#include <QWidget>

namespace tarvo {

UndoActions addUndoKeys(QUndoGroup* group, QWidget* host)
{
    UndoActions actions{group->createUndoAction(host, QStringLiteral("Deshacer")),
                        group->createRedoAction(host, QStringLiteral("Rehacer"))};
    actions.undo->setObjectName(QStringLiteral("Deshacer"));
    actions.redo->setObjectName(QStringLiteral("Rehacer"));
    actions.undo->setShortcuts(QKeySequence::Undo);
    actions.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {actions.undo, actions.redo}) {
        a->setShortcutContext(Qt::ApplicationShortcut);
        host->addAction(a);
    }
    return actions;
}

} // namespace tarvo
