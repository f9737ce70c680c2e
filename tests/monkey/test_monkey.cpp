// A random walk of key and mouse events over whatever screen is shown; the seed is printed so
// that a failing walk can be replayed.
#include "monkey_walk.h"

#include <QtTest>

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomWalkLeavesEveryScreenSound()
    {
        const monkey::Settings settings = monkey::settingsFromEnvironment(10'000);
        qInfo("monkey: %s", qPrintable(monkey::replayLine(settings)));
        const monkey::Outcome outcome = monkey::walk(settings);
        qInfo("%s", qPrintable(outcome.summary));
        QVERIFY2(outcome.passed, qPrintable(outcome.failure));
        QCOMPARE(outcome.steps, settings.events);
    }
};

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
