// The 555 timer sub-menu: the monostable and the astable timer.
#pragma once

#include "screen.h"

class frmTimerMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmTimerMenu(shell::ScreenRegistry &registry);
};
