// What the program asks of Qt before the application starts: the display platform, and whether
// the desktop's platform theme is loaded.
#pragma once

#include <string>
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
    std::string_view displayOption{}; ///< the X display -display names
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
 * The one line that says no display could be opened, and how to give the program one, after the
 * program's name: what the user named, or what the environment held.
 */
std::string noDisplayMessage(const DisplayEnvironment &environment);

/**
 * Asks Qt for the chosen platform and, unless the user named one, for no desktop theme; called
 * before the application object is made. Until displayOpened(), a display Qt cannot open ends
 * the program with noDisplayMessage() on standard error and status 1, rather than with Qt's own
 * messages and an abort.
 */
void beforeApplication(int argc, char **argv);

/**
 * The application has its display: Qt's messages from opening it are passed on as they came.
 * Called by init().
 */
void displayOpened();

} // namespace shell
