#include "ui/import/screen_import.h"

#include "core/files/field_reader.h"
#include "core/files/file_pair_writer.h"
#include "core/palette/palette_file.h"
#include "core/screen/scr_file.h"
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
    return path.endsWith(QStringLiteral(".scr"), Qt::CaseInsensitive);
}

TakenPicture takeScreenFile(const QString& path, int mode, std::span<const int> inks,
                            QString& warning)
{
    const QString name = QDir::toNativeSeparators(path);
    // Well past a screen, so that a file of the wrong size is told its size.
    const FileRead file = readFile(QFile::encodeName(path).toStdString(), std::size_t(1) << 20);
    if (!file.ok())
        return {{}, {}, texts::kScreenCannotRead.arg(name)};
    const ScrRead read = readScrFile(*file.bytes, mode);
    if (!read.screen.ok())
        return {{}, {}, texts::kScreenFileBad.arg(name).arg(file.bytes->size())};
    if (!read.warning.empty())
        warning = texts::kScreenHeaderDamaged.arg(name);
    return {imageFromPicture(screenPicture(*read.screen.value, inks)), {}, {}};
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
    return box.clickedButton() == save;
}

QString screenPalettePath(const QString& path)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".pal"));
}

QString saveScreenFiles(const QString& path, const ConvertedScreen& converted)
{
    const QString fileName = QFileInfo(path).fileName();
    const auto name = amsdos::parseFileName(fileName.toStdString());
    if (!name)
        return texts::kScreenBadName.arg(fileName);
    PaletteInks inks{};
    std::copy_n(converted.inks.begin(), std::min(inks.size(), converted.inks.size()), inks.begin());
    const QString palette = screenPalettePath(path);
    // The palette first, as the command line writes it: a screen without its inks is no use.
    const PairWriteResult written =
        writeFilePair(QFile::encodeName(palette).toStdString(), savePalette(pensForInks(inks)),
                      QFile::encodeName(path).toStdString(), scrFileBytes(converted.screen, *name));
    if (!written.ok)
        return texts::kCannotSave.arg(QDir::toNativeSeparators(path),
                                      QString::fromStdString(written.error));
    return {};
}

} // namespace tarvo
