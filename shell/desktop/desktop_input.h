// The desktop's input settings that a fixed-look program still follows: whether the text cursor
// blinks and how fast, and the double-click time. Desktops publish them to X11 clients as
// XSETTINGS (GNOME's and XFCE's settings daemons, KDE's for its GTK programs), the source the
// GTK theme plugin reads them from too; the program reads them itself, without loading a theme.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace shell {

struct DesktopInput
{
    std::optional<bool> cursorBlinks;      ///< Net/CursorBlink
    std::optional<int> cursorBlinkTimeMs;  ///< Net/CursorBlinkTime: one whole on-and-off cycle
    std::optional<int> doubleClickTimeMs;  ///< Net/DoubleClickTime
};

/**
 * The settings found in the contents of an _XSETTINGS_SETTINGS property. The contents come from
 * another client, so anything malformed ends the reading there: what was read before it stands.
 */
DesktopInput parseXSettings(std::span<const std::uint8_t> property);

/** Gives the application the settings found; the ones not found stay as they are. */
void applyDesktopInput(const DesktopInput &settings);

/**
 * Reads the settings of the X display's settings manager, if there is one, and applies them.
 * Nothing on another platform. Runs once the event loop has started: no first paint waits for it.
 */
void followDesktopInput();

} // namespace shell
