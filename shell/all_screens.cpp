// Every screen of the program, registered in one block.
#include "all_screens.h"

#include "frmResistorColor.h"
#include "frmResistorValue.h"
#include "menu_screens.h"
#include "screen_registry.h"

namespace shell {

void addAllScreens(ScreenRegistry &registry)
{
    addMenuScreens(registry);
    registry.add<frmResistorColor>();
    registry.add<frmResistorValue>();
}

} // namespace shell
