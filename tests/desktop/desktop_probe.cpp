// What the program takes from the desktop it starts on, as its start-up leaves it: whether a
// platform theme plugin was loaded, and the cursor blinking and double-click time in use. Prints
// one line and ends: "theme-plugin NAME|none cursor-flash MS double-click MS".
#include "platform.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    // Queued behind what the start-up queued for the event loop's first turn.
    QTimer::singleShot(0, &application, [] {
        QByteArray plugin = "none";
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : maps.readAll().split('\n')) {
                const int at = line.indexOf("/platformthemes/");
                if (at >= 0) {
                    plugin = line.mid(at + 16);
                    break;
                }
            }
        }
        const QStyleHints *hints = QGuiApplication::styleHints();
        std::printf("theme-plugin %s cursor-flash %d double-click %d\n", plugin.constData(),
            hints->cursorFlashTime(), hints->mouseDoubleClickInterval());
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
