// The menu and notice screens of the shell.
#pragma once

namespace shell {

class ScreenRegistry;

/** Makes the main menu, the three sub-menus and the notice screen known to the registry. */
void addMenuScreens(ScreenRegistry &registry);

} // namespace shell
