// Leaks one block from inside a Qt event-loop callback, as a fault in window code
// would. Run under the test suppressions, LeakSanitizer must still report it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
int* g_lost = nullptr;

void windowCodeThatLeaks()
{
    g_lost = new int[97];
    g_lost[0] = 1;
    g_lost = nullptr;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &window, [] {
        windowCodeThatLeaks();
        QApplication::quit();
    });
    return QApplication::exec();
}
