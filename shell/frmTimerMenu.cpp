// The 555 timer sub-menu's handlers.
#include "frmTimerMenu.h"

#include "navigation.h"

frmTimerMenu::frmTimerMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    onClick("cmdMonoTimer", &frmTimerMenu::cmdMonoTimer_Click);
    onClick("cmdAstableTimer", &frmTimerMenu::cmdAstableTimer_Click);
    onClick("cmdMainMenu", &frmTimerMenu::cmdMainMenu_Click);
    onClick("cmdQuit", &frmTimerMenu::cmdQuit_Click);
}

void frmTimerMenu::cmdMonoTimer_Click()
{
    shell::navigate(*this, "frmMonoTimer");
}

void frmTimerMenu::cmdAstableTimer_Click()
{
    shell::navigate(*this, "frmAstableTimer");
}

void frmTimerMenu::cmdMainMenu_Click()
{
    shell::navigate(*this, "frmMainMenu");
}

void frmTimerMenu::cmdQuit_Click()
{
    shell::quit();
}
