// What a screen reader is told without the focus moving: the results a Calculate writes, the
// formula an option writes, the bands, on every press, new or the same as before, the box that
// has the focus included; nothing after a fault, on leaving or at start-up. The messages are heard as announce() sends them; what the screen reader
// is shown is read from the screen's accessible objects: before Qt 6.8 the notice that speaks
// them appears, from 6.8 on there is none (Qt sends an announcement event). Orca itself is heard
// by orca_walk.
#include "all_screens.h"
#include "announcement.h"
#include "list_field.h"
#include "screen.h"
#include "screen_session.h"
#include "startup.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QtTest>

namespace {

QStringList heard;

// The name of the notification the window shows a screen reader, "" when it shows none. Fails
// the test when it has one on a Qt that announces without.
QString shownNotice(QWidget *window)
{
    QString shown;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (!iface || iface->role() != QAccessible::Notification)
            continue;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QTest::qFail("a notice on a Qt that announces", __FILE__, __LINE__);
#endif
        if (!iface->state().invisible)
            shown = iface->text(QAccessible::Name);
    }
    return shown;
}

// One step of a user on the shown screen: "type:txtR1=1000", "list:cboColor1=Brown" (typed into
// the list), "click:cmdCalculate" (by mouse, which puts the focus on the button),
// "key:cmdCalculate" (its access key, the focus staying), "focus:txtAnswer" (a click into the box).
void perform(const ScreenSession &session, const QString &step)
{
    const QString what = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    const std::string control = rest.section(QLatin1Char('='), 0, 0).toStdString();
    if (what == QLatin1String("type")) {
        session.type(control, rest.section(QLatin1Char('='), 1));
    } else if (what == QLatin1String("list")) {
        QTest::keyClicks(session.get<shell::ListField>(control), rest.section(QLatin1Char('='), 1));
    } else if (what == QLatin1String("click")) {
        session.click(control);
    } else if (what == QLatin1String("key")) {
        QVERIFY(session.press(control, ScreenSession::Press::AccessKey));
    } else if (what == QLatin1String("focus")) {
        QTest::mouseClick(session.get(control), Qt::LeftButton);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class AnnouncementsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        shell::init();
        quietListPopupNotes();
        shell::setAnnouncementListener(
            [](QWidget *, const QString &message) { heard.append(message); });
    }

    void cleanupTestCase() { shell::setAnnouncementListener({}); }

    void init() { heard.clear(); }

    void whatAClickWritesIsHeardOnce_data()
    {
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("faults");

        const QStringList ohms{"cmdOhmsLaw"};
        QTest::newRow("Ohm's law, voltage")
            << ohms
            << QStringList{"click:optVoltage", "type:txtCurrent=2", "type:txtResistance=5",
                   "click:cmdCalculate"}
            << QStringList{"Formula V= I * R", "Answer 1.00E+01"} << QStringList{};
        QTest::newRow("Ohm's law, current")
            << ohms
            << QStringList{"click:optCurrent", "type:txtVoltage=10", "type:txtResistance=5",
                   "click:cmdCalculate"}
            << QStringList{"Formula I = V / R", "Answer 2.00E+00"} << QStringList{};
        QTest::newRow("Ohm's law, resistance")
            << ohms
            << QStringList{"click:optResistance", "type:txtVoltage=10", "type:txtCurrent=2",
                   "click:cmdCalculate"}
            << QStringList{"Formula R = V / I", "Answer 5.00E+00"} << QStringList{};
        QTest::newRow("Ohm's law, power")
            << ohms
            << QStringList{"click:optPower", "type:txtVoltage=10", "type:txtCurrent=2",
                   "click:cmdCalculate"}
            << QStringList{"Formula P = I * V", "Answer 2.00E+01"} << QStringList{};
        // Every Calculate is heard, whether its answer is new or the one shown already.
        QTest::newRow("Ohm's law, Calculate twice, then with another value")
            << ohms
            << QStringList{"click:optVoltage", "type:txtCurrent=2", "type:txtResistance=5",
                   "click:cmdCalculate", "click:cmdCalculate", "type:txtCurrent=3",
                   "click:cmdCalculate"}
            << QStringList{"Formula V= I * R", "Answer 1.00E+01", "Answer 1.00E+01",
                   "Answer 1.50E+01"}
            << QStringList{};
        QTest::newRow("Ohm's law, the same answer from other values")
            << ohms
            << QStringList{"click:optVoltage", "type:txtCurrent=2", "type:txtResistance=5",
                   "click:cmdCalculate", "type:txtCurrent=5", "type:txtResistance=2",
                   "key:cmdCalculate"}
            << QStringList{"Formula V= I * R", "Answer 1.00E+01", "Answer 1.00E+01"}
            << QStringList{};
        // An option's result is its formula: the answer left from the last Calculate is not
        // told with it.
        QTest::newRow("Ohm's law, another option after an answer")
            << ohms
            << QStringList{"click:optVoltage", "type:txtCurrent=2", "type:txtResistance=5",
                   "click:cmdCalculate", "click:optCurrent"}
            << QStringList{"Formula V= I * R", "Answer 1.00E+01", "Formula I = V / R"}
            << QStringList{};
        // A fault is told by its message box alone.
        QTest::newRow("Ohm's law, division by zero")
            << ohms << QStringList{"click:optCurrent", "type:txtVoltage=5", "click:cmdCalculate"}
            << QStringList{"Formula I = V / R"} << QStringList{"Division by zero"};
        // The box the user is in is told as any other: the Answer written under the focus, by
        // the access key, is heard (a screen reader does not speak it of itself), twice as well.
        QTest::newRow("Ohm's law, the Answer focused")
            << ohms
            << QStringList{"click:optVoltage", "type:txtCurrent=2", "type:txtResistance=5",
                   "focus:txtAnswer", "key:cmdCalculate", "key:cmdCalculate"}
            << QStringList{"Formula V= I * R", "Answer 1.00E+01", "Answer 1.00E+01"}
            << QStringList{};
        // Picking the option already picked writes its formula again, and moves the focus back
        // to the first box: heard again, as every press is.
        QTest::newRow("Ohm's law, the same option twice")
            << ohms << QStringList{"click:optCurrent", "click:optCurrent"}
            << QStringList{"Formula I = V / R", "Formula I = V / R"} << QStringList{};

        const QStringList astable{"cmdTimerMenu", "cmdAstableTimer"};
        QTest::newRow("astable timer")
            << astable
            << QStringList{"type:txtC1=1", "type:txtR1=1000", "type:txtR2=1000",
                   "click:cmdCalculate"}
            << QStringList{"T1 in Seconds 1.39E-03, T2 in Seconds 6.93E-04, Frequency Hz. "
                           "7.20E+02"}
            << QStringList{};
        QTest::newRow("astable timer, T2 focused")
            << astable
            << QStringList{"type:txtC1=1", "type:txtR1=1000", "type:txtR2=1000", "focus:txtT2",
                   "key:cmdCalculate"}
            << QStringList{"T1 in Seconds 1.39E-03, T2 in Seconds 6.93E-04, Frequency Hz. "
                           "7.20E+02"}
            << QStringList{};
        // T1 and T2 are written before the frequency divides by zero: still only the fault.
        QTest::newRow("astable timer, fault after two results")
            << astable << QStringList{"type:txtC1=0", "type:txtR1=1000", "click:cmdCalculate"}
            << QStringList{} << QStringList{"Division by zero"};

        QTest::newRow("monostable timer")
            << QStringList{"cmdTimerMenu", "cmdMonoTimer"}
            << QStringList{"type:txtR1=1000", "type:txtC1=10", "click:cmdCalculate"}
            << QStringList{"T1 value in seconds. 1.00E-02"} << QStringList{};
        QTest::newRow("monostable timer, the result focused, Calculate twice")
            << QStringList{"cmdTimerMenu", "cmdMonoTimer"}
            << QStringList{"type:txtR1=3000", "type:txtC1=0.5", "focus:txtCalculate", "key:cmdCalculate",
                   "key:cmdCalculate"}
            << QStringList{"T1 value in seconds. 1.50E-03", "T1 value in seconds. 1.50E-03"}
            << QStringList{};

        QTest::newRow("inverting amplifier")
            << QStringList{"cmdOpampMenu", "cmdOpamp"}
            << QStringList{"type:txtResistor1=1000", "type:txtResistor2=10000", "click:cmdGain",
                   "click:cmdR3"}
            << QStringList{"Calculate Gain -1.00E+01", "Calculate R3 9.09E+02"} << QStringList{};
        // Each button's press tells its own result, not the other's.
        QTest::newRow("inverting amplifier, each button twice")
            << QStringList{"cmdOpampMenu", "cmdOpamp"}
            << QStringList{"type:txtResistor1=1000", "type:txtResistor2=10000", "click:cmdGain",
                   "click:cmdR3", "click:cmdR3", "click:cmdGain"}
            << QStringList{"Calculate Gain -1.00E+01", "Calculate R3 9.09E+02",
                   "Calculate R3 9.09E+02", "Calculate Gain -1.00E+01"}
            << QStringList{};
        QTest::newRow("non-inverting amplifier")
            << QStringList{"cmdOpampMenu", "cmdOpamp1"}
            << QStringList{"type:txtResistor1=1000", "type:txtResistor2=10000", "click:cmdGain"}
            << QStringList{"Calculate Gain 1.10E+01"} << QStringList{};

        const QStringList value{"cmdResistorMenu", "cmdResistorColorCodeForm"};
        QTest::newRow("value to bands")
            << value
            << QStringList{"type:txtResistor=47000", "click:optTolerance2", "click:cmdCalculate"}
            << QStringList{"Yellow, Violet, Orange, Silver"} << QStringList{};
        // Every band, each time: the ones that stayed as well as the one that changed.
        QTest::newRow("value to bands, the tolerance changed")
            << value
            << QStringList{"type:txtResistor=47000", "click:optTolerance2", "click:cmdCalculate",
                   "click:optTolerance1", "click:cmdCalculate"}
            << QStringList{"Yellow, Violet, Orange, Silver", "Yellow, Violet, Orange, Gold"}
            << QStringList{};
        // The first band is painted before the missing second digit stops the handler.
        QTest::newRow("value to bands, one digit")
            << value << QStringList{"type:txtResistor=4", "click:cmdCalculate"} << QStringList{}
            << QStringList{"Type mismatch"};

        // The message echoes the lists and the bands show them: only the value and tolerance.
        QTest::newRow("bands to value")
            << QStringList{"cmdResistorMenu", "cmdResistorValueForm"}
            << QStringList{"list:cboColor1=Yellow", "list:cboColor2=Violet",
                   "list:cboColor3=Orange", "list:cboColor4=Sliver", "click:cmdCalculate"}
            << QStringList{"Resistor Value 47000 Ohms, Tolerance 10 %"} << QStringList{};
    }

    // Each row from the start of the program: the menus and the calculator's first showing are
    // not heard, the row's steps are, once each; leaving by Main Menu (which empties the boxes)
    // and coming back again are not. Before 6.8 the notice shows the last message until the
    // screen is left, and is never shown again with it.
    void whatAClickWritesIsHeardOnce()
    {
        QFETCH(QStringList, route);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, faults);
        ScreenSession session(shell::addAllScreens);
        QVERIFY(session.follow(route));
        QCOMPARE(heard, QStringList{});
        shell::Screen *calculator = session.shown();
        QCOMPARE(shownNotice(calculator), QString());
        for (const QString &step : steps) {
            perform(session, step);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(heard, expected);
        QCOMPARE(session.faultMessages(), faults);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(shownNotice(calculator), expected.isEmpty() ? QString() : expected.last());
#endif

        QVERIFY(session.follow({"cmdMainMenu"}));
        QCOMPARE(shownNotice(calculator), QString());
        QVERIFY(session.follow(route));
        QCOMPARE(session.shown(), calculator);
        QCOMPARE(shownNotice(calculator), QString());
        QCOMPARE(heard, expected);
    }

    // Before Qt 6.8 the message is told by a notice shown on the screen: it must neither show
    // nor take the focus from Tab.
    void aMessageChangesNothingOnTheScreen()
    {
        ScreenSession session(shell::addAllScreens);
        QVERIFY(session.follow({"cmdOhmsLaw"}));
        shell::Screen *screen = session.shown();
        const QImage before = screen->grab().toImage();
        shell::announce(screen, QStringLiteral("Answer 1.00E+01"));
        QCOMPARE(heard, QStringList{"Answer 1.00E+01"});
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(shownNotice(screen), QStringLiteral("Answer 1.00E+01"));
#else
        QCOMPARE(shownNotice(screen), QString());
#endif
        QCOMPARE(screen->grab().toImage(), before);

        QStringList tableNames;
        for (const shell::ControlSpec &c : screen->layout().controls)
            tableNames.append(QString::fromLatin1(c.name.data(), qsizetype(c.name.size())));
        for (const QString &focus : session.tabWalk(20))
            QVERIFY2(tableNames.contains(focus), qPrintable(focus));
    }
};

QTEST_MAIN(AnnouncementsTest)
#include "test_announcements.moc"
