// Every screen of the program, registered in one block.
#include "all_screens.h"

#include "frmOpamp.h"
#include "frmOpamp1.h"
#include "menu_screens.h"
#include "screen_registry.h"

namespace shell {

void addAllScreens(ScreenRegistry &registry)
{
    addMenuScreens(registry);
    registry.add<frmOpamp>();
    registry.add<frmOpamp1>();
}

} // namespace shell
