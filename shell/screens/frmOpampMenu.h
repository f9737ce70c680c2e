// The op-amp sub-menu: the inverting and the non-inverting amplifier designers.
#pragma once

#include "screen.h"

class frmOpampMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmOpampMenu(shell::ScreenRegistry &registry);
};
