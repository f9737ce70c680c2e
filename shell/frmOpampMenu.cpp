// The op-amp sub-menu's handlers.
#include "frmOpampMenu.h"

#include "navigation.h"

frmOpampMenu::frmOpampMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    onClick("cmdOpamp", &frmOpampMenu::cmdOpamp_Click);
    onClick("cmdOpamp1", &frmOpampMenu::cmdOpamp1_Click);
    onClick("cmdMainMenu", &frmOpampMenu::cmdMainMenu_Click);
    onClick("cmdQuit", &frmOpampMenu::cmdQuit_Click);
}

void frmOpampMenu::cmdOpamp_Click()
{
    shell::navigate(*this, "frmOpamp");
}

void frmOpampMenu::cmdOpamp1_Click()
{
    shell::navigate(*this, "frmOpamp1");
}

void frmOpampMenu::cmdMainMenu_Click()
{
    shell::navigate(*this, "frmMainMenu");
}

void frmOpampMenu::cmdQuit_Click()
{
    shell::quit();
}
