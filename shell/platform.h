// Which of Qt's display platforms the program asks for, before the application starts.
#pragma once

#include <string_view>

namespace shell {

/** What the choice depends on: the environment and the command line as the program found them. */
struct DisplayEnvironment
{
    std::string_view qtPlatform{};     ///< QT_QPA_PLATFORM
    std::string_view x11Display{};     ///< DISPLAY
    std::string_view waylandDisplay{}; ///< WAYLAND_DISPLAY
    bool platformOption = false;     ///< -platform given on the command line
};

/**
 * The platform to ask Qt for, or "" to leave Qt's own choice. A Wayland compositor places every
 * window itself and forgets where the user moved it, so the X11 platform (through XWayland) is
 * preferred wherever an X display is at hand, with native Wayland as the fallback when that
 * display cannot be reached. A platform the user names (QT_QPA_PLATFORM, -platform) is theirs.
 */
std::string_view choosePlatform(const DisplayEnvironment &environment);

/** The environment and command line of this process. */
DisplayEnvironment displayEnvironment(int argc, char **argv);

/** Asks Qt for the chosen platform; called before the application object is made. */
void preferPlatform(int argc, char **argv);

} // namespace shell
