// The Ohm's law calculator's handlers: pick a quantity, type the others, Calculate.
#include "frmOhms.h"

#include "navigation.h"
#include "runtime.h"

frmOhms::frmOhms(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtFormula(control<shell::TextField>("txtFormula")),
      txtAnswer(control<shell::TextField>("txtAnswer")), txtVoltage(control<shell::TextField>("txtVoltage")),
      txtCurrent(control<shell::TextField>("txtCurrent")),
      txtResistance(control<shell::TextField>("txtResistance")), txtPower(control<shell::TextField>("txtPower")),
      optVoltage(control<shell::OptionButton>("optVoltage")),
      optCurrent(control<shell::OptionButton>("optCurrent")),
      optResistance(control<shell::OptionButton>("optResistance")),
      optPower(control<shell::OptionButton>("optPower"))
{
    onClick("optVoltage", &frmOhms::optVoltage_Click);
    onClick("optCurrent", &frmOhms::optCurrent_Click);
    onClick("optResistance", &frmOhms::optResistance_Click);
    onClick("optPower", &frmOhms::optPower_Click);
    onClick("cmdCalculate", &frmOhms::cmdCalculate_Click);
    onClick("cmdMainMenu", &frmOhms::cmdMainMenu_Click);
    followRoutes(shell::kQuitButton);
}

// Each pick writes its formula, hides the box of the quantity it computes and puts the focus in
// the first box still shown. A hidden box keeps its text.

void frmOhms::optVoltage_Click()
{
    txtFormula->setText(QStringLiteral("V= I * R"));
    txtVoltage->setVisible(false);
    txtCurrent->setVisible(true);
    txtResistance->setVisible(true);
    txtPower->setVisible(true);
    txtCurrent->setFocus();
}

void frmOhms::optCurrent_Click()
{
    txtFormula->setText(QStringLiteral("I = V / R"));
    txtCurrent->setVisible(false);
    txtVoltage->setVisible(true);
    txtResistance->setVisible(true);
    txtPower->setVisible(true);
    txtVoltage->setFocus();
}

void frmOhms::optResistance_Click()
{
    txtFormula->setText(QStringLiteral("R = V / I"));
    txtResistance->setVisible(false);
    txtVoltage->setVisible(true);
    txtCurrent->setVisible(true);
    txtPower->setVisible(true);
    txtVoltage->setFocus();
}

void frmOhms::optPower_Click()
{
    // P = I * V has no use for the resistance, so its box goes too.
    txtFormula->setText(QStringLiteral("P = I * V"));
    txtPower->setVisible(false);
    txtVoltage->setVisible(true);
    txtCurrent->setVisible(true);
    txtResistance->setVisible(false);
    txtVoltage->setFocus();
}

void frmOhms::cmdCalculate_Click()
{
    // Every box is read, shown or hidden; the computed quantity's own value is then overwritten.
    Current = rt::toNumber(txtCurrent->text());
    Resistance = rt::toNumber(txtResistance->text());
    Voltage = rt::toNumber(txtVoltage->text());
    Power = rt::toNumber(txtPower->text());

    const double *result = nullptr;
    if (optVoltage->chosen()) {
        Voltage = Resistance * Current;
        result = &Voltage;
    } else if (optCurrent->chosen()) {
        Current = Voltage / Resistance;
        result = &Current;
    } else if (optResistance->chosen()) {
        Resistance = Voltage / Current;
        result = &Resistance;
    } else if (optPower->chosen()) {
        Power = Voltage * Current;
        result = &Power;
    } else {
        return; // no quantity picked yet: nothing to show
    }
    rt::checkArithmetic(); // a zero divisor or an overflow stops here; the Answer stays as it was
    txtAnswer->setText(rt::scientific(*result));
}

void frmOhms::cmdMainMenu_Click()
{
    // Back to the state of a first visit, except the formula box, which keeps the last formula.
    for (shell::TextField *box : {txtVoltage, txtCurrent, txtResistance, txtPower}) {
        box->setVisible(true);
        box->setText(QString());
    }
    txtAnswer->setText(QString());
    for (shell::OptionButton *option : {optVoltage, optCurrent, optResistance, optPower})
        option->setValue(0); // raises no Click
    shell::navigate(*this, "frmMainMenu");
}

void frmOhms::Form_Activate()
{
    txtVoltage->setFocus();
}
