// The main menu's handlers: each opens one program, or ends the program.
#include "frmMainMenu.h"

#include "navigation.h"

frmMainMenu::frmMainMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    onClick("cmdResistorMenu", &frmMainMenu::cmdResistorMenu_Click);
    onClick("cmdTimerMenu", &frmMainMenu::cmdTimerMenu_Click);
    onClick("cmdOpampMenu", &frmMainMenu::cmdOpampMenu_Click);
    onClick("cmdOhmsLaw", &frmMainMenu::cmdOhmsLaw_Click);
    onClick("cmdInterface", &frmMainMenu::cmdInterface_Click);
    onClick("cmdQuit", &frmMainMenu::cmdQuit_Click);
}

void frmMainMenu::cmdResistorMenu_Click()
{
    shell::navigate(*this, "frmResistorMenu");
}

void frmMainMenu::cmdTimerMenu_Click()
{
    shell::navigate(*this, "frmTimerMenu");
}

void frmMainMenu::cmdOpampMenu_Click()
{
    shell::navigate(*this, "frmOpampMenu");
}

void frmMainMenu::cmdOhmsLaw_Click()
{
    shell::navigate(*this, "frmOhms");
}

void frmMainMenu::cmdInterface_Click()
{
    shell::navigate(*this, "frmFuture");
}

void frmMainMenu::cmdQuit_Click()
{
    shell::quit();
}
