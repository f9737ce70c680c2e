// The display platform chosen from the environment.
#include "platform.h"

#include <QByteArray>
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

DisplayEnvironment displayEnvironment(int argc, char **argv)
{
    DisplayEnvironment environment{.qtPlatform = variable("QT_QPA_PLATFORM"),
        .x11Display = variable("DISPLAY"),
        .waylandDisplay = variable("WAYLAND_DISPLAY")};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            environment.platformOption = true;
    }
    return environment;
}

void preferPlatform(int argc, char **argv)
{
    const std::string_view platform = choosePlatform(displayEnvironment(argc, argv));
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
}

} // namespace shell
