// Every screen of the program, registered in one block.
#include "all_screens.h"

#include "menu_screens.h"

namespace shell {

void addAllScreens(ScreenRegistry &registry)
{
    addMenuScreens(registry);
}

} // namespace shell
