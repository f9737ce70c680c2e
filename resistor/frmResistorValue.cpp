// Value to colour bands. The value is read character by character, never as a number: the
// first two characters are the digit bands and the count of the rest is the multiplier.
#include "frmResistorValue.h"

#include "band_swatch.h"
#include "color_tables.h"
#include "navigation.h"
#include "runtime.h"

#include <algorithm>
#include <cstdint>

frmResistorValue::frmResistorValue(shell::ScreenRegistry &registry)
    : Screen(layout, registry), txtResistor(control<shell::TextField>("txtResistor")),
      optTolerance1(control<shell::OptionButton>("optTolerance1")),
      optTolerance2(control<shell::OptionButton>("optTolerance2")),
      shpBand1(control<shell::Shape>("shpBand1")), shpBand2(control<shell::Shape>("shpBand2")),
      shpBand3(control<shell::Shape>("shpBand3")), shpBand4(control<shell::Shape>("shpBand4"))
{
    onClick("cmdCalculate", &frmResistorValue::cmdCalculate_Click);
    onClick("cmdMainMenu", &frmResistorValue::cmdMainMenu_Click);
    onClick("cmdResistorMenu", &frmResistorValue::cmdResistorMenu_Click);
    followRoutes(shell::kQuitButton);
}

void frmResistorValue::Form_Activate()
{
    txtResistor->setFocus(Qt::OtherFocusReason);
}

void frmResistorValue::cmdCalculate_Click()
{
    // Characters as they stand, counted once each even outside the basic plane; nothing trimmed.
    const QString s = txtResistor->text();
    strFirstDigit = rt::left(s, 1);
    strSecondDigit = rt::mid(s, 2, 1);
    strRemainder = rt::mid(s, 3);
    // Ten or more characters have no band, so a count beyond 32 bits is held as the largest.
    lngZeroCount = std::int32_t(std::min<qsizetype>(rt::length(strRemainder), INT32_MAX));

    // First band: "1" to "9" only; there is no black first band, so "0" leaves it as it was.
    for (const BandColor &band : BandColorTable) {
        if (band.digit != 0 && strFirstDigit == rt::integerText(band.digit)) {
            paintBand(shpBand1, band);
            break;
        }
    }
    // Second band: the character against the whole numbers 0 to 9. One that is no number, or
    // no character at all, is a type mismatch at the first comparison and stops here.
    for (const BandColor &band : BandColorTable) {
        if (rt::equalsWhole(strSecondDigit, band.digit)) {
            paintBand(shpBand2, band);
            break;
        }
    }
    // Third band: one zero for each further character, whatever it is; ten or more have no band.
    for (const BandColor &band : BandColorTable) {
        if (lngZeroCount == band.digit) {
            paintBand(shpBand3, band);
            break;
        }
    }
    // Fourth band: from the tolerance option; with neither selected it stays as it was.
    if (optTolerance1->chosen())
        paintBand(shpBand4, *toleranceBandFor(5));
    else if (optTolerance2->chosen())
        paintBand(shpBand4, *toleranceBandFor(10));
}

void frmResistorValue::cmdMainMenu_Click()
{
    resetScreen();
    shell::navigate(*this, "frmMainMenu");
}

void frmResistorValue::cmdResistorMenu_Click()
{
    resetScreen();
    shell::navigate(*this, "frmResistorMenu");
}

// Leaving puts the screen back as it started, except that the second band now shows the
// window background like the others.
void frmResistorValue::resetScreen()
{
    optTolerance1->setValue(0);
    optTolerance2->setValue(0);
    clearBand(shpBand1);
    clearBand(shpBand2);
    clearBand(shpBand3);
    clearBand(shpBand4);
    txtResistor->setText(QString());
}
