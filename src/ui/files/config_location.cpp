/*
 * Settles which folder holds the configuration file: the override if one is set, otherwise the
 * application folder when it can be written, otherwise the user's configuration folder. Both path
 * functions go through configFolder(), and nothing is cached, so a new override counts from the
 * next call.
 */
#include "ui/files/config_location.h"

#include "core/shell/app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvo {

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString chooseConfigFolder(const QString& applicationFolder, const QString& userFolder)
{
    const QFileInfo app(applicationFolder);
    if (!applicationFolder.isEmpty() && app.isDir() && app.isWritable())
        return applicationFolder;
    return userFolder;
}

QString configFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    QString app = QString::fromStdString(applicationFolder());
    // This fallback needs the QCoreApplication object to exist already.
    if (app.isEmpty())
        app = QCoreApplication::applicationDirPath();
    return chooseConfigFolder(app,
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString configFilePath()
{
    return QDir(configFolder()).filePath(QString::fromUtf8(kConfigFileName));
}

std::string configFileName()
{
    return QFile::encodeName(configFilePath()).toStdString();
}

void overrideConfigFolder(const QString& folder)
{
    // An empty folder switches the override off, because configFolder() tests for emptiness.
    overridden() = folder;
}

} // namespace tarvo
