// The non-inverting amplifier designer: the gain 1 + R2/R1.
#pragma once

#include "screen.h"
#include "text_field.h"

class frmOpamp1 : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmOpamp1(shell::ScreenRegistry &registry);

    void cmdGain_Click();
    void cmdMainMenu_Click();
    void cmdOpampMenu_Click();

    shell::TextField *const txtResistor1;
    shell::TextField *const txtResistor2;
    shell::TextField *const txtGain;

    // Kept between events, zero at creation; the leave buttons do not reset them.
    double R1 = 0.0;
    double R2 = 0.0;
    double Gain = 0.0;

protected:
    void Form_Activate() override;

private:
    void clearBoxes();
};
