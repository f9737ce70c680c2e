// Ohmworks: start-up. Answers the command line, opens the display, builds the main menu, shows
// it, and hands events to the screens until Quit.
#include "all_screens.h"
#include "command_line.h"
#include "platform.h"
#include "screen_registry.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const int status = shell::answerCommandLine(argc, argv); status >= 0)
        return status;
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::start(registry, "frmMainMenu");
    return QApplication::exec();
}
