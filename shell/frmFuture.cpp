// The notice screen's handlers: back to the main menu, or end.
#include "frmFuture.h"

#include "navigation.h"

frmFuture::frmFuture(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    onClick("cmMainMenu", &frmFuture::cmMainMenu_Click);
    onClick("cmdQuit", &frmFuture::cmdQuit_Click);
}

void frmFuture::cmMainMenu_Click()
{
    shell::navigate(*this, "frmMainMenu");
}

void frmFuture::cmdQuit_Click()
{
    shell::quit();
}
