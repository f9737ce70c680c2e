// The main menu: the five programs and Quit.
#pragma once

#include "screen.h"

class frmMainMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmMainMenu(shell::ScreenRegistry &registry);

    void cmdResistorMenu_Click();
    void cmdTimerMenu_Click();
    void cmdOpampMenu_Click();
    void cmdOhmsLaw_Click();
    void cmdInterface_Click();
    void cmdQuit_Click();
};
