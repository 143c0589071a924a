#pragma once
// The mapping assistant's state for the running program, shared by the block editor and
// the mapper: the two map folders and the first number of the mapper's block list. Each
// window talks to it and listens to its signals, never to the other window.

#include "core/blocks/map_folder_paths.h"

#include <QObject>
#include <functional>
#include <string>

namespace tarvo {

class MapWorkspace : public QObject
{
    Q_OBJECT
public:
    // configFolder tells, when asked, the folder that holds "tarvo.cfg" now; empty: the
    // process's current folder.
    explicit MapWorkspace(std::function<std::string()> configFolder, QObject* parent = nullptr);

    const MapFolderPaths& folders() const { return m_folders; }
    // Reads the two folder values from "tarvo.cfg" afresh; a window's load calls it, so a
    // change of the file reaches the windows when they load again. Silent.
    void leerRutaMapa();

    // The first block the mapper's list shows, 0..255.
    int blockListFirst() const { return m_blockListFirst; }
    // False, changing nothing, outside 0..255; the same value signals nothing.
    bool setBlockListFirst(int first);

    // A transfer ran (block number, or -1 when the typed number was none): the block
    // pictures shown must be read again, whether or not the files changed.
    void notifyBlockStored(int number);

signals:
    void foldersChanged();
    void blockPicturesChanged();
    void blockListFirstChanged(int first);

private:
    std::function<std::string()> m_configFolder;
    MapFolderPaths m_folders;
    int m_blockListFirst = 0;
};

} // namespace tarvo
