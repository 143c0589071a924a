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

PictureSave saveIntoImportFolder(const ImportFolder& folder, const QString& name,
                                 const PictureBox& box)
{
    PictureSave save;
    save.path = QDir::toNativeSeparators(folder.file(name));
    if (folder.usesOwnFolder() && !QDir().mkpath(folder.folder())) {
        save.error =
            form_importar_texts::kCannotMakeFolder.arg(QDir::toNativeSeparators(folder.folder()));
        return save;
    }
    save.ok = box.saveBmp(folder.file(name), &save.error);
    return save;
}

} // namespace tarvo
