/*
 * Reads a CPC screen file as a picture, shows a converted screen with the question about saving
 * it, and writes that screen with its palette. A screen read and a screen converted are both drawn
 * through screenPicture and imageFromPicture, so they look alike. askToSaveScreen only returns the
 * answer; the writing is done by saveScreenFiles.
 */
#include "ui/import/screen_import.h"

#include "core/files/file_pair_writer.h"
#include "core/formats/file_formats.h"
#include "core/screen/screen_conversion.h"
#include "picture/picture_reader.h"
#include "ui/import/form_importar_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace tarvo {

namespace texts = form_importar_texts;

bool isScreenFilePath(const QString& path)
{
    return kScreenFile.names(QFile::encodeName(path).toStdString());
}

TakenPicture takeScreenFile(const QString& path, int mode, std::span<const int> inks,
                            QString& warning)
{
    const QString name = QDir::toNativeSeparators(path);
    const ScrRead read = loadScrFile(QFile::encodeName(path).toStdString(), mode);
    TakenPicture taken;
    // fileRead tells the two failures apart: a file that was read but is no screen is reported
    // with its size in bytes.
    if (!read.ok()) {
        taken.error = (read.fileRead ? texts::kScreenFileBad.arg(name).arg(read.fileBytes)
                                     : texts::kScreenCannotRead.arg(name))
                          .toStdString();
        return taken;
    }
    if (!read.warning.empty())
        warning = texts::kScreenHeaderDamaged.arg(name);
    taken.value = imageFromPicture(screenPicture(*read.value, inks));
    return taken;
}

QImage screenImage(const ConvertedScreen& converted)
{
    return imageFromPicture(screenPicture(converted.screen, converted.inks));
}

bool askToSaveScreen(QWidget* parent, const ConvertedScreen& converted)
{
    QMessageBox box(parent);
    box.setWindowTitle(texts::kScreen);
    box.setText(texts::kScreenQuestion.arg(converted.screen.mode));
    box.setIconPixmap(QPixmap::fromImage(screenImage(converted)));
    QPushButton* save = box.addButton(texts::kSaveScreen, QMessageBox::AcceptRole);
    box.addButton(texts::kCancelScreen, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    // Escape or the close box is no click on save, so both count as a no.
    return box.clickedButton() == save;
}

QString screenPalettePath(const QString& path)
{
    const QFileInfo info(path);
    // Only the last extension is replaced: GAME.SCR gives GAME.pal and a.b.scr gives a.b.pal.
    // Without one, .pal is added to the whole name.
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".pal"));
}

QString saveScreenFiles(const QString& path, const ConvertedScreen& converted)
{
    const QString fileName = QFileInfo(path).fileName();
    // Checked before anything is written, as the file's header needs the parsed name.
    const auto name = amsdos::parseFileName(fileName.toStdString());
    if (!name)
        return texts::kScreenBadName.arg(fileName);
    PaletteInks inks{};
    // Inks past the size of the array are left out, and pens without an ink keep 0.
    std::copy_n(converted.inks.begin(), std::min(inks.size(), converted.inks.size()), inks.begin());
    const QString palette = screenPalettePath(path);
    // The palette first, as the command line writes it: a screen without its inks is no use.
    const PairWriteResult written =
        writeFilePair(QFile::encodeName(palette).toStdString(), savePalette(pensForInks(inks)),
                      QFile::encodeName(path).toStdString(), scrFileBytes(converted.screen, *name));
    if (!written.ok())
        return texts::kCannotSave.arg(QDir::toNativeSeparators(path),
                                      QString::fromStdString(written.error));
    return {};
}

} // namespace tarvo
