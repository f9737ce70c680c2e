// The resistor sub-menu's handlers. Each large button names its screen's task:
// "Find the Resistor Value from the Color Code." opens the colour-bands-to-value screen.
#include "frmResistorMenu.h"

#include "navigation.h"

frmResistorMenu::frmResistorMenu(shell::ScreenRegistry &registry) : Screen(layout, registry)
{
    onClick("cmdResistorValueForm", &frmResistorMenu::cmdResistorValueForm_Click);
    onClick("cmdResistorColorCodeForm", &frmResistorMenu::cmdResistorColorCodeForm_Click);
    onClick("cmdMainMenu", &frmResistorMenu::cmdMainMenu_Click);
    onClick("cmdQuit", &frmResistorMenu::cmdQuit_Click);
}

void frmResistorMenu::cmdResistorValueForm_Click()
{
    shell::navigate(*this, "frmResistorColor");
}

void frmResistorMenu::cmdResistorColorCodeForm_Click()
{
    shell::navigate(*this, "frmResistorValue");
}

void frmResistorMenu::cmdMainMenu_Click()
{
    shell::navigate(*this, "frmMainMenu");
}

void frmResistorMenu::cmdQuit_Click()
{
    shell::quit();
}
