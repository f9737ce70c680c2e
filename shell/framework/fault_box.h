// What the runtime does with a fault and at the end of the program, once the shell has told it:
// the fault's message box, centred over its screen, and every window hidden.
#pragma once

class QWidget;

namespace rt {
class Fault;
}

namespace shell {

/**
 * Shows the fault's message box over `screen` (a title and a close box, never Minimise or
 * Maximize, centred, frame and all, over the screen) until it is closed; the keyboard then goes
 * back to the screen.
 */
void showFaultBox(QWidget *screen, const rt::Fault &fault);

/** Hides every window and leaves the event loop. */
void leaveEventLoop();

/**
 * Makes showFaultBox() and leaveEventLoop() what the runtime does where no test has put its
 * own in place. Every screen does it as it is built; the first time counts.
 */
void setRuntimeDefaults();

} // namespace shell
