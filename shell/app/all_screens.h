// Every screen of the program.
#pragma once

namespace shell {

class ScreenRegistry;

/** Makes every screen of the program known to the registry; none is built yet. */
void addAllScreens(ScreenRegistry &registry);

} // namespace shell
