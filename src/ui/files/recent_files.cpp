/*
 * Stores one list of paths per operation tag in QSettings, reading and writing it anew on each
 * call, so there is no state to keep in step.
 */
#include "ui/files/recent_files.h"

#include <QDir>
#include <QSettings>

namespace tarvo {

namespace {

QString key(const QString& tag)
{
    return QStringLiteral("recientes/") + tag;
}

void store(const QString& tag, const QStringList& paths)
{
    QSettings().setValue(key(tag), paths);
}

} // namespace

QStringList recentFiles(const QString& tag)
{
    return QSettings().value(key(tag)).toStringList().mid(0, kRecentFiles);
}

void addRecentFile(const QString& tag, const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QStringList paths = recentFiles(tag);
    // Removing before prepending moves a known path to the front instead of listing it twice.
    paths.removeAll(clean);
    paths.prepend(clean);
    store(tag, paths.mid(0, kRecentFiles));
}

void forgetRecentFile(const QString& tag, const QString& path)
{
    QStringList paths = recentFiles(tag);
    // The settings are written only if the path was in the list.
    if (paths.removeAll(QDir::cleanPath(path)) > 0)
        store(tag, paths);
}

} // namespace tarvo
