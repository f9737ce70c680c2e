// The resistor sub-menu's Click handlers. Each large button names its screen's task:
// "Find the Resistor Value from the Color Code." opens the colour-bands-to-value screen.
#include "frmResistorMenu.h"

namespace {

// The buttons' Click handlers (cmdQuit_Click and the others), each where it leads.
// clang-format off
constexpr shell::Route kRoutes[] = {
    {.button = "cmdResistorValueForm",     .shows = "frmResistorColor"},
    {.button = "cmdResistorColorCodeForm", .shows = "frmResistorValue"},
    {.button = "cmdMainMenu",              .shows = "frmMainMenu"},
    {.button = "cmdQuit",                  .quits = true},
};
// clang-format on

} // namespace

frmResistorMenu::frmResistorMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    followRoutes(kRoutes);
}
