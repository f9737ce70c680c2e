// A seeded random walk of real key and mouse events over the program's screens.
#pragma once

#include <QString>

#include <cstdint>

namespace monkey {

struct Settings
{
    std::uint64_t seed = 0;
    long long events = 0;
    int boundMs = 2000; // the longest any one event may take to be handled
    long long progressEvery = 0; // a line on stderr every so many events; 0 for none
};

/**
 * The walk's settings: the count of events from OHM_MONKEY_EVENTS (else `defaultEvents`), the
 * seed from OHM_MONKEY_SEED (else a fresh one), the bound from OHM_MONKEY_BOUND_MS.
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
 * that the event was handled within the bound. Needs a QApplication; builds its own screens.
 */
Outcome walk(const Settings &settings);

/** The line that replays a walk: the environment to set for the same seed and length. */
QString replayLine(const Settings &settings);

} // namespace monkey
