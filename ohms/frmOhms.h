// The Ohm's law calculator: voltage, current, resistance or power from the other quantities.
#pragma once

#include "controls.h"
#include "screen.h"
#include "text_field.h"

class frmOhms : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmOhms(shell::ScreenRegistry &registry);

    void optVoltage_Click();
    void optCurrent_Click();
    void optResistance_Click();
    void optPower_Click();
    void cmdCalculate_Click();
    void cmdMainMenu_Click();

    shell::TextField *const txtFormula;
    shell::TextField *const txtAnswer;
    shell::TextField *const txtVoltage, *const txtCurrent, *const txtResistance, *const txtPower;
    shell::OptionButton *const optVoltage, *const optCurrent, *const optResistance, *const optPower;

    // Read from the boxes, or computed, by Calculate; kept when the user leaves the screen.
    double Voltage = 0.0;
    double Current = 0.0;
    double Resistance = 0.0;
    double Power = 0.0;

protected:
    void Form_Activate() override;
};
