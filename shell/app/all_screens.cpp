// Every screen of the program, registered in one block.
#include "all_screens.h"

#include "frmAstableTimer.h"
#include "frmMonoTimer.h"
#include "frmOhms.h"
#include "frmOpamp.h"
#include "frmOpamp1.h"
#include "frmResistorColor.h"
#include "frmResistorValue.h"
#include "menu_screens.h"
#include "screen_registry.h"

namespace shell {

void addAllScreens(ScreenRegistry &registry)
{
    addMenuScreens(registry);
    registry.add<frmOhms>();
    registry.add<frmResistorColor>();
    registry.add<frmResistorValue>();
    registry.add<frmOpamp>();
    registry.add<frmOpamp1>();
    registry.add<frmMonoTimer>();
    registry.add<frmAstableTimer>();
}

} // namespace shell
