// What the desktop puts around a window: its frame, known before the window is first shown.
#pragma once

#include <QMargins>
#include <QRect>
#include <Qt>

class QWidget;

namespace shell {

/**
 * The frame the window manager will draw around `window` (title bar and borders, in the
 * window's device-independent pixels), asked of it before the window is mapped, so that the
 * whole window can be placed before anyone sees it. A manager that answers with an empty frame
 * but draws one has it measured once, on an invisible window of the same kind; the frame learnt
 * serves every later window. Zero where no window manager draws a frame (a bare X server),
 * where it does not answer, and on every platform other than X11.
 */
QMargins frameBeforeFirstShow(QWidget *window);

/**
 * Where a shown window lies on the desktop, its frame included: as Qt knows it, or, where Qt does
 * not know the frame (mutter 48 draws frames in a client of its own), with the frame learnt
 * from the window manager.
 */
QRect wholeWindow(const QWidget *window);

/**
 * Where the top-left corner of a whole window of `whole` size goes to lie in the middle of
 * `area` (halves rounded down), kept no further up or left than the top-left corner of the
 * `desktop` it is shown on: a window larger than the desktop keeps its title bar, and with it
 * the way to move it, on the desktop.
 */
QPoint centredOn(const QRect &area, QSize whole, const QRect &desktop);

/**
 * Places a window that was never shown, its frame included, at centredOn() of `area` and the
 * available desktop of the screen `area` lies on, with the frame asked of the window manager first: the window
 * appears in its place at once.
 */
void placeCentred(QWidget *window, const QRect &area);

/**
 * Takes a window straight back out of the states it must never be in (maximised, minimised)
 * when something put it there anyway: Qt's own window frame on Wayland draws those buttons
 * whatever the window asks for, and a window manager may act on a key. For a window's
 * changeEvent, on a state change.
 */
void keepOutOf(QWidget *window, Qt::WindowStates never);

} // namespace shell
