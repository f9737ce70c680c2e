// Value to colour bands: a typed resistance and a tolerance option paint the four bands.
#pragma once

#include "controls.h"
#include "screen.h"
#include "text_field.h"

#include <QString>

#include <cstdint>

class frmResistorValue : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmResistorValue(shell::ScreenRegistry &registry);

    void cmdCalculate_Click();
    void cmdMainMenu_Click();
    void cmdResistorMenu_Click();

    shell::TextField *const txtResistor;
    shell::OptionButton *const optTolerance1, *const optTolerance2;
    shell::Shape *const shpBand1, *const shpBand2, *const shpBand3, *const shpBand4;

    // Each Calculate sets all four from the value text before reading any of them.
    std::int32_t lngZeroCount = 0;
    QString strFirstDigit;
    QString strSecondDigit;
    QString strRemainder;

protected:
    void Form_Activate() override;

private:
    void resetScreen();
};
