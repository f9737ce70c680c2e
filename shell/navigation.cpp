// The navigation rule: hide the current screen, get the target (building it), show it.
#include "navigation.h"

#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"

#include <QApplication>
#include <QBackingStore>
#include <QStyleFactory>

namespace shell {

void navigate(Screen &from, std::string_view target)
{
    ScreenRegistry &registry = from.registry();
    if (!registry.knows(target))
        return;
    from.hide();
    // A hidden screen keeps its contents, not its pixels: its window's paint buffer goes back
    // to the system and is drawn afresh, whole, when the screen is shown again.
    if (QBackingStore *pixels = from.backingStore())
        pixels->resize(QSize(1, 1));
    Screen &to = registry.get(target);
    to.present(&from);
}

Screen &start(ScreenRegistry &registry, std::string_view startUpScreen)
{
    Screen &screen = registry.get(startUpScreen);
    screen.present(nullptr);
    return screen;
}

void quit()
{
    rt::end();
}

void init()
{
    // One look on every desktop: the layouts are fixed and were drawn for it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Hiding one screen before showing the next must never end the program; only Quit does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Ohmworks"));
}

} // namespace shell
