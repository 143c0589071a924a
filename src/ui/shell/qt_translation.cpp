#include "ui/shell/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvo {

bool installQtTranslation(QCoreApplication* app)
{
    return installQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtTranslation(QCoreApplication* app, const QString& folder)
{
    if (!app)
        return false;
    const QString name = QStringLiteral("TarvoQtTranslation");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    // qtbase holds the buttons; the older all-in-one file serves where only it is shipped.
    if (!translator->load(QStringLiteral("qtbase_es"), folder) &&
        !translator->load(QStringLiteral("qt_es"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tarvo
