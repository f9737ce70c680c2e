// The display platform and the platform theme, chosen from the environment.
#include "platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdlib>

namespace shell {

namespace {

std::string_view variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::string_view choosePlatform(const DisplayEnvironment &environment)
{
    if (!environment.qtPlatform.empty() || environment.platformOption)
        return {};
    if (environment.x11Display.empty())
        return {};
    return environment.waylandDisplay.empty() ? "xcb" : "xcb;wayland";
}

bool useDesktopTheme(const DisplayEnvironment &environment)
{
    return !environment.qtPlatformTheme.empty() || environment.platformThemeOption;
}

DisplayEnvironment displayEnvironment(int argc, char **argv)
{
    DisplayEnvironment environment{.qtPlatform = variable("QT_QPA_PLATFORM"),
        .x11Display = variable("DISPLAY"),
        .waylandDisplay = variable("WAYLAND_DISPLAY"),
        .qtPlatformTheme = variable("QT_QPA_PLATFORMTHEME")};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            environment.platformOption = true;
        else if (argument == "-platformtheme" || argument == "--platformtheme")
            environment.platformThemeOption = true;
    }
    return environment;
}

void beforeApplication(int argc, char **argv)
{
    const DisplayEnvironment environment = displayEnvironment(argc, argv);
    const std::string_view platform = choosePlatform(environment);
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
    // Not aware of the desktop's settings, Qt asks the platform for no theme of the desktop's
    // (the one it names first is then the generic one, which every desktop shares).
    if (!useDesktopTheme(environment))
        QGuiApplication::setDesktopSettingsAware(false);
}

} // namespace shell
