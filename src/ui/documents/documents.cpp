/*
 * Creates the documents as children of one QObject and routes undo and redo to the stack of the
 * active window. A window is tied to its stack in a hash, which activateWindow looks up to set the
 * group's active stack. Tying and activating may come in either order.
 */
#include "ui/documents/documents.h"

#include "ui/documents/asic_document.h"
#include "ui/documents/bank_document.h"
#include "ui/documents/mapper_document.h"
#include "ui/documents/palette_document.h"
#include "ui/documents/map_workspace.h"
#include "ui/documents/workspace.h"

#include <QDir>
#include <QUndoStack>

namespace tarvo {

// The folder function is copied into its member first and moved on to MapWorkspace afterwards;
// m_configFolder is declared earlier, so it is initialised first.
Documents::Documents(std::function<std::string()> configFolder, Colour asicBackground,
                     QObject* parent)
    : QObject(parent), m_configFolder(configFolder), m_asicBackground(asicBackground),
      m_sprite(new Workspace(this)), m_palette(new PaletteDocument(this)),
      m_bank(new BankDocument(this)), m_maps(new MapWorkspace(std::move(configFolder), this)),
      m_mapper(new MapperDocument(this))
{
}

// The folder is asked for only at the first call; later calls return the same document.
AsicDocument* Documents::asic()
{
    if (!m_asic)
        m_asic = new AsicDocument(
            QDir(QString::fromStdString(m_configFolder())).filePath(QStringLiteral("asic")),
            m_asicBackground, this);
    return m_asic;
}

void Documents::addStack(QUndoStack* stack, QObject* window)
{
    if (!stack || !window)
        return;
    if (!m_group.stacks().contains(stack))
        m_group.addStack(stack);
    // Connects once per window, so tying it again replaces the stack without a second handler.
    if (!m_windows.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] {
            m_windows.remove(window);
            // Already cleared when the window going was the active one.
            if (!m_active)
                activateWindow(nullptr);
        });
    m_windows.insert(window, stack);
    if (m_active == window)
        m_group.setActiveStack(stack);
}

void Documents::activateWindow(QObject* window)
{
    m_active = window;
    m_group.setActiveStack(stackOf(window));
}

QUndoStack* Documents::stackOf(QObject* window) const
{
    // The QPointer reads as null once its stack is destroyed.
    return window ? m_windows.value(window).data() : nullptr;
}

} // namespace tarvo
