#pragma once
// Everything the person edits, owned once for the whole program: the sprite workspace, the
// mapping assistant's folders and the screen being mapped, with one undo group over every
// document's history. Windows come and go holding references; the documents, and their
// histories, stay.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUndoGroup>
#include <functional>
#include <string>

class QUndoStack;

namespace tarvo {

class MapWorkspace;
class MapperDocument;
class Workspace;

class Documents : public QObject
{
    Q_OBJECT
public:
    // configFolder says, each time it is asked, where the mapping assistant's folder file is.
    explicit Documents(std::function<std::string()> configFolder, QObject* parent = nullptr);

    Workspace* sprite() const { return m_sprite; }
    MapWorkspace* maps() const { return m_maps; }
    MapperDocument* mapper() const { return m_mapper; }
    QUndoGroup* undoGroup() { return &m_group; }

    // Puts stack in the group, at any time, and ties it to window: while window is the
    // active one, stack is the one undo and redo act on. Tying a window again replaces its
    // stack; a window that is destroyed is forgotten, and so is a destroyed stack.
    void addStack(QUndoStack* stack, QObject* window);
    // The window that became active: its stack becomes the active one, and a window tied
    // to none leaves no stack active.
    void activateWindow(QObject* window);
    // The stack tied to window, or nullptr.
    QUndoStack* stackOf(QObject* window) const;

private:
    QUndoGroup m_group;
    Workspace* m_sprite;
    MapWorkspace* m_maps;
    MapperDocument* m_mapper;
    QHash<QObject*, QPointer<QUndoStack>> m_windows;
    QPointer<QObject> m_active;
};

} // namespace tarvo
