// Start-up probe: the program's own start-up, which reports on stdout when the main menu has
// been painted and ends there. Used by bench/startup to time exec until painted; with the
// argument "memory" it also reports its resident set then.
#include "all_screens.h"
#include "platform.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include "paint_probe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::Screen &main = shell::start(registry, "frmMainMenu");
    reportFirstPaint(&main, argc > 1 && qstrcmp(argv[1], "memory") == 0);
    return QApplication::exec();
}
