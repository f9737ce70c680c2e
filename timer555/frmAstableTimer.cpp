// The astable timer's handlers.
#include "frmAstableTimer.h"

#include "navigation.h"
#include "text_field.h"

frmAstableTimer::frmAstableTimer(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtC1(control<shell::TextField>("txtC1")),
      txtR1(control<shell::TextField>("txtR1")), txtR2(control<shell::TextField>("txtR2")),
      txtT1(control<shell::TextField>("txtT1")), txtT2(control<shell::TextField>("txtT2")),
      txtFrequency(control<shell::TextField>("txtFrequency"))
{
    onClick("cmdCalculate", &frmAstableTimer::cmdCalculate_Click);
    onClick("cmdMainMenu", &frmAstableTimer::cmdMainMenu_Click);
    onClick("cmdTimerMenu", &frmAstableTimer::cmdTimerMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmAstableTimer::cmdCalculate_Click()
{
    // Each result is written as soon as it is computed, so a fault in a later one leaves the
    // earlier ones shown. C1 is typed in microfarads; 1e-6 makes it farads.

    // High time: the capacitor charges through R1 and R2.
    {
        const double r1 = rt::toNumber(txtR1->text());
        const double r2 = rt::toNumber(txtR2->text());
        const double c1 = rt::toNumber(txtC1->text());
        T1 = ((r2 + r1) * (c1 * 1e-6)) * 0.693;
        rt::checkArithmetic();
        txtT1->setText(rt::scientific(T1));
    }
    // Low time: it discharges through R2 alone.
    {
        const double r2 = rt::toNumber(txtR2->text());
        const double c1 = rt::toNumber(txtC1->text());
        T2 = ((c1 * 1e-6) * r2) * 0.693;
        rt::checkArithmetic();
        txtT2->setText(rt::scientific(T2));
    }
    // Frequency, as the diagram prints it: Freq= 1.44 / (R1+R2)C1.
    {
        const double r1 = rt::toNumber(txtR1->text());
        const double r2 = rt::toNumber(txtR2->text());
        const double c1 = rt::toNumber(txtC1->text());
        Frequency = 1.44 / ((r2 + r1) * (c1 * 1e-6));
        rt::checkArithmetic();
        txtFrequency->setText(rt::scientific(Frequency));
    }
}

void frmAstableTimer::clearBoxes()
{
    txtC1->setText(QString());
    txtR1->setText(QString());
    txtR2->setText(QString());
    txtT1->setText(QString());
    txtT2->setText(QString());
    txtFrequency->setText(QString());
}

void frmAstableTimer::cmdMainMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmMainMenu");
}

void frmAstableTimer::cmdTimerMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmTimerMenu");
}

void frmAstableTimer::Form_Activate()
{
    txtC1->setFocus(Qt::OtherFocusReason);
}
