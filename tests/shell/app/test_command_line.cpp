// The command line, read before any display is opened: what each asks of the program, and the
// line a missing display is reported with.
#include "command_line.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Action = shell::CommandLine::Action;

struct LineCase
{
    const char *what;
    QStringList arguments; // after the program's name
    Action action;
    const char *saying; // in the text shown
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

class CommandLines : public testing::TestWithParam<LineCase>
{ };

TEST_P(CommandLines, AskWhatTheySay)
{
    const shell::CommandLine line =
        shell::readCommandLine(QStringList{QStringLiteral("/usr/bin/ohmworks")} + GetParam().arguments);
    EXPECT_EQ(line.action, GetParam().action);
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(GetParam().saying))) << line.text.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLines, testing::Values(
    LineCase{"none: the program runs", {}, Action::Run, ""},
    LineCase{"--help: usage, what the program is, Qt's options that apply", {"--help"},
             Action::Help, "Usage: ohmworks [options]\nElectronics calculators"},
    LineCase{"-h lists -platform", {"-h"}, Action::Help, "platform <name>"},
    LineCase{"--help lists -platformtheme", {"--help"}, Action::Help, "platformtheme <name>"},
    LineCase{"--version", {"--version"}, Action::Version, "ohmworks 0.1.0\n"},
    LineCase{"-v", {"-v"}, Action::Version, "ohmworks 0.1.0"},
    LineCase{"an unknown option", {"--frobnicate"}, Action::Error,
             "ohmworks: Unknown option 'frobnicate'.\nTry 'ohmworks --help'"},
    LineCase{"Qt's -platform, one dash", {"-platform", "xcb"}, Action::Run, ""},
    LineCase{"Qt's --platform, two dashes", {"--platform", "wayland"}, Action::Run, ""},
    LineCase{"-platform without its name", {"-platform"}, Action::Error, "Missing value after"},
    LineCase{"-display and -platformtheme", {"-display", ":1", "-platformtheme", "gtk3"},
             Action::Run, ""},
    LineCase{"a session manager's -session", {"-session", "1234"}, Action::Run, ""},
    LineCase{"a style, which the fixed look would override", {"-style", "Windows"},
             Action::Error, "Unknown option 'style'"},
    LineCase{"a file or other argument", {"values.txt"}, Action::Error,
             "takes no file or other argument: 'values.txt'"}));
// clang-format on

struct DisplayCase
{
    const char *what;
    shell::DisplayEnvironment environment;
    const char *message;
};

void PrintTo(const DisplayCase &c, std::ostream *os)
{
    *os << c.what;
}

class NoDisplay : public testing::TestWithParam<DisplayCase>
{ };

TEST_P(NoDisplay, SaysWhatIsMissingAndHowToGiveIt)
{
    EXPECT_EQ(shell::noDisplayMessage(GetParam().environment), GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environments, NoDisplay, testing::Values(
    DisplayCase{"none at all, as over ssh", {},
                "ohmworks: cannot open a display: set DISPLAY or WAYLAND_DISPLAY"},
    DisplayCase{"an X display that does not answer", {.x11Display = ":99"},
                "ohmworks: cannot open a display: is an X server running on \":99\" (DISPLAY), "
                "and may this user use it?"},
    DisplayCase{"neither display of a Wayland session", {.x11Display = ":0", .waylandDisplay = "wayland-0"},
                "ohmworks: cannot open a display: is an X server running on \":0\" (DISPLAY) or a "
                "Wayland compositor on \"wayland-0\" (WAYLAND_DISPLAY), and may this user use it?"},
    DisplayCase{"a Wayland display alone", {.waylandDisplay = "wayland-1"},
                "ohmworks: cannot open a display: is a Wayland compositor running on \"wayland-1\" "
                "(WAYLAND_DISPLAY)?"},
    DisplayCase{"-display", {.x11Display = ":0", .displayOption = ":5"},
                "ohmworks: cannot open a display: is an X server running on \":5\" (-display), and "
                "may this user use it?"},
    DisplayCase{"a platform the user named", {.qtPlatform = "wayland", .x11Display = ":0"},
                "ohmworks: cannot open a display on the platform QT_QPA_PLATFORM names, \"wayland\""},
    DisplayCase{"-platform", {.x11Display = ":0", .platformOption = true},
                "ohmworks: cannot open a display on the platform -platform names"}));
// clang-format on

} // namespace
