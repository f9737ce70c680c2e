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
 * serves every later window, and so does a frame learnt from a window already shown where the
 * manager does not answer. Zero where no window manager draws a frame (a bare X server), where it
 * does not answer and nothing is learnt yet, and on every platform other than X11.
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
 * available desktop of the screen `area` lies on, with the frame asked of the window manager
 * first, or learnt from an earlier window: the window appears in its place at once. Where the
 * manager tells no frame before a window is shown (KWin, i3), the first window is centred again
 * once it is framed, and the frame learnt from it serves every later one.
 */
void placeCentred(QWidget *window, const QRect &area);

/**
 * Puts a window that is not shown back where it was when it was hidden, its own geometry
 * `where` (shownGeometry()). A manager that puts its frame where the window asks to be (i3)
 * is asked for the frame's corner, as on the first show: asked for the window's own, it would
 * map it lower and to the right by its frame each time, and the window would creep.
 */
void placeAgain(QWidget *window, const QRect &where);

/**
 * Where a shown window lies, its frame not included, as the window system has it now: Qt's own
 * record of it may not have caught up yet with what the manager did.
 */
QRect shownGeometry(const QWidget *window);

/**
 * Takes a window straight back out of the states it must never be in (maximised, minimised)
 * when something put it there anyway: Qt's own window frame on Wayland draws those buttons
 * whatever the window asks for, and a window manager may act on a key. For a window's
 * changeEvent, on a state change.
 */
void keepOutOf(QWidget *window, Qt::WindowStates never);

/**
 * Asks again, a moment later, for the fixed size of a window that the window system has given
 * another: a manager may let a window go from full screen and leave it at the screen's size
 * (sway, when the window leaves at once). For a window's resizeEvent and changeEvent.
 */
void keepFixedSize(QWidget *window);

} // namespace shell
