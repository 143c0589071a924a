#include "ui/documents/documents.h"

#include "ui/documents/mapper_document.h"
#include "ui/shell/map_workspace.h"
#include "ui/shell/workspace.h"

#include <QUndoStack>

namespace tarvo {

Documents::Documents(std::function<std::string()> configFolder, QObject* parent)
    : QObject(parent), m_sprite(new Workspace(this)),
      m_maps(new MapWorkspace(std::move(configFolder), this)), m_mapper(new MapperDocument(this))
{
}

void Documents::addStack(QUndoStack* stack, QObject* window)
{
    if (!stack || !window)
        return;
    if (!m_group.stacks().contains(stack))
        m_group.addStack(stack);
    if (!m_windows.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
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
    return window ? m_windows.value(window).data() : nullptr;
}

} // namespace tarvo
