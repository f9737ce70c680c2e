// A seeded random walk of real key and mouse events over the program's screens.
#pragma once

#include <QString>

#include <cstdint>

namespace monkey {

struct Settings
{
    std::uint64_t seed = 0;
    long long events = 0;
    int hangSeconds = 60; // a step not ended after this long is a hang
    long long progressEvery = 0; // a line on stderr every so many events; 0 for none
};

/**
 * The walk's settings: the count of events from OHM_MONKEY_EVENTS (else `defaultEvents`), the
 * seed from OHM_MONKEY_SEED (else a fresh one), the hang limit from OHM_MONKEY_HANG_S.
 */
Settings settingsFromEnvironment(long long defaultEvents);

struct Outcome
{
    bool passed = true;
    long long steps = 0; // events handled, the failing one included
    QString failure; // what went wrong, at which step, with the last events before it
    QString summary; // counts of what the walk did, and its timings
};

/**
 * Starts the program on its main menu and walks `events` steps, checking after each one that
 * exactly one screen is shown, that every result box shows what the program writes there, and
 * that no step hangs (one not ended after the hang limit stops the process and names its seed
 * and step). How long each event took is reported, never judged. Needs a QApplication; builds
 * its own screens.
 */
Outcome walk(const Settings &settings);

/** The line that replays a walk: the environment to set for the same seed and length. */
QString replayLine(const Settings &settings);

} // namespace monkey
