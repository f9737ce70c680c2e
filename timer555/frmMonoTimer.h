// The 555 timer as a one-shot: R1 and C1 give the pulse width T1.
#pragma once

#include "screen.h"

namespace shell {
class TextField;
}

class frmMonoTimer : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmMonoTimer(shell::ScreenRegistry &registry);

    void cmdCalculate_Click();
    void cmdMainMenu_Click();
    void cmdTimerMenu_Click();

    // Kept between calculations, zero at creation; the leave buttons leave them as they are.
    double R1 = 0.0; // ohms
    double C1 = 0.0; // farads
    double T1 = 0.0; // seconds

protected:
    void Form_Activate() override;

private:
    void clearBoxes();

    shell::TextField *const txtR1;
    shell::TextField *const txtC1;
    shell::TextField *const txtCalculate;
};
