// The main menu's Click handlers: each button opens one program, or ends the program.
#include "frmMainMenu.h"

namespace {

// The buttons' Click handlers (cmdQuit_Click and the others), each where it leads.
// clang-format off
constexpr shell::Route kRoutes[] = {
    {.button = "cmdResistorMenu", .shows = "frmResistorMenu"},
    {.button = "cmdTimerMenu",    .shows = "frmTimerMenu"},
    {.button = "cmdOpampMenu",    .shows = "frmOpampMenu"},
    {.button = "cmdOhmsLaw",      .shows = "frmOhms"},
    {.button = "cmdInterface",    .shows = "frmFuture"},
    {.button = "cmdQuit",         .quits = true},
};
// clang-format on

} // namespace

frmMainMenu::frmMainMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    followRoutes(kRoutes);
}
