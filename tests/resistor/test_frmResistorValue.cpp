// Value to colour bands: the typed value and the tolerance option against the painted bands, the
// type mismatch of a second character that is no digit, the focus on every show, the resets on
// leaving, and the way back from the colour-bands screen.
#include "resistor_helpers.h"
#include "startup.h"

#include "controls.h"

#include <QLabel>
#include <QLineEdit>

class ResistorValueTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;
    frmResistorValue *screen = nullptr;
    QPalette desktopPalette;

    shell::TextField *valueField() const { return screen->control<shell::TextField>("txtResistor"); }
    shell::OptionButton *option(int n) const
    {
        return screen->control<shell::OptionButton>("optTolerance" + std::to_string(n));
    }

    Colors bandsShown() const
    {
        return bandsPainted(screen, {"shpBand1", "shpBand2", "shpBand3", "shpBand4"});
    }

    // Types the value, clicks the option (1: "5%", 2: "10%", 0: none) and presses Calculate.
    void calculate(const QString &value, int tolerance)
    {
        QTest::mouseClick(valueField(), Qt::LeftButton);
        if (value.size() > 1000)
            pasteInto(valueField(), value);
        else
            typeInto(valueField(), value);
        QCOMPARE(valueField()->text(), value);
        if (tolerance != 0)
            QTest::mouseClick(option(tolerance), Qt::LeftButton, {}, QPoint(8, 8));
        session->click("cmdCalculate");
    }

    void openScreen()
    {
        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorColorCodeForm"}));
        QCOMPARE(session->shownName(), QStringLiteral("frmResistorValue"));
    }

private slots:
    void initTestCase()
    {
        shell::init();
        desktopPalette = QApplication::palette();
    }

    void init()
    {
        session = std::make_unique<ScreenSession>(
            ScreenSession::menusAnd<frmResistorColor, frmResistorValue>);
        QVERIFY(session->waitUntilActive());
        openScreen();
        screen = static_cast<frmResistorValue *>(session->shown());
    }

    void cleanup()
    {
        session.reset();
        QApplication::setPalette(desktopPalette);
    }

    void startsEmptyWithTheFocusInTheValue()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("Resistor Value Program"));
        QCOMPARE(screen->size(), QSize(359, 373));
        QVERIFY(valueField()->text().isEmpty());
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor"));
        QCOMPARE(option(1)->value(), short(0));
        QCOMPARE(option(2)->value(), short(0));
        QCOMPARE(bandsShown(),
            resolved({kWindowBackground, kWhite, kWindowBackground, kWindowBackground}));
        QCOMPARE(valueField()->toolTip(),
            QStringLiteral("Enter value of resistor to find color bands."));
        QCOMPARE(screen->control<QWidget>("cmdCalculate")->toolTip(),
            QStringLiteral("Click to see Color Code"));
    }

    void valuesPaintTheBands_data()
    {
        QTest::addColumn<QString>("before"); // calculated first with beforeTolerance, when set
        QTest::addColumn<int>("beforeTolerance");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tolerance"); // 1 "5%", 2 "10%", 0 no click
        QTest::addColumn<Colors>("colors");
        QTest::addColumn<bool>("typeMismatch");
        const QColor none = kWindowBackground;
        const QString noBefore;

        QTest::newRow("1000 at 5%")
            << noBefore << 0 << "1000" << 1 << Colors{kBrown, kBlack, kRed, kGold} << false;
        QTest::newRow("47 at 10% has a black multiplier")
            << noBefore << 0 << "47" << 2 << Colors{kYellow, kViolet, kBlack, kSilver} << false;
        QTest::newRow("470000 at 5%")
            << noBefore << 0 << "470000" << 1 << Colors{kYellow, kViolet, kYellow, kGold} << false;
        QTest::newRow("a zero in second place is black")
            << noBefore << 0 << "10" << 2 << Colors{kBrown, kBlack, kBlack, kSilver} << false;
        QTest::newRow("nine more characters give a white multiplier")
            << noBefore << 0 << "99000000000" << 0 << Colors{kWhite, kWhite, kWhite, none} << false;
        QTest::newRow("every digit once")
            << noBefore << 0 << "12345678901" << 0 << Colors{kBrown, kRed, kWhite, none} << false;
        QTest::newRow("ten more characters leave the multiplier")
            << "1000" << 1 << "100000000000" << 0 << Colors{kBrown, kBlack, kRed, kGold} << false;
        QTest::newRow("letters count like digits: 47k")
            << noBefore << 0 << "47k" << 2 << Colors{kYellow, kViolet, kBrown, kSilver} << false;
        QTest::newRow("470 paints like 47k")
            << noBefore << 0 << "470" << 2 << Colors{kYellow, kViolet, kBrown, kSilver} << false;
        QTest::newRow("points count like digits after the second")
            << noBefore << 0 << "33..." << 1 << Colors{kOrange, kOrange, kOrange, kGold} << false;
        QTest::newRow("a leading zero leaves the first band")
            << "47" << 1 << "01" << 0 << Colors{kYellow, kBrown, kBlack, kGold} << false;
        QTest::newRow("a leading zero before any first band")
            << noBefore << 0 << "05" << 0 << Colors{none, kGreen, kBlack, none} << false;
        QTest::newRow("a leading blank leaves the first band")
            << "1000" << 0 << " 47" << 0 << Colors{kBrown, kYellow, kBrown, none} << false;
        QTest::newRow("no option leaves the tolerance band")
            << noBefore << 0 << "68" << 0 << Colors{kBlue, kGrey, kBlack, none} << false;
        QTest::newRow("the option picked later gives the tolerance")
            << "47" << 1 << "47" << 2 << Colors{kYellow, kViolet, kBlack, kSilver} << false;
        QTest::newRow("a character outside the basic plane counts once")
            << noBefore << 0 << QStringLiteral("\U0001F60047") << 0
            << Colors{none, kYellow, kBrown, none} << false;
        QTest::newRow("a character outside the basic plane is one zero")
            << noBefore << 0 << QStringLiteral("47\U0001F600") << 0
            << Colors{kYellow, kViolet, kBrown, none} << false;

        QTest::newRow("a point in second place is a type mismatch")
            << "1000" << 1 << "4.7" << 0 << Colors{kYellow, kBlack, kRed, kGold} << true;
        QTest::newRow("a blank in second place is a type mismatch")
            << "1000" << 1 << "4 7" << 2 << Colors{kYellow, kBlack, kRed, kGold} << true;
        QTest::newRow("a letter in second place is a type mismatch")
            << noBefore << 0 << "4k7" << 1 << Colors{kYellow, kWhite, none, none} << true;
        QTest::newRow("a sign in second place is a type mismatch")
            << noBefore << 0 << "4-7" << 0 << Colors{kYellow, kWhite, none, none} << true;
        QTest::newRow("one character is a type mismatch")
            << "1000" << 1 << "4" << 0 << Colors{kYellow, kBlack, kRed, kGold} << true;
        QTest::newRow("an empty value is a type mismatch with no band changed")
            << "1000" << 1 << "" << 2 << Colors{kBrown, kBlack, kRed, kGold} << true;
        QTest::newRow("a digit of another script is a type mismatch")
            << noBefore << 0 << QStringLiteral("4\u0663") << 0
            << Colors{kYellow, kWhite, none, none} << true;
        QTest::newRow("a character outside the basic plane in second place is a type mismatch")
            << noBefore << 0 << QStringLiteral("4\U0001F600") << 0
            << Colors{kYellow, kWhite, none, none} << true;
        QTest::newRow("any length: a long value has no multiplier band")
            << "1000" << 1 << QString(200000, QLatin1Char('1')) << 0
            << Colors{kBrown, kBrown, kRed, kGold} << false;
        QTest::newRow("any length: a long value with a point in second place")
            << noBefore << 0 << "4" + QString(200000, QLatin1Char('.')) << 0
            << Colors{kYellow, kWhite, none, none} << true;
    }

    void valuesPaintTheBands()
    {
        QFETCH(QString, before);
        QFETCH(int, beforeTolerance);
        QFETCH(QString, value);
        QFETCH(int, tolerance);
        QFETCH(Colors, colors);
        QFETCH(bool, typeMismatch);
        if (!before.isNull()) {
            calculate(before, beforeTolerance);
            QVERIFY(session->faults.isEmpty());
        }
        calculate(value, tolerance);
        QCOMPARE(bandsShown(), resolved(colors));
        if (typeMismatch) {
            QCOMPARE(session->faults.size(), 1);
            QCOMPARE(session->faults[0].message, QStringLiteral("Type mismatch"));
            QCOMPARE(session->faults[0].screen, screen);
        } else {
            QVERIFY(session->faults.isEmpty());
        }
        // Calculate writes no text and changes no option.
        QCOMPARE(valueField()->text(), value);
        QCOMPARE(session->shown(), screen);
    }

    void theSecondBandStartsWhiteAndLeavesAsWindowBackground()
    {
        // On a desktop whose window background is not white, the difference shows.
        QPalette palette = QApplication::palette();
        const QColor cream(255, 250, 205);
        palette.setColor(QPalette::Base, cream);
        QApplication::setPalette(palette);
        QCOMPARE(bandsShown(), (Colors{cream, kWhite, cream, cream}));
        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorColorCodeForm"}));
        QCOMPARE(session->shown(), screen);
        QCOMPARE(bandsShown(), (Colors{cream, cream, cream, cream}));
    }

    void leavingResetsTheScreen_data() { addLeavingRows("cmdResistorColorCodeForm"); }

    void leavingResetsTheScreen()
    {
        QFETCH(QString, leave);
        QFETCH(bool, byAccessKey);
        QFETCH(QString, target);
        QFETCH(QStringList, back);
        calculate(QStringLiteral("1000"), 2);
        QCOMPARE(bandsShown(), (Colors{kBrown, kBlack, kRed, kSilver}));
        QVERIFY(session->press(leave.toStdString(),
            byAccessKey ? ScreenSession::Press::AccessKey : ScreenSession::Press::Mouse));
        QCOMPARE(session->shownName(), target);
        QVERIFY(session->follow(back));
        QCOMPARE(session->shown(), screen); // the same instance, not rebuilt

        QVERIFY(valueField()->text().isEmpty());
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor"));
        QCOMPARE(option(1)->value(), short(0));
        QCOMPARE(option(2)->value(), short(0));
        QCOMPARE(bandsShown(),
            resolved({kWindowBackground, kWindowBackground, kWindowBackground, kWindowBackground}));
        // With no option selected again, the tolerance band stays as the reset left it.
        calculate(QStringLiteral("22"), 0);
        QCOMPARE(bandsShown(), resolved({kRed, kRed, kBlack, kWindowBackground}));
        // The options still form one group after the reset.
        QTest::mouseClick(option(1), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(option(2), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(option(1)->value(), short(0));
        QCOMPARE(option(2)->value(), short(-1));
    }

    void theFocusIsInTheValueOnEveryShow()
    {
        // Leave from a button the keyboard reached, so that the focus was elsewhere.
        QTest::keyClick(valueField(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(session->focusName(), QStringLiteral("cmdMainMenu"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(session->shownName(), QStringLiteral("frmMainMenu"));
        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorColorCodeForm"}));
        QCOMPARE(session->shown(), screen);
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor"));
        // Typing at once goes into the value.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("56"));
        QCOMPARE(valueField()->text(), QStringLiteral("56"));
    }

    void tabGoesThroughTheValueButtonsAndOptions()
    {
        // Each option is a stop of its own, selected or not; the arrow keys also move between them.
        const QStringList order{"txtResistor", "cmdCalculate", "cmdMainMenu", "cmdResistorMenu",
            "cmdQuit", "optTolerance1", "optTolerance2", "txtResistor"};
        QCOMPARE(session->tabWalk(int(order.size()) - 1), order);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(session->focusName(), QStringLiteral("optTolerance2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // selects 10%
        QVERIFY(session->get<QAbstractButton>("optTolerance2")->isChecked());
        QCOMPARE(
            session->tabWalk(2), (QStringList{"optTolerance2", "txtResistor", "cmdCalculate"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(session->focusName(), QStringLiteral("optTolerance1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(session->focusName(), QStringLiteral("optTolerance2"));
    }

    void accessKeyCalculates()
    {
        QTest::keyClicks(valueField(), QStringLiteral("33"));
        QTest::keyClick(screen, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(bandsShown(), resolved({kOrange, kOrange, kBlack, kWindowBackground}));
    }

    void quitEndsWithoutResetting()
    {
        calculate(QStringLiteral("47"), 1);
        QTest::keyClick(screen, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        QCOMPARE(valueField()->text(), QStringLiteral("47"));
        QCOMPARE(option(1)->value(), short(-1));
        QCOMPARE(bandsShown(), (Colors{kYellow, kViolet, kBlack, kGold}));
    }

    void theDrawnResistorIsOneBodyWithTwoLeads()
    {
        expectOneBodyWithTwoLeads(
            screen, {"shpBand1", "shpBand2", "shpBand3", "shpBand4"}, "Shape5", "Shape6");
        if (QTest::currentTestFailed())
            return;
        // The options sit on their light red rectangle.
        const QImage image = screen->grab().toImage();
        QWidget *opt = option(1);
        QCOMPARE(image.pixelColor(opt->mapTo(screen, QPoint(opt->width() - 3, opt->height() / 2))),
            rgb(255, 128, 128));
    }

    void captionsFitAfterACalculate()
    {
        calculate(QStringLiteral("4700"), 2);
        // OHM_SHOTS=<folder> keeps a picture of the screen after this Calculate, to look at.
        if (qEnvironmentVariableIsSet("OHM_SHOTS"))
            screen->grab().save(qEnvironmentVariable("OHM_SHOTS") + "/frmResistorValue.png");
        QCOMPARE(layoutFaults(screen), QStringList());
        for (int n = 1; n <= 2; ++n) {
            shell::OptionButton *opt = option(n);
            QVERIFY2(opt->sizeHint().width() <= opt->width(), qPrintable(opt->text()));
        }
    }

    // The colour-bands screen's value, typed here with the matching option, paints the same
    // four bands; one row per digit in each place, both tolerances.
    void bandsComeBackFromTheirValue_data()
    {
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<QString>("value");
        const std::pair<QStringList, const char *> rows[] = {
            {{"Brown", "Black", "Black", "Gold"}, "10"},
            {{"Red", "Brown", "Brown", "Sliver"}, "210"},
            {{"Orange", "Red", "Red", "Gold"}, "3200"},
            {{"Yellow", "Orange", "Orange", "Sliver"}, "43000"},
            {{"Green", "Yellow", "Yellow", "Gold"}, "540000"},
            {{"Blue", "Green", "Green", "Sliver"}, "6500000"},
            {{"Violet", "Blue", "Blue", "Gold"}, "76000000"},
            {{"Grey", "Violet", "Violet", "Sliver"}, "870000000"},
            {{"White", "Grey", "Grey", "Gold"}, "9800000000"},
            {{"Brown", "White", "White", "Sliver"}, "19000000000"},
        };
        for (const auto &[bands, value] : rows)
            QTest::newRow(qPrintable(bands.join(' '))) << bands << QString::fromLatin1(value);
    }

    void bandsComeBackFromTheirValue()
    {
        QFETCH(QStringList, bands);
        QFETCH(QString, value);
        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorValueForm"}));
        auto *colorScreen = static_cast<frmResistorColor *>(session->shown());
        QCOMPARE(session->shownName(), QStringLiteral("frmResistorColor"));
        for (int i = 0; i < 4; ++i) {
            shell::ListField *combo = colorScreen->control<shell::ListField>("cboColor" + std::to_string(i + 1));
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            typeInto(combo->lineEdit(), bands[i]);
        }
        session->click("cmdCalculate");
        const QString resistance = colorScreen->control<shell::TextField>("txtResistor")->text();
        QCOMPARE(resistance, value + " Ohms");
        const Colors painted = bandsPainted(
            colorScreen, {"imgResistor1", "imgResistor2", "imgResistor3", "imgResistor4"});

        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorColorCodeForm"}));
        QCOMPARE(session->shown(), screen);
        calculate(resistance.chopped(5), bands[3] == "Gold" ? 1 : 2);
        QCOMPARE(bandsShown(), painted);
        QVERIFY(session->faults.isEmpty());
    }
};

QTEST_MAIN(ResistorValueTest)
#include "test_frmResistorValue.moc"
