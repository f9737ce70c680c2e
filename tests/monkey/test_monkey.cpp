// A random walk of key and mouse events over whatever screen is shown; the seed is printed so
// that a failing walk can be replayed.
#include "monkey_walk.h"

#include <QtTest>

#include <cstdio>

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomWalkLeavesEveryScreenSound()
    {
        const monkey::Settings settings = monkey::settingsFromEnvironment(10'000);
        // Printed past QtTest, which stops printing after its thousandth message, and the
        // offscreen platform warns about every raise().
        std::printf("monkey: %s\n", qPrintable(monkey::replayLine(settings)));
        std::fflush(stdout);
        const monkey::Outcome outcome = monkey::walk(settings);
        std::printf("%s", qPrintable(outcome.summary));
        std::fflush(stdout);
        QVERIFY2(outcome.passed, qPrintable(outcome.failure));
        QCOMPARE(outcome.steps, settings.events);
    }
};

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
