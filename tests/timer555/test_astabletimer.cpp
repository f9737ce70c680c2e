// The astable timer screen: the high time, the low time and the frequency, each shown as soon
// as it is computed; its faults, focus, Tab order, leaving and coming back through the menus.
#include "frmAstableTimer.h"
#include "frmMonoTimer.h"
#include "screen_session.h"
#include "startup.h"
#include "timer_rows.h"

#include <QtTest>

class AstableTimerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;

    void calculate(const QString &c1, const QString &r1, const QString &r2)
    {
        session->type("txtC1", c1);
        session->type("txtR1", r1);
        session->type("txtR2", r2);
        session->click("cmdCalculate");
    }
    QStringList results() const
    {
        return {session->box("txtT1")->text(), session->box("txtT2")->text(),
            session->box("txtFrequency")->text()};
    }

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        session =
            std::make_unique<ScreenSession>(ScreenSession::menusAnd<frmMonoTimer, frmAstableTimer>);
        QVERIFY(session->follow({"cmdTimerMenu", "cmdAstableTimer"}));
        QCOMPARE(session->shownName(), QStringLiteral("frmAstableTimer"));
    }
    void cleanup() { session.reset(); }

    void calculateShowsEachResultAsItIsComputed_data()
    {
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QStringList>("shown"); // txtT1, txtT2, txtFrequency afterwards
        QTest::addColumn<QString>("fault"); // the message the user is shown, if any
        // Before each row, 2 uF, 3 and 5 ohms have put these into the three result boxes.
        const QStringList before{"1.11E-05", "6.93E-06", "9.00E+04"};
        // clang-format off
        QTest::newRow("1 uF with 1 k and 1 k is 720 Hz, not 481 Hz")
            << "1" << "1000" << "1000" << QStringList{"1.39E-03", "6.93E-04", "7.20E+02"} << "";
        QTest::newRow("10 uF with 1 k and 2 k is 48 Hz, not 28.9 Hz")
            << "10" << "1000" << "2000" << QStringList{"2.08E-02", "1.39E-02", "4.80E+01"} << "";
        QTest::newRow("10 nF with 10 k and 10 k is 7200 Hz")
            << "0.01" << "10000" << "10000" << QStringList{"1.39E-04", "6.93E-05", "7.20E+03"} << "";
        QTest::newRow("the factors are 0.693 and 1.44 as written, not ln 2 and its inverse")
            << "1000000" << "0" << "14.42" << QStringList{"9.99E+00", "9.99E+00", "9.99E-02"} << "";
        QTest::newRow("10k is read as 10 ohms")
            << "1" << "10k" << "10" << QStringList{"1.39E-05", "6.93E-06", "7.20E+04"} << "";
        QTest::newRow("empty boxes show T1 and T2, then divide by zero")
            << "" << "" << "" << QStringList{"0.00E+00", "0.00E+00", before[2]} << "Division by zero";
        QTest::newRow("only C1 empty divides by zero after T1 and T2")
            << "" << "1000" << "2000" << QStringList{"0.00E+00", "0.00E+00", before[2]} << "Division by zero";
        QTest::newRow("R2 = -R1 shows a negative T2, then divides by zero")
            << "1" << "1000" << "-1000" << QStringList{"0.00E+00", "-6.93E-04", before[2]} << "Division by zero";
        QTest::newRow("an overflow in the high time changes no box")
            << "1e300" << "1e300" << "1e300" << before << "Overflow";
        QTest::newRow("an overflow in the low time leaves T1 shown")
            << "1e10" << "-9.9e304" << "1e305" << QStringList{"6.93E+306", before[1], before[2]} << "Overflow";
        QTest::newRow("tiny values show T1 and T2, then the frequency overflows")
            << "1e-300" << "1e-9" << "1e-9" << QStringList{"1.39E-315", "6.93E-316", before[2]} << "Overflow";
        // clang-format on
    }

    void calculateShowsEachResultAsItIsComputed()
    {
        QFETCH(QString, c1);
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QStringList, shown);
        QFETCH(QString, fault);
        calculate("2", "3", "5");
        QCOMPARE(results(), (QStringList{"1.11E-05", "6.93E-06", "9.00E+04"}));

        calculate(c1, r1, r2);
        QCOMPARE(results(), shown);
        QCOMPARE(session->faultMessages(), fault.isEmpty() ? QStringList{} : QStringList{fault});
        // The inputs are never touched by Calculate.
        QCOMPARE(session->box("txtC1")->text(), c1);
        QCOMPARE(session->box("txtR1")->text(), r1);
        QCOMPARE(session->box("txtR2")->text(), r2);
        QCOMPARE(session->shownName(), QStringLiteral("frmAstableTimer"));
    }

    void aCalculationByKeyboardAlone()
    {
        // The focus is in C1 on arrival; Tab goes to R1 and R2; Alt+C presses Calculate.
        QCOMPARE(session->focusName(), QStringLiteral("txtC1"));
        for (const char *value : {"1", "1000", "1000"}) {
            QTest::keyClicks(QApplication::focusWidget(), value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(session->focusName(), QStringLiteral("cmdCalculate"));
        QTest::keyClick(session->shown(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(results(), (QStringList{"1.39E-03", "6.93E-04", "7.20E+02"}));
    }

    void tabReachesTheFrequencyBoxOnlyAfterTheLeaveButtons()
    {
        const QStringList order{"txtC1", "txtR1", "txtR2", "cmdCalculate", "txtT1", "txtT2",
            "cmdMainMenu", "cmdTimerMenu", "cmdQuit", "txtFrequency", "txtC1"};
        QCOMPARE(session->tabWalk(int(order.size()) - 1), order);
    }

    void leavingClearsEveryBoxAndComingBackFocusesC1_data() { addLeavingRows("cmdAstableTimer"); }

    void leavingClearsEveryBoxAndComingBackFocusesC1()
    {
        QFETCH(QString, leave);
        QFETCH(bool, byAccessKey);
        QFETCH(QString, target);
        QFETCH(QStringList, back);
        shell::Screen *screen = session->shown();
        calculate("1", "1000", "1000");
        QCOMPARE(results(), (QStringList{"1.39E-03", "6.93E-04", "7.20E+02"}));
        QCOMPARE(session->focusName(), QStringLiteral("cmdCalculate"));

        QVERIFY(session->press(leave.toStdString(),
            byAccessKey ? ScreenSession::Press::AccessKey : ScreenSession::Press::Mouse));
        QCOMPARE(session->shownName(), target);
        QVERIFY(!screen->isVisible());

        QVERIFY(session->follow(back));
        QCOMPARE(session->shown(), screen); // the same instance, not rebuilt
        for (const char *name : {"txtC1", "txtR1", "txtR2", "txtT1", "txtT2", "txtFrequency"})
            QVERIFY2(session->box(name)->text().isEmpty(), name);
        QCOMPARE(session->focusName(), QStringLiteral("txtC1"));
        QVERIFY(session->faultMessages().isEmpty());
    }

    void quitEndsTheProgramWithoutClearing()
    {
        calculate("1", "1000", "1000");
        QTest::keyClick(session->shown(), Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        QCOMPARE(session->box("txtC1")->text(), QStringLiteral("1"));
        QCOMPARE(session->box("txtFrequency")->text(), QStringLiteral("7.20E+02"));
    }

    void layoutHoldsAsShown() { QCOMPARE(layoutFaults(session->shown()), QStringList()); }

    void tealBelowTheDiagramAndBlueBandLines()
    {
        const QImage image = session->shown()->grab().toImage();
        const QColor teal(0, 128, 128);
        // Gaps between the controls below the 425 x 300 picture, and the one column at the
        // right that the picture does not reach.
        for (QPoint p : {QPoint(425, 10), QPoint(425, 299), QPoint(2, 302), QPoint(4, 420),
                 QPoint(380, 420), QPoint(120, 480), QPoint(420, 480)})
            QCOMPARE(image.pixelColor(p), teal);
        for (QPoint p : {QPoint(4, 376), QPoint(300, 376), QPoint(4, 456), QPoint(300, 456)})
            QCOMPARE(image.pixelColor(p), QColor(0, 0, 255));
        QVERIFY(pixelsOf(image, QRect(0, 0, 425, 300), Qt::white) > 425 * 300 / 2);
    }
};

QTEST_MAIN(AstableTimerTest)
#include "test_astabletimer.moc"
