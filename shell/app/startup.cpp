// Start-up: the set-up every screen relies on, in the order it has to come, then the first
// screen.
#include "startup.h"

#include "announcement.h"
#include "desktop_input.h"
#include "list_field.h"
#include "pictures.h"
#include "platform.h"
#include "screen.h"
#include "screen_builder.h"
#include "screen_registry.h"
#include "text_field.h"

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>

namespace shell {

void init()
{
    // The application has opened its display; what Qt said on the way goes out as it came.
    displayOpened();
    // Everything that shapes how a screen is seen comes before the first screen exists: Qt keeps
    // the style and the screen-reader interface a widget gets first, whatever is installed later.
    // One look on every desktop: the layouts are fixed and were drawn for it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A screen is a window to a screen reader, whichever screen is built first; before Qt 6.8
    // its notice is a notification (announcement.h).
    QAccessible::installFactory(screenAsWindow);
    QAccessible::installFactory(noticeAsNotification);
    // A box is read as a line edit is, a list as an editable combo box: text, caret and
    // selection, however long the text.
    QAccessible::installFactory(textFieldAccessible);
    QAccessible::installFactory(listFieldAccessible);
    // Hiding one screen before showing the next must never end the program; only Quit does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Ohmworks"));
    // The name of the installed desktop entry, by which a Wayland desktop gives the windows their
    // menu entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.ohmworks.Ohmworks"));
    // Without the desktop's theme (platform.h), its cursor blinking and double-click time are
    // read from the desktop directly; a theme the user named brings them itself.
    if (!QGuiApplication::desktopSettingsAware())
        followDesktopInput();
}

Screen &start(ScreenRegistry &registry, std::string_view startUpScreen)
{
    Screen &screen = registry.get(startUpScreen);
    screen.present(nullptr);
    // Every screen's window shows the program's icon, drawn from its vector picture at the size
    // each place asks for (the ones an X11 window is given rendered by the build). Set once the
    // first window exists, and before it is painted: a window made before it is given the icon
    // once, where Qt hands the icon to a window made after it twice over as it is created.
    QApplication::setWindowIcon(vectorIcon(":/icon.svg"));
    return screen;
}

} // namespace shell
