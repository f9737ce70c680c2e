// The notice that the computer interface program is not complete.
#pragma once

#include "screen.h"

class frmFuture : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmFuture(shell::ScreenRegistry &registry);
};
