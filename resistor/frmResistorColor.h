// Colour bands to value: four colour lists give the resistance text and the tolerance.
#pragma once

#include "controls.h"
#include "list_field.h"
#include "screen.h"
#include "text_field.h"

#include <QString>

class frmResistorColor : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmResistorColor(shell::ScreenRegistry &registry);

    void cmdCalculate_Click();
    void cmdMainMenu_Click();
    void cmdResistorMenu_Click();

    shell::ListField *const cboColor1, *const cboColor2, *const cboColor3, *const cboColor4;
    shell::TextField *const txtMessage, *const txtResistor, *const txtTolerance;
    shell::Shape *const imgResistor1, *const imgResistor2, *const imgResistor3, *const imgResistor4;

    // Kept between Calculates: a band whose text names no colour keeps what it had.
    QString strDigit1;
    QString strDigit2;
    QString strMultiplier;
    QString strTolerance;
    QString strMessage;

private:
    void clearFields();
};
