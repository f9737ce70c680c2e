// Moving between screens, and Quit.
#pragma once

#include <string_view>

namespace shell {

class Screen;

/**
 * Hides `from` and shows the target screen, building it on first use. A target that the
 * program does not have yet leaves everything as it is.
 */
void navigate(Screen &from, std::string_view target);

/** Ends the program at once, from any screen. */
void quit();

} // namespace shell
