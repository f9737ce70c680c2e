// Registers the menu and notice screens.
#include "menu_screens.h"

#include "frmFuture.h"
#include "frmMainMenu.h"
#include "frmOpampMenu.h"
#include "frmResistorMenu.h"
#include "frmTimerMenu.h"
#include "screen_registry.h"

namespace shell {

void addMenuScreens(ScreenRegistry &registry)
{
    registry.add<frmMainMenu>();
    registry.add<frmFuture>();
    registry.add<frmResistorMenu>();
    registry.add<frmOpampMenu>();
    registry.add<frmTimerMenu>();
}

} // namespace shell
