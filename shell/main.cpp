// Ohmworks: start-up. Builds the main menu, shows it, and hands events to the screens until Quit.
#include "all_screens.h"
#include "navigation.h"
#include "platform.h"
#include "screen_registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::start(registry, "frmMainMenu");
    return QApplication::exec();
}
