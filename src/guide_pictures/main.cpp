// Makes the guide's pictures: starts the frame in a scratch folder, opens each window the
// way the menu and the buttons do, and grabs it, title bar and all, into FOLDER/NAME.png.

#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/child_window.h"
#include "ui/shell/message_box.h"
#include "ui/sprite/form_tarvo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using namespace tarvo;

struct Shot
{
    const char* name;
    // The window's content by its object name; none for the whole frame.
    const char* content;
    // Opens the window as the menu or a button does.
    std::function<void(FormTarvoMdi&)> open;
};

// A bank of one small sprite, so that the bank window has something to show.
constexpr char kBank[] = "1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"
                         "nave\r\n4,2\r\n1,0,2,0\r\n15,15,0,16\r\n";

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tarvo-guide-pictures FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "tarvo-guide-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    // A scratch "tarvo.cfg" and its folders, so no person's settings show in the pictures.
    QTemporaryDir scratch;
    overrideConfigFolder(scratch.path());
    setMessageHandler([](const QString& text, bool) {
        std::fprintf(stderr, "tarvo-guide-pictures: message: %s\n", qPrintable(text));
        return false;
    });

    FormTarvoMdi frame;
    frame.chooser()->actualizar_rutas();
    frame.show();
    const QString bank = QDir(scratch.path()).filePath(QStringLiteral("banco.spb"));
    if (QFile file(bank); file.open(QIODevice::WriteOnly))
        file.write(kBank);

    // The sprite editor first: the mapper minimises it.
    const Shot shots[] = {
        {"marco", nullptr, [](FormTarvoMdi&) {}},
        {"editor", "FormTarvo", [](FormTarvoMdi&) {}},
        {"zoom", "FormZoom", [](FormTarvoMdi& f) { f.zoom(true); }},
        {"paleta", "FormPaleta", [](FormTarvoMdi& f) { f.palette(true); }},
        {"archivo", "FormArchivo",
         [](FormTarvoMdi& f) { f.chooser()->request(QStringLiteral("CargaSprite")); }},
        {"banco", "FormBanco",
         [&bank](FormTarvoMdi& f) {
             f.spriteEditor()->setBankPath(bank);
             f.openBank();
         }},
        {"bloques", "FormBloques", [](FormTarvoMdi& f) { f.showBlockEditor(); }},
        {"mapeador", "FormMapeador", [](FormTarvoMdi& f) { f.mapper(true); }},
        {"importar", "FormImportar", [](FormTarvoMdi& f) { f.showImport(); }},
        {"imagen", "FormImagen", [](FormTarvoMdi& f) { f.showImagePicker(); }},
        {"asic", "FormAsic", [](FormTarvoMdi& f) { f.showAsic(); }},
        {"about", "FormAbout", [](FormTarvoMdi& f) { f.showAbout(); }},
        {"ayuda", "FormAyuda", [](FormTarvoMdi& f) { f.showGuide(); }},
    };
    int failed = 0;
    for (const Shot& shot : shots) {
        shot.open(frame);
        QWidget* window = &frame;
        if (shot.content) {
            QWidget* content = frame.findChild<QWidget*>(QLatin1String(shot.content));
            window = content ? childWindowOf(content) : nullptr;
            if (window)
                showChildWindow(content);
        }
        QApplication::processEvents();
        const QString path = QDir(out).filePath(QLatin1String(shot.name) + ".png");
        // A picture is replaced whole or not at all.
        QSaveFile file(path);
        if (!window || !file.open(QIODevice::WriteOnly) || !window->grab().save(&file, "PNG") ||
            !file.commit()) {
            std::fprintf(stderr, "tarvo-guide-pictures: no picture of %s\n", shot.name);
            ++failed;
            continue;
        }
        // One window at a time, so none covers the next (the frame stays).
        if (window != &frame && window != frame.spriteEditorWindow())
            window->hide();
    }
    setMessageHandler({});
    overrideConfigFolder({});
    return failed == 0 ? 0 : 1;
}
