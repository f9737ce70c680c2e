// The display platform and the platform theme the program asks Qt for, from the environment and
// the command line.
#include "platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PlatformCase
{
    const char *what;
    shell::DisplayEnvironment environment;
    std::string_view chosen; // "" leaves Qt's own choice
};

void PrintTo(const PlatformCase &c, std::ostream *os)
{
    *os << c.what;
}

class PlatformChoice : public testing::TestWithParam<PlatformCase>
{ };

TEST_P(PlatformChoice, FollowsTheDisplaysAtHand)
{
    EXPECT_EQ(shell::choosePlatform(GetParam().environment), GetParam().chosen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environments, PlatformChoice, testing::Values(
    PlatformCase{"an X11 session", {.x11Display = ":0"}, "xcb"},
    PlatformCase{"a Wayland session with XWayland: X11 first, Wayland if its display fails",
                 {.x11Display = ":0", .waylandDisplay = "wayland-0"}, "xcb;wayland"},
    PlatformCase{"a Wayland session without XWayland", {.waylandDisplay = "wayland-0"}, ""},
    PlatformCase{"no display at all: Qt's own choice and its own message",
                 {}, ""},
    PlatformCase{"QT_QPA_PLATFORM named by the user on Wayland",
                 {.qtPlatform = "wayland", .x11Display = ":0", .waylandDisplay = "wayland-0"}, ""},
    PlatformCase{"QT_QPA_PLATFORM named by the user on X11",
                 {.qtPlatform = "offscreen", .x11Display = ":0"}, ""},
    PlatformCase{"-platform on the command line",
                 {.x11Display = ":0", .waylandDisplay = "wayland-0", .platformOption = true}, ""},
    PlatformCase{"an empty DISPLAY counts as none", {.x11Display = "", .waylandDisplay = "w"}, ""}));
// clang-format on

struct ThemeCase
{
    const char *what;
    shell::DisplayEnvironment environment;
    bool desktopTheme;
};

void PrintTo(const ThemeCase &c, std::ostream *os)
{
    *os << c.what;
}

class ThemeChoice : public testing::TestWithParam<ThemeCase>
{ };

TEST_P(ThemeChoice, IsTheUsersAlone)
{
    EXPECT_EQ(shell::useDesktopTheme(GetParam().environment), GetParam().desktopTheme);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environments, ThemeChoice, testing::Values(
    ThemeCase{"any desktop, nothing named: the fixed look without a theme plugin", {.x11Display = ":0"}, false},
    ThemeCase{"QT_QPA_PLATFORMTHEME named", {.x11Display = ":0", .qtPlatformTheme = "gtk3"}, true},
    ThemeCase{"-platformtheme on the command line", {.x11Display = ":0", .platformThemeOption = true}, true},
    ThemeCase{"an empty QT_QPA_PLATFORMTHEME names nothing", {.x11Display = ":0", .qtPlatformTheme = ""}, false}));
// clang-format on

TEST(PlatformOption, IsFoundOnTheCommandLineOnly)
{
    char program[] = "ohmworks", dash[] = "-platform", doubleDash[] = "--platform",
         name[] = "wayland", other[] = "-style";
    char *withOption[] = {program, dash, name, nullptr};
    char *withDoubleDash[] = {program, doubleDash, name, nullptr};
    char *without[] = {program, other, name, nullptr};
    char *programNamedSo[] = {dash, nullptr};
    EXPECT_TRUE(shell::displayEnvironment(3, withOption).platformOption);
    EXPECT_TRUE(shell::displayEnvironment(3, withDoubleDash).platformOption);
    EXPECT_FALSE(shell::displayEnvironment(3, without).platformOption);
    EXPECT_FALSE(shell::displayEnvironment(1, programNamedSo).platformOption);

    char themeDash[] = "-platformtheme", themeDoubleDash[] = "--platformtheme", gtk[] = "gtk3";
    char *withTheme[] = {program, themeDash, gtk, nullptr};
    char *withThemeDoubleDash[] = {program, themeDoubleDash, gtk, nullptr};
    EXPECT_TRUE(shell::displayEnvironment(3, withTheme).platformThemeOption);
    EXPECT_TRUE(shell::displayEnvironment(3, withThemeDoubleDash).platformThemeOption);
    EXPECT_FALSE(shell::displayEnvironment(3, withTheme).platformOption);
    EXPECT_FALSE(shell::displayEnvironment(3, withOption).platformThemeOption);
}

} // namespace
