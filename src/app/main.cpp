#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/qt_translation.h"

#include <QApplication>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "uso: tarvo [--help] [--version] [opciones de Qt]\n\n"
    "TARVO, editor de sprites del Amstrad CPC.\n\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "  -v, --version  muestra la versión y termina\n\n"
    "Acepta también las opciones de todo programa Qt (-platform, -style...).\n"
    "Las conversiones sin ventana las hace tarvo-convert.\n";

} // namespace

int main(int argc, char* argv[])
{
    // Answered before the application object exists: no window, and no display needed.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version" || arg == "-v") {
            std::fputs("tarvo " TARVO_VERSION "\n", stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvo"));
    QApplication::setOrganizationName(QStringLiteral("tarvo"));
    // Without the translation files the buttons stay in English; nothing else depends on it.
    tarvo::installQtTranslation(&app);
    tarvo::FormTarvoMdi frame;
    frame.showMaximized();
    return QApplication::exec();
}
