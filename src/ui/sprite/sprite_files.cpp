/*
 * Runs the sprite editor's saves and loads on a path already chosen, and turns failed results into
 * messages. Loads go through Workspace::changeSprite with a named step, while saves only read the
 * model. Just the sprite format's save and load mark the work as saved; the HEX and PNG operations
 * leave that state alone.
 */
#include "ui/sprite/sprite_files.h"

#include "core/base/file_result.h"
#include "core/encoding/hex_file.h"
#include "core/encoding/sprite_file.h"
#include "core/sheets/png_sheets.h"
#include "png/png_writer.h"
#include "ui/shell/message_box.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo_texts.h"

namespace tarvo::sprite_files {

namespace {

const QString kBadFile = QString::fromLatin1(kArchivoIncorrecto);

void report(QWidget* parent, bool ok)
{
    if (!ok)
        showMessage(parent, kBadFile);
}

bool load(Workspace* workspace, QWidget* parent, const QString& text,
          Result<void> (*loader)(const std::string&, EditorModel&), const QString& path)
{
    bool ok = false;
    const std::string file = path.toStdString();
    // The loader's outcome is both returned to changeSprite and kept in ok for the message; ok
    // starts false, so a loader that never ran counts as a failure.
    workspace->changeSprite(text, [&](EditorModel& m) {
        ok = loader(file, m).ok();
        return ok;
    });
    report(parent, ok);
    return ok;
}

} // namespace

bool GuardaSprite(Workspace* workspace, QWidget* parent, const QString& path)
{
    const bool ok = saveSpriteFile(path.toStdString(), workspace->model()).ok();
    report(parent, ok);
    // Marked only after a successful write, so a failed save still leaves the changes counted as
    // unsaved.
    if (ok)
        workspace->markSaved();
    return ok;
}

void CargaSprite(Workspace* workspace, QWidget* parent, const QString& path)
{
    if (load(workspace, parent, QStringLiteral("carga de sprite"), &tarvo::CargaSprite, path))
        workspace->markSaved();
}

void GeneraHex(Workspace* workspace, QWidget* parent, const QString& path)
{
    const EditorModel& model = workspace->model();
    report(parent, saveHexFile(path.toStdString(), model, model.sprite.mode()).ok());
}

void CargaHex(Workspace* workspace, QWidget* parent, const QString& path)
{
    // The mode picks the parser before the load starts, because the loader receives only the path
    // and the model.
    const bool mode0 = workspace->model().sprite.mode() == 0;
    load(workspace, parent, QStringLiteral("carga de HEX"),
         mode0 ? &tarvo::CargaHex : &tarvo::CargaHexModo1, path);
}

void GuardaPng(Workspace* workspace, QWidget* parent, const QString& path)
{
    const EditorModel& model = workspace->model();
    const auto picture = spritePng(model.sprite, model.pens, model.sprite.mode(), 1);
    // A picture that could not be made passes its error on as a failed write, so its value is
    // never dereferenced and one branch below reports both kinds of failure.
    const Result<void> written = picture.ok() ? writePngFile(path.toStdString(), *picture.value)
                                             : Result<void>::failure(picture.error);
    if (!written.ok())
        showMessage(parent, form_tarvo_texts::kCannotSavePng.arg(
                                path, QString::fromStdString(written.error)));
}

} // namespace tarvo::sprite_files
