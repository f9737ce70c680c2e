// The 555 timer sub-menu's Click handlers.
#include "frmTimerMenu.h"

namespace {

// The buttons' Click handlers (cmdQuit_Click and the others), each where it leads.
// clang-format off
constexpr shell::Route kRoutes[] = {
    {.button = "cmdMonoTimer",    .shows = "frmMonoTimer"},
    {.button = "cmdAstableTimer", .shows = "frmAstableTimer"},
    {.button = "cmdMainMenu",     .shows = "frmMainMenu"},
    {.button = "cmdQuit",         .quits = true},
};
// clang-format on

} // namespace

frmTimerMenu::frmTimerMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    followRoutes(kRoutes);
}
