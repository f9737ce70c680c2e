// The notice screen's Click handlers: back to the main menu, or end.
#include "frmFuture.h"

namespace {

// The buttons' Click handlers (cmdQuit_Click and the others), each where it leads.
// clang-format off
constexpr shell::Route kRoutes[] = {
    {.button = "cmMainMenu", .shows = "frmMainMenu"},
    {.button = "cmdQuit",    .quits = true},
};
// clang-format on

} // namespace

frmFuture::frmFuture(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    followRoutes(kRoutes);
}
