// The display platform and the platform theme, chosen from the environment.
#include "platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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
    if (environment.x11Display.empty() && environment.displayOption.empty())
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
        else if ((argument == "-display" || argument == "--display") && i + 1 < argc)
            environment.displayOption = argv[i + 1];
    }
    return environment;
}

std::string noDisplayMessage(const DisplayEnvironment &environment)
{
    const auto quoted = [](std::string_view s) {
        std::string q(1, '"');
        q.append(s).push_back('"');
        return q;
    };
    std::string message = "ohmworks: cannot open a display";
    if (!environment.qtPlatform.empty())
        return message + " on the platform QT_QPA_PLATFORM names, " + quoted(environment.qtPlatform);
    if (environment.platformOption)
        return message + " on the platform -platform names";
    if (!environment.displayOption.empty())
        return message + ": is an X server running on " + quoted(environment.displayOption)
            + " (-display), and may this user use it?";
    if (!environment.x11Display.empty()) {
        message += ": is an X server running on " + quoted(environment.x11Display) + " (DISPLAY)";
        if (!environment.waylandDisplay.empty())
            message += " or a Wayland compositor on " + quoted(environment.waylandDisplay)
                + " (WAYLAND_DISPLAY)";
        return message + ", and may this user use it?";
    }
    if (!environment.waylandDisplay.empty())
        return message + ": is a Wayland compositor running on "
            + quoted(environment.waylandDisplay) + " (WAYLAND_DISPLAY)?";
    return message + ": set DISPLAY or WAYLAND_DISPLAY";
}

namespace {

// While the display is being opened: Qt's messages, held back, and the line for a failure.
struct DisplayWatch
{
    QtMessageHandler passOn = nullptr;
    std::string failure;
    QStringList heldBack;
};
DisplayWatch *g_watch = nullptr;

void watchMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt's own account (which plugin failed, "reinstalling may fix this") would mislead:
        // the program is whole, what it lacks is a display.
        std::fprintf(stderr, "%s\n", g_watch->failure.c_str());
        std::fflush(stderr);
        _exit(1);
    }
    g_watch->heldBack << qFormatLogMessage(type, context, message);
}

} // namespace

void displayOpened()
{
    if (!g_watch)
        return;
    qInstallMessageHandler(g_watch->passOn);
    // What Qt said on the way, a platform tried first and given up for the next among them.
    for (const QString &line : std::as_const(g_watch->heldBack))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    delete g_watch;
    g_watch = nullptr;
}

void beforeApplication(int argc, char **argv)
{
    const DisplayEnvironment environment = displayEnvironment(argc, argv);
    g_watch = new DisplayWatch;
    g_watch->failure = noDisplayMessage(environment);
    g_watch->passOn = qInstallMessageHandler(watchMessage);
    const std::string_view platform = choosePlatform(environment);
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
    // Not aware of the desktop's settings, Qt asks the platform for no theme of the desktop's
    // (the one it names first is then the generic one, which every desktop shares).
    if (!useDesktopTheme(environment))
        QGuiApplication::setDesktopSettingsAware(false);
}

} // namespace shell
