// The non-inverting amplifier designer's handlers.
#include "frmOpamp1.h"

#include "navigation.h"
#include "runtime.h"

frmOpamp1::frmOpamp1(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtResistor1(control<shell::TextField>("txtResistor1")),
      txtResistor2(control<shell::TextField>("txtResistor2")), txtGain(control<shell::TextField>("txtGain"))
{
    onClick("cmdGain", &frmOpamp1::cmdGain_Click);
    onClick("cmdMainMenu", &frmOpamp1::cmdMainMenu_Click);
    onClick("cmdOpAmpMenu", &frmOpamp1::cmdOpampMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmOpamp1::Form_Activate()
{
    // The leave buttons come first in tab order; the user starts typing R1 all the same.
    txtResistor1->setFocus(Qt::OtherFocusReason);
}

void frmOpamp1::cmdGain_Click()
{
    R1 = rt::toNumber(txtResistor1->text());
    R2 = rt::toNumber(txtResistor2->text());
    // R1 runs from the inverting input to ground, R2 is the feedback resistor.
    Gain = (R2 / R1) + 1.0;
    rt::checkArithmetic(); // R1 = 0 stops here; the gain box keeps its text
    txtGain->setText(rt::scientific(Gain));
}

void frmOpamp1::clearBoxes()
{
    txtResistor1->setText(QString());
    txtResistor2->setText(QString());
    txtGain->setText(QString());
}

void frmOpamp1::cmdMainMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmMainMenu");
}

void frmOpamp1::cmdOpampMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmOpampMenu");
}

