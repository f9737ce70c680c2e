// The monostable timer screen: the pulse width R1 x C1, its faults, focus, Tab, leaving and
// coming back through the menus.
#include "frmAstableTimer.h"
#include "frmMonoTimer.h"
#include "screen_session.h"
#include "startup.h"
#include "timer_rows.h"

#include <QtTest>

class MonoTimerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        session =
            std::make_unique<ScreenSession>(ScreenSession::menusAnd<frmMonoTimer, frmAstableTimer>);
        QVERIFY(session->follow({"cmdTimerMenu", "cmdMonoTimer"}));
        QCOMPARE(session->shownName(), QStringLiteral("frmMonoTimer"));
    }
    void cleanup() { session.reset(); }

    void calculateShowsThePulseWidth_data()
    {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("shown"); // in txtCalculate afterwards
        QTest::addColumn<QString>("fault"); // the message the user is shown, if any
        // Before each row, 2 ohms and 3 uF have put 6.00E-06 into the result box.
        // clang-format off
        QTest::newRow("100 k and 10 uF give one second, no 1.1 factor")
            << "100000" << "10" << "1.00E+00" << "";
        QTest::newRow("1 k and 1 uF give a millisecond") << "1000" << "1" << "1.00E-03" << "";
        QTest::newRow("4700 ohms and 0.1 uF") << "4700" << "0.1" << "4.70E-04" << "";
        QTest::newRow("both boxes empty give zero, no fault") << "" << "" << "0.00E+00" << "";
        QTest::newRow("empty R1 gives zero") << "" << "10" << "0.00E+00" << "";
        QTest::newRow("empty C1 gives zero") << "4700" << "" << "0.00E+00" << "";
        QTest::newRow("a negative R1 gives a negative width")
            << "-1000" << "1" << "-1.00E-03" << "";
        QTest::newRow("10k is read as 10 ohms") << "10k" << "1" << "1.00E-05" << "";
        QTest::newRow("blanks inside a number are skipped")
            << "4 700" << " 0.1" << "4.70E-04" << "";
        QTest::newRow("a width too small for a double is zero, no fault")
            << "1e-300" << "1e-300" << "0.00E+00" << "";
        QTest::newRow("an overflowing width leaves the box as it was")
            << "1e300" << "1e300" << "6.00E-06" << "Overflow";
        QTest::newRow("an input beyond a double is an overflow")
            << "1e400" << "1" << "6.00E-06" << "Overflow";
        // clang-format on
    }

    void calculateShowsThePulseWidth()
    {
        QFETCH(QString, r1);
        QFETCH(QString, c1);
        QFETCH(QString, shown);
        QFETCH(QString, fault);
        session->type("txtR1", "2");
        session->type("txtC1", "3");
        session->click("cmdCalculate");
        QCOMPARE(session->box("txtCalculate")->text(), QStringLiteral("6.00E-06"));

        session->type("txtR1", r1);
        session->type("txtC1", c1);
        session->click("cmdCalculate");
        QCOMPARE(session->box("txtCalculate")->text(), shown);
        QCOMPARE(session->faultMessages(), fault.isEmpty() ? QStringList{} : QStringList{fault});
        // The inputs are never touched by Calculate.
        QCOMPARE(session->box("txtR1")->text(), r1);
        QCOMPARE(session->box("txtC1")->text(), c1);
        QCOMPARE(session->shownName(), QStringLiteral("frmMonoTimer"));
    }

    void aCalculationByKeyboardAlone()
    {
        // The focus is in R1 on arrival; Tab goes to C1; Alt+C presses Calculate.
        QCOMPARE(session->focusName(), QStringLiteral("txtR1"));
        QTest::keyClicks(QApplication::focusWidget(), "100000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(session->focusName(), QStringLiteral("txtC1"));
        QTest::keyClicks(QApplication::focusWidget(), "10");
        QTest::keyClick(session->shown(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(session->box("txtCalculate")->text(), QStringLiteral("1.00E+00"));
    }

    void tabRunsThroughTheControlsInOrder()
    {
        const QStringList order{"txtR1", "txtC1", "cmdCalculate", "txtCalculate", "cmdMainMenu",
            "cmdTimerMenu", "cmdQuit", "txtR1"};
        QCOMPARE(session->tabWalk(int(order.size()) - 1), order);
    }

    void leavingClearsEveryBoxAndComingBackFocusesR1_data() { addLeavingRows("cmdMonoTimer"); }

    void leavingClearsEveryBoxAndComingBackFocusesR1()
    {
        QFETCH(QString, leave);
        QFETCH(bool, byAccessKey);
        QFETCH(QString, target);
        QFETCH(QStringList, back);
        shell::Screen *screen = session->shown();
        session->type("txtR1", "1000");
        session->type("txtC1", "1");
        session->click("cmdCalculate");
        QCOMPARE(session->box("txtCalculate")->text(), QStringLiteral("1.00E-03"));
        QCOMPARE(session->focusName(), QStringLiteral("cmdCalculate"));

        QVERIFY(session->press(leave.toStdString(),
            byAccessKey ? ScreenSession::Press::AccessKey : ScreenSession::Press::Mouse));
        QCOMPARE(session->shownName(), target);
        QVERIFY(!screen->isVisible());

        QVERIFY(session->follow(back));
        QCOMPARE(session->shown(), screen); // the same instance, not rebuilt
        for (const char *name : {"txtR1", "txtC1", "txtCalculate"})
            QVERIFY2(session->box(name)->text().isEmpty(), name);
        QCOMPARE(session->focusName(), QStringLiteral("txtR1"));
        QVERIFY(session->faultMessages().isEmpty());
    }

    void quitEndsTheProgramWithoutClearing()
    {
        session->type("txtR1", "1000");
        session->type("txtC1", "1");
        session->click("cmdCalculate");
        QTest::keyClick(session->shown(), Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        QCOMPARE(session->box("txtR1")->text(), QStringLiteral("1000"));
        QCOMPARE(session->box("txtCalculate")->text(), QStringLiteral("1.00E-03"));
    }

    void layoutHoldsAsShown() { QCOMPARE(layoutFaults(session->shown()), QStringList()); }

    void theResultIsReadableInItsBox()
    {
        // The 12 pt result must fit its box whole, a negative one included.
        session->type("txtR1", "-1000");
        session->type("txtC1", "1");
        session->click("cmdCalculate");
        shell::TextField *result = session->box("txtCalculate");
        QCOMPARE(result->text(), QStringLiteral("-1.00E-03"));
        QVERIFY(result->font().pixelSize() > session->box("txtR1")->font().pixelSize());
        QVERIFY(
            QFontMetrics(result->font()).horizontalAdvance(result->text()) < result->width() - 8);
        QVERIFY(QFontMetrics(result->font()).height() <= result->height() - 4);
    }

    void tealBelowTheDiagram()
    {
        const QImage image = session->shown()->grab().toImage();
        const QColor teal(0, 128, 128);
        // Gaps between the controls, below the 400 x 300 picture.
        for (QPoint p :
            {QPoint(2, 302), QPoint(60, 380), QPoint(100, 420), QPoint(280, 470), QPoint(396, 485)})
            QCOMPARE(image.pixelColor(p), teal);
        // Above them the diagram lies on its white ground.
        QVERIFY(pixelsOf(image, QRect(0, 0, 399, 300), Qt::white) > 399 * 300 / 2);
    }
};

QTEST_MAIN(MonoTimerTest)
#include "test_monotimer.moc"
