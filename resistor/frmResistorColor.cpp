// Colour bands to value. The resistance is put together as text, digit by digit and a run of
// zeros; nothing is computed, so nothing here can fail.
#include "frmResistorColor.h"

#include "band_swatch.h"
#include "color_tables.h"
#include "navigation.h"
#include "runtime.h"

frmResistorColor::frmResistorColor(shell::ScreenRegistry &registry)
    : Screen(layout, registry), cboColor1(control<shell::ListField>("cboColor1")),
      cboColor2(control<shell::ListField>("cboColor2")), cboColor3(control<shell::ListField>("cboColor3")),
      cboColor4(control<shell::ListField>("cboColor4")), txtMessage(control<shell::TextField>("txtMessage")),
      txtResistor(control<shell::TextField>("txtResistor")),
      txtTolerance(control<shell::TextField>("txtTolerance")),
      imgResistor1(control<shell::Shape>("imgResistor1")),
      imgResistor2(control<shell::Shape>("imgResistor2")),
      imgResistor3(control<shell::Shape>("imgResistor3")),
      imgResistor4(control<shell::Shape>("imgResistor4"))
{
    onClick("cmdCalculate", &frmResistorColor::cmdCalculate_Click);
    onClick("cmdMainMenu", &frmResistorColor::cmdMainMenu_Click);
    onClick("cmdResistorMenu", &frmResistorColor::cmdResistorMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmResistorColor::cmdCalculate_Click()
{
    txtMessage->setText(QString());
    // The lists' texts as they stand, typed or picked; echoed whether or not they name a colour.
    const QString t1 = cboColor1->currentText();
    const QString t2 = cboColor2->currentText();
    const QString t3 = cboColor3->currentText();
    const QString t4 = cboColor4->currentText();
    const QString separator = QStringLiteral(" , ");
    strMessage = t1 + separator + t2 + separator + t3 + separator + t4;
    txtMessage->setText(strMessage);

    // First band: Black contributes no digit, so a value never starts with "0" from it.
    if (const BandColor *band = findBandColor(t1)) {
        strDigit1 = band->digit == 0 ? QString() : rt::integerText(band->digit);
        paintBand(imgResistor1, *band);
    }
    // Second band: every colour gives its digit, Black "0".
    if (const BandColor *band = findBandColor(t2)) {
        strDigit2 = rt::integerText(band->digit);
        paintBand(imgResistor2, *band);
    }
    // Third band: as many zeros as the colour's digit.
    if (const BandColor *band = findBandColor(t3)) {
        strMultiplier = QString(band->digit, u'0');
        paintBand(imgResistor3, *band);
    }
    txtResistor->setText(strDigit1 + strDigit2 + strMultiplier + QStringLiteral(" Ohms"));

    // Fourth band: only the tolerance colours count here.
    if (const ToleranceBand *band = findToleranceBand(t4)) {
        strTolerance = rt::integerText(band->tolerance);
        paintBand(imgResistor4, *band);
    }
    txtTolerance->setText(strTolerance + QStringLiteral(" %"));
}

void frmResistorColor::cmdMainMenu_Click()
{
    clearFields();
    shell::navigate(*this, "frmMainMenu");
}

void frmResistorColor::cmdResistorMenu_Click()
{
    clearFields();
    shell::navigate(*this, "frmResistorMenu");
}

// Leaving empties the three fields only: the lists, the bands and the members stay.
void frmResistorColor::clearFields()
{
    txtMessage->setText(QString());
    txtResistor->setText(QString());
    txtTolerance->setText(QString());
}
