// The inverting amplifier designer: the gain -R2/R1 and the bias resistor R3 = R1 || R2.
#pragma once

#include "screen.h"
#include "text_field.h"

class frmOpamp : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmOpamp(shell::ScreenRegistry &registry);

    void cmdR3_Click();
    void cmdGain_Click();
    void cmdMainMenu_Click();
    void cmdOpampMenu_Click();

    shell::TextField *const txtResistor1;
    shell::TextField *const txtResistor2;
    shell::TextField *const txtResistor3;
    shell::TextField *const txtGain;

    // Kept between events, zero at creation; the leave buttons do not reset them.
    double R1 = 0.0;
    double R2 = 0.0;
    double R3 = 0.0;
    double Gain = 0.0;

private:
    void clearBoxes();
};
