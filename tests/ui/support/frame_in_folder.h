#pragma once
// The real frame with "tarvo.cfg" and every file inside the test's own folder.

#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QTemporaryDir>

namespace tarvo::test {

struct FrameInFolder
{
    QTemporaryDir dir;
    FormTarvoMdi frame;
    Workspace* ws = frame.workspace();
    FormTarvo* editor = frame.spriteEditor();

    FrameInFolder()
    {
        overrideConfigFolder(dir.path());
        frame.chooser()->actualizar_rutas(); // not a first run: no message about the file
        frame.show();
    }
    ~FrameInFolder() { overrideConfigFolder({}); }
    FrameInFolder(const FrameInFolder&) = delete;
    FrameInFolder& operator=(const FrameInFolder&) = delete;

    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace tarvo::test
