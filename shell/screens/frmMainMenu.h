// The main menu: the five programs and Quit.
#pragma once

#include "screen.h"

class frmMainMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmMainMenu(shell::ScreenRegistry &registry);
};
