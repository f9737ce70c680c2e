// The desktop's input settings as another client publishes them (XSETTINGS): what is read from
// well-formed and from malformed contents, and what the application then uses.
#include "desktop_input.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds the contents of an _XSETTINGS_SETTINGS property, in either byte order.
class Settings
{
public:
    explicit Settings(bool bigEndian = false) : m_big(bigEndian)
    {
        m_bytes = {std::uint8_t(bigEndian ? 1 : 0), 0, 0, 0};
        card(7, 4);    // serial
        m_countAt = m_bytes.size();
        card(0, 4);    // settings, counted as they are added
    }
    Settings &integer(const std::string &name, std::int32_t value)
    {
        header(0, name);
        card(std::uint32_t(value), 4);
        return counted();
    }
    Settings &string(const std::string &name, const std::string &value)
    {
        header(1, name);
        card(std::uint32_t(value.size()), 4);
        text(value);
        return counted();
    }
    Settings &color(const std::string &name)
    {
        header(2, name);
        for (int i = 0; i < 4; ++i)
            card(0xffff, 2);
        return counted();
    }
    Settings &claim(std::uint32_t settings) // a count that says more than there is
    {
        m_claimed = settings;
        return *this;
    }
    std::vector<std::uint8_t> bytes(std::size_t cutTo = SIZE_MAX) const
    {
        std::vector<std::uint8_t> out = m_bytes;
        const std::uint32_t n = m_claimed ? m_claimed : m_count;
        for (int i = 0; i < 4; ++i)
            out[m_countAt + std::size_t(i)] =
                std::uint8_t(m_big ? n >> (8 * (3 - i)) : n >> (8 * i));
        if (cutTo < out.size())
            out.resize(cutTo);
        return out;
    }

private:
    void card(std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_bytes.push_back(std::uint8_t(m_big ? value >> (8 * (bytes - 1 - i)) : value >> (8 * i)));
    }
    void text(const std::string &s)
    {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
    }
    void header(std::uint8_t type, const std::string &name)
    {
        m_bytes.push_back(type);
        m_bytes.push_back(0);
        card(std::uint32_t(name.size()), 2);
        text(name);
        card(3, 4); // last changed
    }
    Settings &counted()
    {
        ++m_count;
        return *this;
    }

    bool m_big;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_countAt = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_claimed = 0;
};

struct Case
{
    const char *what;
    std::vector<std::uint8_t> property;
    shell::DesktopInput expected;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

class XSettings : public testing::TestWithParam<Case>
{ };

TEST_P(XSettings, AreReadAsPublished)
{
    const shell::DesktopInput read = shell::parseXSettings(GetParam().property);
    EXPECT_EQ(read.cursorBlinks, GetParam().expected.cursorBlinks);
    EXPECT_EQ(read.cursorBlinkTimeMs, GetParam().expected.cursorBlinkTimeMs);
    EXPECT_EQ(read.doubleClickTimeMs, GetParam().expected.doubleClickTimeMs);
}

const Settings gnome = Settings()
                           .string("Net/ThemeName", "Adwaita")
                           .integer("Net/CursorBlink", 0)
                           .color("Gtk/ColorScheme")
                           .integer("Net/CursorBlinkTime", 800)
                           .integer("Net/DoubleClickTime", 600);
const std::size_t gnomeSize = gnome.bytes().size();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Contents, XSettings, testing::Values(
    Case{"a desktop's settings among strings and colours, least significant byte first",
         gnome.bytes(), {false, 800, 600}},
    Case{"the same, most significant byte first",
         Settings(true).string("Net/ThemeName", "Adwaita").integer("Net/CursorBlink", 1)
             .integer("Net/CursorBlinkTime", 1200).integer("Net/DoubleClickTime", 400).bytes(),
         {true, 1200, 400}},
    Case{"none of the three published", Settings().string("Xft/RGBA", "rgb").bytes(), {}},
    Case{"empty contents", {}, {}},
    Case{"cut inside the header", gnome.bytes(7), {}},
    Case{"cut inside the last setting: the ones before it stand",
         gnome.bytes(gnomeSize - 2), {false, 800, std::nullopt}},
    Case{"a count larger than the settings there", Settings().integer("Net/DoubleClickTime", 500)
             .claim(1000).bytes(), {std::nullopt, std::nullopt, 500}},
    Case{"a string whose length runs past the end",
         [] { auto b = Settings().integer("Net/CursorBlink", 0).string("Net/ThemeName", "x").bytes();
              b[b.size() - 8] = 0xff; return b; }(),
         {false, std::nullopt, std::nullopt}},
    Case{"times no desktop means are not taken",
         Settings().integer("Net/CursorBlinkTime", 0).integer("Net/DoubleClickTime", -5).bytes(),
         {}}));
// clang-format on

TEST(DesktopInput, IsWhatTheApplicationUses)
{
    static int argc = 1;
    static char name[] = "test_desktop_input";
    static char *argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    QStyleHints *hints = QGuiApplication::styleHints();

    shell::applyDesktopInput({.cursorBlinks = true, .cursorBlinkTimeMs = 900,
        .doubleClickTimeMs = 700});
    EXPECT_EQ(hints->cursorFlashTime(), 900);
    EXPECT_EQ(hints->mouseDoubleClickInterval(), 700);

    shell::applyDesktopInput(
        {.cursorBlinks = false, .cursorBlinkTimeMs = 900, .doubleClickTimeMs = std::nullopt});
    EXPECT_EQ(hints->cursorFlashTime(), 0) << "a cursor set not to blink stays on";

    shell::applyDesktopInput({});
    EXPECT_EQ(hints->cursorFlashTime(), 0) << "settings not published leave the last ones";
    EXPECT_EQ(hints->mouseDoubleClickInterval(), 700);
}

} // namespace
