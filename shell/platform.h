// What the program asks of Qt before the application starts: the display platform, and whether
// the desktop's platform theme is loaded.
#pragma once

#include <string_view>

namespace shell {

/** What the choice depends on: the environment and the command line as the program found them. */
struct DisplayEnvironment
{
    std::string_view qtPlatform{};     ///< QT_QPA_PLATFORM
    std::string_view x11Display{};     ///< DISPLAY
    std::string_view waylandDisplay{}; ///< WAYLAND_DISPLAY
    std::string_view qtPlatformTheme{}; ///< QT_QPA_PLATFORMTHEME
    bool platformOption = false;      ///< -platform given on the command line
    bool platformThemeOption = false; ///< -platformtheme given on the command line
};

/**
 * The platform to ask Qt for, or "" to leave Qt's own choice. A Wayland compositor places every
 * window itself and forgets where the user moved it, so the X11 platform (through XWayland) is
 * preferred wherever an X display is at hand, with native Wayland as the fallback when that
 * display cannot be reached. A platform the user names (QT_QPA_PLATFORM, -platform) is theirs.
 */
std::string_view choosePlatform(const DisplayEnvironment &environment);

/**
 * Whether the desktop's platform theme is loaded. The screens' look is fixed (their own colours
 * and fonts in one style), so what a desktop's theme plugin brings (the GTK theme on GNOME and
 * XFCE, Plasma's on KDE: toolkit libraries, their palette and fonts) would change nothing but the
 * message box and cost start-up time and memory; the desktop's input settings are read without it
 * (desktop_input.h). A theme the user names (QT_QPA_PLATFORMTHEME, -platformtheme) is theirs.
 */
bool useDesktopTheme(const DisplayEnvironment &environment);

/** The environment and command line of this process. */
DisplayEnvironment displayEnvironment(int argc, char **argv);

/**
 * Asks Qt for the chosen platform and, unless the user named one, for no desktop theme; called
 * before the application object is made.
 */
void beforeApplication(int argc, char **argv);

} // namespace shell
