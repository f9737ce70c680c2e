// The Ohm's law screen, reached from the main menu: picking a quantity, Calculate, the faults,
// the reset on the way back to the main menu, and how the screen looks.
#include "controls.h"
#include "frmOhms.h"
#include "screen_session.h"
#include "startup.h"
#include "text_field.h"

#include <QClipboard>
#include <QGroupBox>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace shell;

namespace {

const QStringList kBoxes = {"txtVoltage", "txtCurrent", "txtResistance", "txtPower"};
const QStringList kOptions = {"optVoltage", "optCurrent", "optResistance", "optPower"};

// "VCRP" with a "-" for each hidden box, in the order of kBoxes.
QString shownBoxes(const Screen *screen)
{
    QString shown;
    for (const QString &name : kBoxes) {
        const bool visible = screen->control<shell::TextField>(name.toStdString())->isVisible();
        shown += visible ? name.at(3) : QLatin1Char('-');
    }
    return shown;
}

// The horizontal extent of the dark text drawn on a light box.
std::pair<int, int> inkColumns(QWidget *box)
{
    const QImage image = box->grab().toImage();
    int first = image.width(), last = -1;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            if (image.pixelColor(x, y).lightness() < 80) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

class OhmsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;

    enum class Way { Mouse, MouseOnTheFace, Space, Arrow };

    frmOhms *ohms() { return static_cast<frmOhms *>(session->registry().built("frmOhms")); }
    template <class T>
    T *get(const QString &name)
    {
        return ohms()->control<T>(name.toStdString());
    }
    QString focused() const { return session->focusName(); }
    Screen *shown() const { return session->shown(); }

    void openFromTheMainMenu()
    {
        QVERIFY(session->follow({"cmdOhmsLaw"}));
        QVERIFY(ohms());
        QCOMPARE(shown(), ohms());
    }

    void type(const QString &box, const QString &text) { session->type(box.toStdString(), text); }

    void tabUntilAnOptionHasTheFocus()
    {
        for (int i = 0; i < 20 && !dynamic_cast<OptionButton *>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(dynamic_cast<OptionButton *>(QApplication::focusWidget()));
    }

    void pick(const QString &option, Way way)
    {
        const int target = int(kOptions.indexOf(option));
        QVERIFY(target >= 0);
        switch (way) {
        case Way::Mouse:
            QTest::mouseClick(get<QWidget>(option), Qt::LeftButton);
            return;
        case Way::MouseOnTheFace: { // the light blue right of the caption
            QWidget *w = get<QWidget>(option);
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
            return;
        }
        case Way::Space: {
            // Nothing is selected yet: the arrow keys only move within the group.
            tabUntilAnOptionHasTheFocus();
            for (int i = 0; i < 8 && focused() != option; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(focused(), option);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            return;
        }
        case Way::Arrow: {
            // From the option next to it, which is selected: one arrow key selects the target.
            const bool fromAbove = target > 0;
            const QString neighbour = kOptions.at(fromAbove ? target - 1 : target + 1);
            QTest::mouseClick(get<QWidget>(neighbour), Qt::LeftButton);
            // Its Click put the focus in a box; Shift+Tab goes back to it.
            for (int i = 0; i < 20 && focused() != neighbour; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(focused(), neighbour);
            QTest::keyClick(QApplication::focusWidget(), fromAbove ? Qt::Key_Down : Qt::Key_Up);
            return;
        }
        }
    }

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        session = std::make_unique<ScreenSession>(ScreenSession::menusAnd<frmOhms>);
        QVERIFY(session->waitUntilActive());
        openFromTheMainMenu();
    }

    void cleanup() { session.reset(); }

    void altLOpensTheScreenWithTheFocusInTheVoltageBox()
    {
        session.reset(); // a fresh program, still on the main menu
        session = std::make_unique<ScreenSession>(ScreenSession::menusAnd<frmOhms>);
        QVERIFY(session->waitUntilActive());
        QTest::keyClick(shown(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(shown(), ohms());
        QVERIFY(session->waitUntilActive());
        QCOMPARE(ohms()->windowTitle(), QStringLiteral("Ohms Law Program"));
        QCOMPARE(ohms()->size(), QSize(407, 388));
        QCOMPARE(focused(), QStringLiteral("txtVoltage"));
        QCOMPARE(shownBoxes(ohms()), QStringLiteral("VCRP"));
        for (const QString &box : kBoxes + QStringList{"txtFormula", "txtAnswer"})
            QCOMPARE(get<shell::TextField>(box)->text(), QString());
        for (const QString &option : kOptions)
            QCOMPARE(get<OptionButton>(option)->value(), short(0));
    }

    void optionsAndBoxesSitInTheFrameInTheirRows()
    {
        auto *frame = get<QWidget>("Frame1");
        // Each option with its box in one row, the option on the left; the rows one below the
        // other in the order Voltage, Current, Resistance, Power.
        const QWidget *rowAbove = nullptr;
        for (qsizetype i = 0; i < kOptions.size(); ++i) {
            const QWidget *option = get<QWidget>(kOptions.at(i));
            const QWidget *box = get<QWidget>(kBoxes.at(i));
            QCOMPARE(option->parentWidget(), frame);
            QCOMPARE(box->parentWidget(), frame);
            QVERIFY2(option->geometry().right() < box->geometry().left(), qPrintable(kOptions.at(i)));
            QVERIFY2(option->geometry().top() <= box->geometry().bottom()
                    && box->geometry().top() <= option->geometry().bottom(),
                qPrintable(kOptions.at(i) + " and " + kBoxes.at(i) + " are not in one row"));
            if (rowAbove)
                QVERIFY2(rowAbove->geometry().bottom() < option->geometry().top(),
                    qPrintable(kOptions.at(i)));
            rowAbove = box->geometry().bottom() > option->geometry().bottom() ? box : option;
        }
        // The formula above the frame, the answer to its right; nothing cut or overlapping, and
        // the frame holding its options and boxes whole.
        QVERIFY(get<QWidget>("txtFormula")->geometry().bottom() < frame->geometry().top());
        QVERIFY(frame->geometry().right() < get<QWidget>("txtAnswer")->geometry().left());
        QCOMPARE(layoutFaults(ohms()), QStringList());
    }

    void pickingAQuantity_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("boxes"); // shown boxes, "-" for a hidden one
        QTest::addColumn<QString>("focus");
        struct Row
        {
            const char *option, *formula, *boxes, *focus;
        };
        const Row rows[] = {
            {"optVoltage", "V= I * R", "-CRP", "txtCurrent"},
            {"optCurrent", "I = V / R", "V-RP", "txtVoltage"},
            {"optResistance", "R = V / I", "VC-P", "txtVoltage"},
            {"optPower", "P = I * V", "VC--", "txtVoltage"},
        };
        const std::pair<Way, const char *> ways[] = {{Way::Mouse, "by mouse"},
            {Way::MouseOnTheFace, "by mouse right of the caption"}, {Way::Space, "by Space"},
            {Way::Arrow, "by an arrow key"}};
        for (const Row &r : rows) {
            for (const auto &[way, wayName] : ways) {
                QTest::addRow("%s %s", r.option, wayName)
                    << r.option << int(way) << r.formula << r.boxes << r.focus;
            }
        }
    }

    void pickingAQuantity()
    {
        QFETCH(QString, option);
        QFETCH(int, way);
        QFETCH(QString, formula);
        QFETCH(QString, boxes);
        QFETCH(QString, focus);
        const QStringList typed = {"1", "2", "3", "4"};
        for (qsizetype i = 0; i < kBoxes.size(); ++i)
            type(kBoxes.at(i), typed.at(i));
        type("txtAnswer", "earlier");
        QList<QRect> places;
        for (const QString &box : kBoxes)
            places.append(get<QWidget>(box)->geometry());

        pick(option, Way(way));

        QCOMPARE(get<OptionButton>(option)->value(), short(-1));
        for (const QString &other : kOptions) {
            if (other != option)
                QCOMPARE(get<OptionButton>(other)->value(), short(0));
        }
        QCOMPARE(get<shell::TextField>("txtFormula")->text(), formula);
        QCOMPARE(shownBoxes(ohms()), boxes);
        QCOMPARE(focused(), focus);
        // Nothing is cleared and nothing moves, the hidden boxes included.
        for (qsizetype i = 0; i < kBoxes.size(); ++i) {
            QCOMPARE(get<shell::TextField>(kBoxes.at(i))->text(), typed.at(i));
            QCOMPARE(get<QWidget>(kBoxes.at(i))->geometry(), places.at(i));
        }
        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), QStringLiteral("earlier"));
    }

    // Tab goes through every option of the frame in its place, selected or not, then through
    // the boxes still shown.
    void tabGoesThroughEveryOptionThenTheShownBoxes()
    {
        pick("optCurrent", Way::Mouse);
        get<QWidget>("cmdQuit")->setFocus();
        QCOMPARE(session->tabWalk(8),
            (QStringList{"cmdQuit", "optVoltage", "optCurrent", "optResistance", "optPower",
                "txtVoltage", "txtResistance", "txtPower", "txtFormula"}));
    }

    void powerThenVoltageShowsTheHiddenBoxesAgainWithTheirNumbers()
    {
        type("txtResistance", "47");
        type("txtPower", "8");
        pick("optPower", Way::Mouse);
        QCOMPARE(shownBoxes(ohms()), QStringLiteral("VC--"));
        pick("optVoltage", Way::Mouse);
        QCOMPARE(shownBoxes(ohms()), QStringLiteral("-CRP"));
        QCOMPARE(focused(), QStringLiteral("txtCurrent"));
        QCOMPARE(get<shell::TextField>("txtResistance")->text(), QStringLiteral("47"));
        QCOMPARE(get<shell::TextField>("txtPower")->text(), QStringLiteral("8"));
        // Tab goes round the shown boxes only.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("txtResistance"));
    }

    void calculate_data()
    {
        QTest::addColumn<QString>("option"); // empty: none picked
        QTest::addColumn<QStringList>("typed"); // voltage, current, resistance, power
        QTest::addColumn<QString>("answer"); // what the Answer box shows afterwards
        QTest::addColumn<QString>("fault"); // the message shown, empty for none

        auto row = [](const char *name, const char *option, QStringList typed, const char *answer,
                       const char *fault = "") {
            QTest::newRow(name) << option << typed << answer << fault;
        };
        row("voltage from current and resistance", "optVoltage", {"", "2", "5", ""}, "1.00E+01");
        row("current from voltage and resistance", "optCurrent", {"12", "", "4", ""}, "3.00E+00");
        row("resistance from voltage and current", "optResistance", {"12", "0.5", "", ""},
            "2.40E+01");
        row("power from voltage and current", "optPower", {"12", "2", "", ""}, "2.40E+01");
        row("a negative voltage gives a negative current", "optCurrent", {"-12", "", "4", ""},
            "-3.00E+00");
        row("voltage with every box empty is zero", "optVoltage", {"", "", "", ""}, "0.00E+00");
        row("power with every box empty is zero", "optPower", {"", "", "", ""}, "0.00E+00");
        row("the hidden box's own number plays no part", "optVoltage", {"99", "2", "5", "7"},
            "1.00E+01");
        row("power ignores the hidden resistance", "optPower", {"12", "2", "1e300", "5"},
            "2.40E+01");
        row("the power box plays no part in resistance", "optResistance", {"12", "4", "", "1e308"},
            "3.00E+00");
        row("a unit suffix counts as its leading number", "optCurrent", {"10k", "", "2", ""},
            "5.00E+00");
        row("blanks inside a number are skipped", "optCurrent", {"1 2", "", "4", ""}, "3.00E+00");
        row("two decimals, rounded", "optCurrent", {"2", "", "3", ""}, "6.67E-01");
        row("exponents as typed", "optVoltage", {"", "2e-3", "1E3", ""}, "2.00E+00");
        row("a result too small for a double shows as zero", "optPower",
            {"1e-200", "1e-200", "", ""}, "0.00E+00");
        row("no quantity picked changes nothing", "", {"12", "2", "4", "8"}, "earlier");
        row("current with an empty resistance box divides by zero", "optCurrent", {"5", "", "", ""},
            "earlier", "Division by zero");
        row("current with every box empty is an invalid operation", "optCurrent", {"", "", "", ""},
            "earlier", "Invalid operation");
        row("resistance with zero current divides by zero", "optResistance", {"12", "0", "", ""},
            "earlier", "Division by zero");
        row("resistance with zero over zero is an invalid operation", "optResistance",
            {"0", "0", "", ""}, "earlier", "Invalid operation");
        row("voltage from huge inputs overflows", "optVoltage", {"", "1e200", "1e200", ""},
            "earlier", "Overflow");
        row("power from huge inputs overflows", "optPower", {"-1e300", "1e10", "", ""}, "earlier",
            "Overflow");
        row("current through a tiny resistance overflows", "optCurrent",
            {"1e300", "", "1e-300", ""}, "earlier", "Overflow");
        row("a number beyond a double overflows as it is read", "optVoltage",
            {"", "1e400", "2", ""}, "earlier", "Overflow");
    }

    void calculate()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, typed);
        QFETCH(QString, answer);
        QFETCH(QString, fault);
        for (qsizetype i = 0; i < kBoxes.size(); ++i)
            type(kBoxes.at(i), typed.at(i));
        type("txtAnswer", "earlier");
        if (!option.isEmpty())
            pick(option, Way::Mouse);
        const QString formula = get<shell::TextField>("txtFormula")->text();
        const QString boxes = shownBoxes(ohms());

        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);

        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), answer);
        QCOMPARE(session->faultMessages(), fault.isEmpty() ? QStringList{} : QStringList{fault});
        QCOMPARE(get<shell::TextField>("txtFormula")->text(), formula);
        QCOMPARE(shownBoxes(ohms()), boxes);
        for (qsizetype i = 0; i < kBoxes.size(); ++i)
            QCOMPARE(get<shell::TextField>(kBoxes.at(i))->text(), typed.at(i));
        QCOMPARE(shown(), ohms());
    }

    // A paste of megabytes into a box: the box holds exactly what was pasted, lays out no more
    // of it than its width shows, and Calculate reads all of it.
    void longPastesAreReadWhole_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("answer");
        const int digits = 4 << 20;
        // Only a handler that read every digit up to the exponent at the very end gets 1 back.
        QTest::newRow("four million digits, the exponent at the end")
            << QStringLiteral("1") + QString(digits, u'0') + QStringLiteral("e-")
                + QString::number(digits)
            << "5.00E+00";
        QString mixed = QStringLiteral("2");
        const QString piece = QString::fromUtf16(u"\u05e0\u05d2 \u0627\u0644 e\u0301\u0302 "
                                                 u"\u202e7\u202c \u200b\U0001F469\u200D\U0001F52C "
                                                 u"\u7535 ")
            + QChar(0xD800) + QChar(u' ') + QChar(0xDC00);
        while (mixed.size() < (4 << 20))
            mixed += piece;
        QTest::newRow("four megabytes of mixed scripts after a number") << mixed << "1.00E+01";
    }

    void longPastesAreReadWhole()
    {
        QFETCH(QString, current);
        QFETCH(QString, answer);
        pick("optVoltage", Way::Mouse);
        type("txtResistance", "5");
        auto *box = get<shell::TextField>("txtCurrent");
        QTest::mouseClick(box, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(current);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        box->repaint();
        QVERIFY2(box->text() == current, "the box does not hold what was pasted");
        QVERIFY2(box->laidOutLength() <= 6 * box->windowMargin(),
            qPrintable(QString::number(box->laidOutLength())));
        QTest::keyClick(box, Qt::Key_End);
        box->repaint();
        QVERIFY(box->laidOutLength() <= 6 * box->windowMargin());

        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), answer);
        QCOMPARE(session->faultMessages(), QStringList{});
        QVERIFY(box->text() == current);
    }

    void calculateByItsAccessKeyFromABox()
    {
        pick("optPower", Way::Mouse);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        type("txtCurrent", "1.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), QStringLiteral("4.50E+00"));
        QCOMPARE(get<shell::TextField>("txtCurrent")->text(), QStringLiteral("1.5"));
    }

    void theResultIsStoredEvenWhenItIsAFault_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<double>("stored"); // in the member of the picked quantity
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("voltage") << "optVoltage" << QStringList{"9", "2", "5", ""} << 10.0;
        QTest::newRow("current divided by zero")
            << "optCurrent" << QStringList{"5", "", "", ""} << inf;
        QTest::newRow("current of zero over zero")
            << "optCurrent" << QStringList{"", "", "", ""} << nan;
        QTest::newRow("resistance divided by zero")
            << "optResistance" << QStringList{"-5", "", "", ""} << -inf;
        QTest::newRow("power overflowed")
            << "optPower" << QStringList{"1e300", "1e300", "", ""} << inf;
    }

    void theResultIsStoredEvenWhenItIsAFault()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, typed);
        QFETCH(double, stored);
        for (qsizetype i = 0; i < kBoxes.size(); ++i)
            type(kBoxes.at(i), typed.at(i));
        pick(option, Way::Mouse);
        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        const double members[] = {
            ohms()->Voltage, ohms()->Current, ohms()->Resistance, ohms()->Power};
        const double member = members[kOptions.indexOf(option)];
        if (std::isnan(stored))
            QVERIFY(std::isnan(member));
        else
            QCOMPARE(member, stored);
    }

    void calculateWithNothingPickedStillReadsEveryBox()
    {
        type("txtVoltage", "12");
        type("txtCurrent", "2");
        type("txtResistance", "6");
        type("txtPower", "24");
        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        QCOMPARE(ohms()->Voltage, 12.0);
        QCOMPARE(ohms()->Current, 2.0);
        QCOMPARE(ohms()->Resistance, 6.0);
        QCOMPARE(ohms()->Power, 24.0);
        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), QString());
        QVERIFY(session->faults.isEmpty());
    }

    void mainMenuResetsAllButTheFormulaAndAReturnShowsThat_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("formula");
        QTest::newRow("after power, which hid two boxes") << "optPower"
                                                          << "P = I * V";
        QTest::newRow("after voltage") << "optVoltage"
                                       << "V= I * R";
    }

    void mainMenuResetsAllButTheFormulaAndAReturnShowsThat()
    {
        QFETCH(QString, option);
        QFETCH(QString, formula);
        type("txtVoltage", "12");
        type("txtCurrent", "2");
        type("txtResistance", "6");
        type("txtPower", "5");
        pick(option, Way::Mouse);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(!get<shell::TextField>("txtAnswer")->text().isEmpty());
        const double voltage = ohms()->Voltage, power = ohms()->Power;
        frmOhms *before = ohms();

        QTest::mouseClick(get<QWidget>("cmdMainMenu"), Qt::LeftButton);
        QVERIFY(shown());
        QCOMPARE(shown()->name(), std::string_view("frmMainMenu"));
        QVERIFY(session->waitUntilActive());
        openFromTheMainMenu();

        QCOMPARE(ohms(), before); // the same screen, not built again
        QCOMPARE(shownBoxes(ohms()), QStringLiteral("VCRP"));
        for (const QString &box : kBoxes + QStringList{"txtAnswer"})
            QCOMPARE(get<shell::TextField>(box)->text(), QString());
        for (const QString &name : kOptions)
            QCOMPARE(get<OptionButton>(name)->value(), short(0));
        QCOMPARE(get<shell::TextField>("txtFormula")->text(), formula);
        QCOMPARE(focused(), QStringLiteral("txtVoltage"));
        QCOMPARE(ohms()->Voltage, voltage); // the members are not reset
        QCOMPARE(ohms()->Power, power);
        // With nothing picked again, Calculate shows nothing.
        type("txtVoltage", "3");
        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        QCOMPARE(get<shell::TextField>("txtAnswer")->text(), QString());
    }

    void everyShowPutsTheFocusInTheVoltageBox()
    {
        type("txtPower", "1");
        QCOMPARE(focused(), QStringLiteral("txtPower"));
        for (int visit = 0; visit < 2; ++visit) {
            QTest::keyClick(ohms(), Qt::Key_M, Qt::AltModifier);
            QCOMPARE(shown()->name(), std::string_view("frmMainMenu"));
            QVERIFY(session->waitUntilActive());
            QTest::keyClick(shown(), Qt::Key_L, Qt::AltModifier);
            QCOMPARE(shown(), ohms());
            QVERIFY(session->waitUntilActive());
            QCOMPARE(focused(), QStringLiteral("txtVoltage"));
        }
    }

    void quitEndsTheProgramAndClearsNothing()
    {
        type("txtVoltage", "12");
        pick("optCurrent", Way::Mouse);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        QCOMPARE(get<shell::TextField>("txtVoltage")->text(), QStringLiteral("12"));
        QCOMPARE(shownBoxes(ohms()), QStringLiteral("V-RP"));
    }

    void theLook()
    {
        pick("optVoltage", Way::Mouse);
        type("txtCurrent", "2");
        type("txtResistance", "5");
        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        const QImage image = ohms()->grab().toImage();
        auto at = [&](const char *name, QPoint offset) {
            return image.pixelColor(get<QWidget>(name)->mapTo(ohms(), offset));
        };
        // The control's place in the grab.
        auto area = [&](const char *name) {
            QWidget *w = get<QWidget>(name);
            return QRect(w->mapTo(ohms(), QPoint(0, 0)), w->size());
        };
        const QColor darkGrey(0x40, 0x40, 0x40), lightBlue(128, 128, 255), pink(255, 192, 192);
        // The frame's interior between the options and the boxes, and below the last row.
        QCOMPARE(at("Frame1", {120, 60}), darkGrey);
        QCOMPARE(at("Frame1", {40, 160}), darkGrey);
        const QRect caption(area("Frame1").topLeft(), QSize(120, 14));
        QVERIFY2(pixelsOf(image, caption, QColor(0, 0, 255)) > 20, "the frame's caption in blue");
        for (const QString &option : kOptions) {
            auto *w = get<QWidget>(option);
            QCOMPARE(
                at(option.toLatin1().constData(), {w->width() - 3, w->height() / 2}), lightBlue);
        }
        QCOMPARE(at("txtFormula", {4, 4}), pink);
        QCOMPARE(at("txtAnswer", {get<QWidget>("txtAnswer")->width() - 5, 5}), QColor(Qt::white));
        // Red headings, the light yellow "Answer".
        QVERIFY(pixelsOf(image, area("Label1"), QColor(255, 0, 0)) > 100);
        QVERIFY(pixelsOf(image, area("Label2"), QColor(255, 0, 0)) > 100);
        QVERIFY(pixelsOf(image, area("Label3"), QColor(255, 255, 128)) > 30);
        // The large tile fills the window beyond the 360 pixels of a single tile.
        const QColor ground(16, 16, 16);
        QVERIFY2(pixelsOf(image, QRect(image.width() - 2, 0, 1, image.height()), ground)
                > image.height() / 3,
            "the tile's near-black ground at the right edge");
        QVERIFY2(pixelsOf(image, QRect(0, image.height() - 2, image.width(), 1), ground)
                > image.width() / 3,
            "and along the bottom");
    }

    void theFormulaIsCentredTheOtherBoxesStartAtTheLeft()
    {
        type("txtVoltage", "12");
        type("txtCurrent", "2");
        pick("optPower", Way::Mouse);
        QTest::mouseClick(get<QWidget>("cmdCalculate"), Qt::LeftButton);
        auto *formula = get<QWidget>("txtFormula");
        const auto [left, right] = inkColumns(formula);
        QVERIFY(left > 10);
        QVERIFY(std::abs((left + right) / 2 - formula->width() / 2) <= 3);
        for (const char *box : {"txtVoltage", "txtCurrent", "txtAnswer"}) {
            const auto [first, last] = inkColumns(get<QWidget>(box));
            QVERIFY2(first >= 0 && first <= 6, box);
            QVERIFY2((first + last) / 2 < get<QWidget>(box)->width() / 2 - 5, box);
        }
    }

    void nothingIsCutOff()
    {
        // The longest texts the boxes hold.
        type("txtVoltage", "-1.23E+100");
        pick("optCurrent", Way::Mouse);
        type("txtResistance", "1e-300");
        type("txtAnswer", "");
        get<shell::TextField>("txtAnswer")->clear();
        QTest::keyClicks(get<shell::TextField>("txtAnswer"), QStringLiteral("-1.23E+300"));
        auto fits = [](QWidget *w, const QString &text, int room) {
            return QFontMetrics(w->font()).horizontalAdvance(text) <= room;
        };
        for (const char *box : {"txtAnswer", "txtVoltage", "txtResistance"}) {
            auto *edit = get<shell::TextField>(box);
            QVERIFY2(fits(edit, edit->text(), edit->width() - 8), box);
        }
        pick("optResistance", Way::Mouse);
        auto *formula = get<shell::TextField>("txtFormula");
        QVERIFY(fits(formula, formula->text(), formula->width() - 8));

        // Captions of the labels, the buttons and the options.
        QCOMPARE(layoutFaults(ohms()), QStringList());
        // The frame's caption stays inside the frame, clear of the first row.
        auto *frame = get<QGroupBox>("Frame1");
        const QFontMetrics frameFont(frame->font());
        QVERIFY(6 + frameFont.horizontalAdvance(frame->title()) + 4 < frame->width());
        QVERIFY(frameFont.height() < get<QWidget>("optVoltage")->y());
        // Everything in the frame lies wholly inside it.
        for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(frame->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(OhmsTest)
#include "test_frmOhms.moc"
