#include "ui/shell/form_tarvo_mdi.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvo"));
    QApplication::setOrganizationName(QStringLiteral("tarvo"));
    tarvo::FormTarvoMdi frame;
    frame.showMaximized();
    return QApplication::exec();
}
