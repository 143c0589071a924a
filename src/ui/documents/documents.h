#pragma once
// Everything the person edits, owned once for the whole program: the sprite workspace, the
// palette editor's working pens, the bank, the ASIC sprite, the mapping assistant's folders
// and the screen being mapped, with one undo group over every document's history. Windows
// come and go holding references; the documents, and their histories, stay.

#include "core/base/colour.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUndoGroup>
#include <functional>
#include <string>

class QUndoStack;

namespace tarvo {

class AsicDocument;
class BankDocument;
class MapWorkspace;
class MapperDocument;
class PaletteDocument;
class Workspace;

class Documents : public QObject
{
    Q_OBJECT
public:
    // configFolder says, each time it is asked, where the mapping assistant's folder file and
    // the ASIC sprite's files are; asicBackground is the colour of an ASIC pixel never drawn.
    Documents(std::function<std::string()> configFolder, Colour asicBackground,
              QObject* parent = nullptr);

    Workspace* sprite() const { return m_sprite; }
    PaletteDocument* palette() const { return m_palette; }
    BankDocument* bank() const { return m_bank; }
    // Made on first use, in the folder of that moment.
    AsicDocument* asic();
    // Whether the ASIC sprite was made yet: nothing of it can be unsaved before.
    bool hasAsic() const { return m_asic != nullptr; }
    MapWorkspace* maps() const { return m_maps; }
    MapperDocument* mapper() const { return m_mapper; }
    QUndoGroup* undoGroup() { return &m_group; }

    // Puts stack in the group, at any time, and ties it to window: while window is the
    // active one, stack is the one undo and redo act on. Tying a window again replaces its
    // stack; a window that is destroyed is forgotten, and so is a destroyed stack.
    void addStack(QUndoStack* stack, QObject* window);
    // The window that became active: its stack becomes the active one, and a window tied
    // to none (or none at all) leaves no stack active. The active window destroyed leaves
    // none active either.
    void activateWindow(QObject* window);
    // The stack tied to window, or nullptr.
    QUndoStack* stackOf(QObject* window) const;

private:
    std::function<std::string()> m_configFolder;
    Colour m_asicBackground;
    QUndoGroup m_group;
    Workspace* m_sprite;
    PaletteDocument* m_palette;
    BankDocument* m_bank;
    AsicDocument* m_asic = nullptr;
    MapWorkspace* m_maps;
    MapperDocument* m_mapper;
    QHash<QObject*, QPointer<QUndoStack>> m_windows;
    QPointer<QObject> m_active;
};

} // namespace tarvo
