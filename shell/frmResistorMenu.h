// The resistor sub-menu: colour bands to value, value to colour bands.
#pragma once

#include "screen.h"

class frmResistorMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmResistorMenu(shell::ScreenRegistry &registry);

    void cmdResistorValueForm_Click();
    void cmdResistorColorCodeForm_Click();
    void cmdMainMenu_Click();
    void cmdQuit_Click();
};
