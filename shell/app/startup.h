// Start-up: the application's set-up, and the first screen.
#pragma once

#include <string_view>

namespace shell {

class Screen;
class ScreenRegistry;

/**
 * Once per process, right after the application object: the style and the screen readers' view
 * of the screens (both before any screen exists), the application's names, and the desktop's
 * input settings. See platform.h for what comes before the application object.
 */
void init();

/**
 * Builds the start-up screen and shows it centred, then gives the program its window icon;
 * nothing else is built.
 */
Screen &start(ScreenRegistry &registry, std::string_view startUpScreen);

} // namespace shell
