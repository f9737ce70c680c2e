// The 555 timer as a free-running oscillator: C1, R1 and R2 give the high time T1, the low time
// T2 and the frequency.
#pragma once

#include "screen.h"

namespace shell {
class TextField;
}

class frmAstableTimer : public shell::Screen
{
public:
    static const shell::ScreenLayout layout;
    explicit frmAstableTimer(shell::ScreenRegistry &registry);

    void cmdCalculate_Click();
    void cmdMainMenu_Click();
    void cmdTimerMenu_Click();

    // Kept between calculations, zero at creation; the leave buttons leave them as they are.
    double T1 = 0.0; // seconds
    double T2 = 0.0; // seconds
    double Frequency = 0.0; // hertz

protected:
    void Form_Activate() override;

private:
    void clearBoxes();

    shell::TextField *const txtC1;
    shell::TextField *const txtR1;
    shell::TextField *const txtR2;
    shell::TextField *const txtT1;
    shell::TextField *const txtT2;
    shell::TextField *const txtFrequency;
};
