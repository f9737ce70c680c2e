// The monostable timer's handlers.
#include "frmMonoTimer.h"

#include "navigation.h"
#include "text_field.h"

frmMonoTimer::frmMonoTimer(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtR1(control<shell::TextField>("txtR1")),
      txtC1(control<shell::TextField>("txtC1")), txtCalculate(control<shell::TextField>("txtCalculate"))
{
    onClick("cmdCalculate", &frmMonoTimer::cmdCalculate_Click);
    onClick("cmdMainMenu", &frmMonoTimer::cmdMainMenu_Click);
    onClick("cmdTimerMenu", &frmMonoTimer::cmdTimerMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmMonoTimer::cmdCalculate_Click()
{
    R1 = rt::toNumber(txtR1->text()); // ohms
    C1 = rt::toNumber(txtC1->text()) * 1e-6; // typed in microfarads, kept in farads
    rt::checkArithmetic();
    // The pulse width is the plain product, as the diagram prints it: T= R1 x C1.
    T1 = C1 * R1;
    rt::checkArithmetic();
    txtCalculate->setText(rt::scientific(T1));
}

void frmMonoTimer::clearBoxes()
{
    txtR1->setText(QString());
    txtC1->setText(QString());
    txtCalculate->setText(QString());
}

void frmMonoTimer::cmdMainMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmMainMenu");
}

void frmMonoTimer::cmdTimerMenu_Click()
{
    clearBoxes();
    shell::navigate(*this, "frmTimerMenu");
}

void frmMonoTimer::Form_Activate()
{
    txtR1->setFocus(Qt::OtherFocusReason);
}
