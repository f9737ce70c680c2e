// The inverting amplifier designer's handlers.
#include "frmOpamp.h"

#include "navigation.h"
#include "runtime.h"

frmOpamp::frmOpamp(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtResistor1(control<shell::TextField>("txtResistor1")),
      txtResistor2(control<shell::TextField>("txtResistor2")),
      txtResistor3(control<shell::TextField>("txtResistor3")), txtGain(control<shell::TextField>("txtGain"))
{
    onClick("cmdR3", &frmOpamp::cmdR3_Click);
    onClick("cmdGain", &frmOpamp::cmdGain_Click);
    onClick("cmdMainMenu", &frmOpamp::cmdMainMenu_Click);
    onClick("cmdOpAmpMenu", &frmOpamp::cmdOpampMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmOpamp::cmdR3_Click()
{
    R1 = rt::toNumber(txtResistor1->text());
    R2 = rt::toNumber(txtResistor2->text());
    // The bias resistor at the non-inverting input is R1 and R2 in parallel, in their unit.
    const double product = R2 * R1;
    const double sum = R2 + R1;
    R3 = product / sum;
    rt::checkArithmetic(); // R1 + R2 = 0 stops here; the R3 box keeps its text
    txtResistor3->setText(rt::scientific(R3));
}

void frmOpamp::cmdGain_Click()
{
    R1 = rt::toNumber(txtResistor1->text());
    R2 = rt::toNumber(txtResistor2->text());
    // The amplifier inverts: positive resistances give a negative gain, shown with its sign.
    Gain = (R2 / R1) * -1.0;
    rt::checkArithmetic(); // R1 = 0 stops here; the gain box keeps its text
    txtGain->setText(rt::scientific(Gain));
}

void frmOpamp::clearBoxes()
{
    txtResistor1->setText(QString());
    txtResistor2->setText(QString());
    txtResistor3->setText(QString());
    txtGain->setText(QString());
}

void frmOpamp::cmdMainMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmMainMenu");
}

void frmOpamp::cmdOpampMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmOpampMenu");
}

