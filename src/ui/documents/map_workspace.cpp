/*
 * Holds the mapping assistant's shared folders and block list start, and signals changes to
 * whichever windows listen.
 */
#include "ui/documents/map_workspace.h"

#include "core/blocks/map_names.h"

namespace tarvo {

// m_folders must ask the member, as the parameter has already been moved from.
MapWorkspace::MapWorkspace(std::function<std::string()> configFolder, QObject* parent)
    : QObject(parent), m_configFolder(std::move(configFolder)),
      m_folders(m_configFolder ? m_configFolder() : std::string())
{
}

void MapWorkspace::leerRutaMapa()
{
    m_folders = MapFolderPaths::read(m_configFolder ? m_configFolder() : std::string());
    emit foldersChanged();
}

bool MapWorkspace::setBlockListFirst(int first)
{
    // A refused number leaves the old start in place and emits nothing.
    if (!isCollectedNumber(first))
        return false;
    if (first == m_blockListFirst)
        return true;
    m_blockListFirst = first;
    emit blockListFirstChanged(first);
    return true;
}

void MapWorkspace::notifyBlockStored(int)
{
    emit blockPicturesChanged();
}

} // namespace tarvo
