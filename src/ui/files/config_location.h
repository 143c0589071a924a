#pragma once
// Where "tarvo.cfg" lives. Every reader and writer of the file asks here.

#include "core/files/tarvo_config.h"

#include <QString>
#include <string>

namespace tarvo {

// The application folder when it can be written (a portable install, the build tree),
// otherwise userFolder.
QString chooseConfigFolder(const QString& applicationFolder, const QString& userFolder);

// The folder of "tarvo.cfg" for this run: the rule above over the application folder and
// the user's configuration folder for the program.
QString configFolder();
QString configFilePath();
// The same path as the core file functions take it.
std::string configFileName();

// Puts "tarvo.cfg" into folder, whatever the rule says; an empty folder restores the
// rule. For tests, which keep the file inside their own temporary folder.
void overrideConfigFolder(const QString& folder);

// The block editor's and the mapper's read of their image and assembler folders.
inline void leerRutaMapa(MapFolders& folders)
{
    leerRutaMapa(configFileName(), folders);
}

} // namespace tarvo
