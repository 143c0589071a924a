#pragma once
// Where the import windows write their pictures ("resize" and the picked cell): the
// "imagenes" folder of "tarvo.cfg", or a folder of our own beside "tarvo.cfg" while that
// value is empty, so that nothing lands in whatever folder the program was started from.

#include "core/base/result.h"

#include <QString>

namespace tarvo {

class PictureBox;

struct ImportFolder
{
    QString value;        // the "imagenes" value, as the file holds it
    QString configFolder; // the folder of "tarvo.cfg"

    static constexpr const char* kOwnFolder = "imagenes";

    bool usesOwnFolder() const { return value.isEmpty(); }
    QString folder() const;
    QString file(const QString& name) const;
};

// Saves what box draws as a Windows bitmap named name in folder, through the atomic
// writer: a failed save keeps the old file. Our own folder is made first; a folder the
// value names is the user's and never made. The value is the path written, in the
// system's separators; a failure names the path it was to go to.
Result<QString> saveIntoImportFolder(const ImportFolder& folder, const QString& name,
                                     const PictureBox& box);

} // namespace tarvo
