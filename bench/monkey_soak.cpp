// The long soak: the monkey test's random walk with a million events (OHM_MONKEY_EVENTS,
// OHM_MONKEY_SEED and OHM_MONKEY_HANG_S as for the test). It exits non-zero on a failure.
#include "monkey_walk.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Offscreen unless told otherwise: a million events should not take over a desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    monkey::Settings settings = monkey::settingsFromEnvironment(1'000'000);
    settings.progressEvery = 50'000;
    std::printf("monkey soak: %s\n", qPrintable(monkey::replayLine(settings)));
    std::fflush(stdout);
    const monkey::Outcome outcome = monkey::walk(settings);
    std::printf("%s", qPrintable(outcome.summary));
    if (!outcome.passed) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(outcome.failure));
        return 1;
    }
    std::printf("passed\n");
    return 0;
}
