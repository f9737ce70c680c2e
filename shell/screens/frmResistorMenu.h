// The resistor sub-menu: colour bands to value, value to colour bands.
#pragma once

#include "screen.h"

class frmResistorMenu : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmResistorMenu(shell::ScreenRegistry &registry);
};
