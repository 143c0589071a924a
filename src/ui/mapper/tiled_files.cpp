/*
 * Runs the mapper's two Tiled jobs: each function fills a settings struct, hands it to the tiled
 * code and turns the returned JobOutcome into a single message box. Callers therefore need no
 * message of their own. Export reports just success or failure, while import also hands back the
 * error with its path, or the number of the one screen it wrote.
 */
#include "ui/mapper/tiled_files.h"

#include "core/blocks/map_names.h"
#include "tiled/tiled_maps.h"
#include "ui/mapper/form_mapeador_texts.h"
#include "ui/shell/message_box.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo {

namespace texts = form_mapeador_texts;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString written(const tiled::JobOutcome& outcome)
{
    QStringList names;
    for (const std::string& name : outcome.written)
        names << qs(name);
    return names.join(QStringLiteral(", "));
}

// Brings its own blank line, so it can be appended to a message as it is; without warnings it adds
// nothing.
QString warnings(const tiled::JobOutcome& outcome)
{
    QStringList lines;
    for (const std::string& w : outcome.warnings)
        lines << qs(w);
    return lines.isEmpty() ? QString() : QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

} // namespace

bool exportTiledMap(QWidget* parent, const MapFolderPaths& folders, ScreenSize size,
                    const PenColours& pens, const QString& path)
{
    tiled::ExportSettings settings;
    settings.folders = folders;
    settings.size = size;
    settings.pens = pens;
    // The files are written as a folder of their own, which the chooser cannot make: a
    // new one beside the name chosen, named after it.
    const QFileInfo chosen(path);
    // Only a final ".tmx", in either case, is dropped, so other dots survive: "casa.v2" stays
    // whole, and "casa.v2.TMX" also gives "casa.v2", written as "casa.v2-tiled/casa.v2.tmx".
    const QString stem = chosen.fileName().endsWith(QStringLiteral(".tmx"), Qt::CaseInsensitive)
                             ? chosen.completeBaseName()
                             : chosen.fileName();
    settings.output = chosen.dir()
                          .filePath(stem + QStringLiteral("-tiled/") + stem + QStringLiteral(".tmx"))
                          .toStdString();
    const tiled::JobOutcome outcome = tiled::exportMap(settings);
    if (!outcome.ok()) {
        showMessage(parent, texts::kTiledExportFailed.arg(qs(outcome.error)) + warnings(outcome));
        return false;
    }
    showMessage(parent, texts::kTiledExported.arg(qs(outcome.folder), written(outcome)) +
                            warnings(outcome));
    return true;
}

TiledImport importTiledMap(QWidget* parent, const MapFolderPaths& folders, const QString& path)
{
    TiledImport result;
    // Comes before the import because a single screen is written into this folder; on failure the
    // map is not read at all.
    const Result<void> ready = folders.prepare(MapFolder::Assembler);
    if (!ready.ok()) {
        showMessage(parent, texts::kTiledImportFailed.arg(qs(ready.error)));
        result.error = ready.error;
        result.path = ready.path;
        return result;
    }
    const QFileInfo map(path);
    tiled::ImportSettings settings;
    settings.input = path.toStdString();
    settings.screenPrefix = folders.prefix(MapFolder::Assembler);
    settings.output =
        map.dir().filePath(map.completeBaseName() + QStringLiteral("-pantallas")).toStdString();
    const tiled::JobOutcome outcome = tiled::importMap(settings);
    if (!outcome.ok()) {
        showMessage(parent, texts::kTiledImportFailed.arg(qs(outcome.error)));
        result.error = outcome.error;
        result.path = outcome.path;
        return result;
    }
    result.done = true;
    // One written file whose name starts with "map" means a single screen; any other result is
    // announced as a scheme.
    const bool oneScreen = outcome.written.size() == 1 &&
                           outcome.written.front().compare(0, 3, "map") == 0;
    if (oneScreen) {
        // Takes the three characters after "map": "map012" gives "012" and so 12, read as decimal
        // despite the leading zero. std::stoi throws when no digit stands there, so the screen
        // files' naming must keep the number in that place.
        result.screen = std::stoi(outcome.written.front().substr(3, 3));
        showMessage(parent, texts::kTiledScreenImported.arg(*result.screen).arg(
                                qs(folders.file(MapFolder::Assembler, outcome.written.front()))));
    } else {
        showMessage(parent, texts::kTiledSchemeImported.arg(qs(outcome.folder), written(outcome)));
    }
    return result;
}

} // namespace tarvo
