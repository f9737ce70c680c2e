// Grabs every screen the program has to a PNG file, offscreen unless QT_QPA_PLATFORM names a
// platform: screenshots OUTDIR [SCALE]
#include "all_screens.h"
#include "platform.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStyleHints>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Offscreen unless a platform is named (the desktop test grabs them on a real X display).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    // The caret drawn steadily: a picture never depends on the moment the blink was caught.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const QStringList args = QApplication::arguments();
    const QDir out(args.size() > 1 ? args.at(1) : QStringLiteral("."));
    QDir().mkpath(out.path());

    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    for (const char *name : {"frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu",
             "frmTimerMenu", "frmOhms", "frmResistorColor", "frmResistorValue", "frmOpamp",
             "frmOpamp1", "frmMonoTimer", "frmAstableTimer"}) {
        if (!registry.knows(name))
            continue;
        shell::Screen &screen = registry.get(name);
        screen.present(nullptr);
        // Grabbed once it is the active window, as a user sees it: on a real display the focus
        // comes from the server a moment after the show, and with it the focused control's look.
        QElapsedTimer waited;
        waited.start();
        while (!screen.isActiveWindow() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QApplication::processEvents();
        const QString file = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!screen.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        screen.hide();
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
