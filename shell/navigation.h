// Moving between screens, start-up and Quit.
#pragma once

#include <string_view>

namespace shell {

class Screen;
class ScreenRegistry;

/**
 * Hides `from` and shows the target screen, building it on first use. A target that the
 * program does not have yet leaves everything as it is.
 */
void navigate(Screen &from, std::string_view target);

/** Builds the start-up screen and shows it centred; nothing else is built. */
Screen &start(ScreenRegistry &registry, std::string_view startUpScreen);

/** Ends the program at once, from any screen. */
void quit();

/** Once per process: the pictures' resource, the widget style, fonts and the application. */
void init();

} // namespace shell
