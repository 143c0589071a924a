/*
 * Works out which folder the import windows save into and writes a picture box's drawing there,
 * with the outcome returned as a Result.
 */
#include "ui/import/import_folder.h"

#include "ui/import/form_importar_texts.h"
#include "ui/shell/picture_box.h"

#include <QDir>

namespace tarvo {

QString ImportFolder::folder() const
{
    if (!usesOwnFolder())
        return value;
    return QDir(configFolder).filePath(QLatin1String(kOwnFolder));
}

QString ImportFolder::file(const QString& name) const
{
    return QDir(folder()).filePath(name);
}

Result<QString> saveIntoImportFolder(const ImportFolder& folder, const QString& name,
                                     const PictureBox& box)
{
    const QString path = QDir::toNativeSeparators(folder.file(name));
    QString error;
    // Comes before saveBmp, which needs the folder to exist. mkpath also succeeds when the folder
    // is already there, so later saves pass too.
    if (folder.usesOwnFolder() && !QDir().mkpath(folder.folder()))
        error =
            form_importar_texts::kCannotMakeFolder.arg(QDir::toNativeSeparators(folder.folder()));
    else if (box.saveBmp(folder.file(name), &error))
        return Result<QString>::success(path);
    return Result<QString>::failure(error.toStdString(), path.toStdString());
}

} // namespace tarvo
