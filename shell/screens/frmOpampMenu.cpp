// The op-amp sub-menu's Click handlers.
#include "frmOpampMenu.h"

namespace {

// The buttons' Click handlers (cmdQuit_Click and the others), each where it leads.
// clang-format off
constexpr shell::Route kRoutes[] = {
    {.button = "cmdOpamp",    .shows = "frmOpamp"},
    {.button = "cmdOpamp1",   .shows = "frmOpamp1"},
    {.button = "cmdMainMenu", .shows = "frmMainMenu"},
    {.button = "cmdQuit",     .quits = true},
};
// clang-format on

} // namespace

frmOpampMenu::frmOpampMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    followRoutes(kRoutes);
}
