#!/usr/bin/python3
"""Drives the real program on an X display, with or without a window manager, and checks from
outside what the desktop shows: each screen's whole window (frame included) centred on its first
show, Maximize never offered, a moved screen back where the user left it after a round trip,
the keyboard focus in the shown screen after every move, and a fault's message box centred over
its screen. Keys go in through the XTEST extension, as a keyboard's do.

    window_walk.py PROGRAM    (DISPLAY names the display; a window manager may run on it, and
                               WAYLAND_DISPLAY may name the compositor that serves it)

Every wait polls against a deadline, for the mapped window, never for a fixed time.
"""

import os
import subprocess
import sys

from Xlib import X, XK, display as xdisplay
from Xlib.error import BadWindow
from Xlib.ext import xtest
from Xlib.protocol import event

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import walk  # noqa: E402
from walk import Failure  # noqa: E402

DEADLINE = float(os.environ.get("OHM_DESKTOP_DEADLINE", "30"))  # seconds for each wait


def poll(what, attempt):
    # A window can go while it is looked at.
    return walk.poll(what, attempt, DEADLINE, transient=(BadWindow,))


class Desktop:
    def __init__(self):
        self.d = xdisplay.Display()
        self.root = self.d.screen().root
        self.atom = self.d.intern_atom
        width, height = self.d.screen().width_in_pixels, self.d.screen().height_in_pixels
        self.area = (0, 0, width, height)
        workarea = self.cardinals(self.root, "_NET_WORKAREA")
        if len(workarea) >= 4:
            self.area = tuple(workarea[:4])
        self.managed = bool(self.cardinals(self.root, "_NET_SUPPORTING_WM_CHECK", X.AnyPropertyType))
        self.supported = set(self.atoms(self.root, "_NET_SUPPORTED"))

    def cardinals(self, window, name, kind=X.AnyPropertyType):
        prop = window.get_full_property(self.atom(name), kind)
        return list(prop.value) if prop is not None else []

    def atoms(self, window, name):
        return [self.d.get_atom_name(a) for a in self.cardinals(window, name)]

    def toplevels(self):
        """The program's windows: children of the root, or of the frames a manager puts round
        them (which may carry the same title, as mutter's do), told apart by their class."""
        found = []

        def walk(window, depth):
            for child in window.query_tree().children:
                wm_class = child.get_wm_class()
                if wm_class is not None and wm_class[0] == "ohmworks":
                    found.append(child)
                elif depth < 3:
                    walk(child, depth + 1)

        walk(self.root, 0)
        return found

    def shown(self, title):
        """The one viewable program window of that title."""

        def attempt():
            for w in self.toplevels():
                attrs = w.get_attributes()
                if attrs.map_state == X.IsViewable and w.get_wm_name() == title:
                    return w
            return None

        return poll(f"the window {title!r} to be mapped", attempt)

    def client_rect(self, window):
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def frame(self, window):
        """left, right, top, bottom of the frame the manager put round the window: the extents it
        sets, or, from a manager that sets none (i3), the frame window it put the window in."""
        if "_NET_FRAME_EXTENTS" in self.supported:
            extents = self.cardinals(window, "_NET_FRAME_EXTENTS")
            return tuple(extents) if len(extents) == 4 else (0, 0, 0, 0)
        frame = window
        while True:
            parent = frame.query_tree().parent
            if parent.id in (0, self.root.id):
                break
            frame = parent
        if frame.id == window.id:
            return (0, 0, 0, 0)
        x, y, w, h = self.client_rect(window)
        fx, fy, fw, fh = self.client_rect(frame)
        return (x - fx, fx + fw - x - w, y - fy, fy + fh - y - h)

    def whole_rect(self, window):
        x, y, w, h = self.client_rect(window)
        left, right, top, bottom = self.frame(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def gone(self, window):
        try:
            return window.get_attributes().map_state != X.IsViewable
        except BadWindow:  # closed and destroyed
            return True

    def focus_in(self, window):
        focus = self.d.get_input_focus().focus
        while focus not in (None, X.NONE, X.PointerRoot) and focus != self.root:
            if focus.id == window.id:
                return True
            focus = focus.query_tree().parent
        return False

    def key(self, keysym_name, *modifiers):
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        code = self.d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.sync()

    def move(self, window, x, y):
        """Moves the whole window as a user does, through the manager where there is one."""
        if self.managed:
            # _NET_MOVERESIZE_WINDOW, north-west gravity, x and y given, from a user's tool.
            flags = 1 | (1 << 8) | (1 << 9) | (2 << 12)
            message = event.ClientMessage(window=window, client_type=self.atom("_NET_MOVERESIZE_WINDOW"),
                                          data=(32, [flags, x, y, 0, 0]))
            self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        else:
            window.configure(x=x, y=y)
        self.d.sync()


def expect(what, ok, detail):
    if not ok:
        raise Failure(f"{what}: {detail}")
    print(f"ok: {what}: {detail}")


def centred(rect, area):
    """How far the rectangle's middle lies from the area's, in whole pixels along each axis
    (the halves rounded down, as the program does)."""
    ax, ay, aw, ah = area
    x, y, w, h = rect
    return abs(x - (ax + (aw - w) // 2)), abs(y - (ay + (ah - h) // 2))


class Walk:
    def __init__(self, desktop, program):
        self.desk = desktop
        # The program chooses its platform itself, from the displays it finds, as a user's does.
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY")}
        self.process = subprocess.Popen([program], env=env)
        # A window manager reports its frame: the whole window within a pixel of the middle.
        # A bare server has none: the window exactly in the middle.
        self.tolerance = 1 if desktop.managed else 0

    def screen(self, title, within=None):
        window = self.desk.shown(title)
        poll(f"the focus in {title!r}", lambda: self.desk.focus_in(window))
        return window

    def check_centred(self, title, window, over=None):
        area = over if over is not None else self.desk.area
        # The frame comes with the mapping, and where the manager tells it only then (KWin, i3)
        # the first window is centred again with it: read until it holds or the time is up.
        seen = []

        def placed():
            rect = self.desk.whole_rect(window)
            seen[:] = [rect, *centred(rect, area)]
            framed = not self.desk.managed or any(self.desk.frame(window))
            return framed and max(seen[1:]) <= self.tolerance

        try:
            poll(f"{title!r} placed", placed)
        except Failure:
            pass
        rect, dx, dy = seen
        expect(f"{title!r} centred{' over its screen' if over else ''}",
               dx <= self.tolerance and dy <= self.tolerance,
               f"whole window {rect} in {area}, off by {dx}, {dy}")

    def check_actions(self, title, window, forbidden):
        if "_NET_WM_ALLOWED_ACTIONS" not in self.desk.supported:
            return
        actions = poll(f"{title!r}'s allowed actions",
                       lambda: self.desk.atoms(window, "_NET_WM_ALLOWED_ACTIONS") or None)
        offered = [a for a in forbidden if a in actions]
        expect(f"{title!r} offers none of {forbidden}", not offered, f"allowed: {actions}")

    def run(self):
        menu = self.screen("Ohmworks Programs")
        self.check_centred("Ohmworks Programs", menu)
        self.check_actions("Ohmworks Programs", menu, ["_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                       "_NET_WM_ACTION_MAXIMIZE_VERT"])
        # Alt+5: the timer menu, centred on its first show.
        self.desk.key("5", "Alt_L")
        timers = self.screen("555 Timer Menu ")
        self.check_centred("555 Timer Menu ", timers)
        # Moved by the user, it comes back there after a round trip through the main menu.
        self.desk.move(timers, 40, 60)
        moved = poll("the timer menu moved",
                     lambda: (lambda r: r if abs(r[0] - 40) <= 1 and abs(r[1] - 60) <= 1 else None)(
                         self.desk.whole_rect(timers)))
        self.desk.key("m", "Alt_L")
        menu = self.screen("Ohmworks Programs")
        self.desk.key("5", "Alt_L")
        timers = self.screen("555 Timer Menu ")
        back = self.desk.whole_rect(timers)
        expect("the timer menu where it was left", back == moved, f"{back}, left at {moved}")
        # The astable timer (Tab to its button, Space), then Calculate on empty boxes: the
        # frequency divides by zero, and the message box comes up centred over the screen.
        self.desk.key("Tab")
        self.desk.key("space")
        astable = self.screen("555 Astable Timer Program")
        self.check_centred("555 Astable Timer Program", astable)
        self.desk.key("c", "Alt_L")
        box = self.desk.shown("Ohmworks")
        poll("the focus in the message box", lambda: self.desk.focus_in(box))
        self.check_centred("Ohmworks", box, over=self.desk.whole_rect(astable))
        self.check_actions("the message box", box, ["_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                    "_NET_WM_ACTION_MAXIMIZE_VERT"])
        self.desk.key("Return")
        poll("the message box to close", lambda: self.desk.gone(box))
        poll("the focus back in the astable timer", lambda: self.desk.focus_in(astable))
        print("ok: the focus is back in the astable timer")
        self.desk.key("q", "Alt_L")
        try:
            status = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("Quit did not end the program")
        expect("Quit", status == 0, f"exit status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def main():
    if len(sys.argv) != 2:
        print("usage: window_walk.py PROGRAM", file=sys.stderr)
        return 2
    tour = Walk(Desktop(), sys.argv[1])
    return walk.run(tour.run, tour)


if __name__ == "__main__":
    sys.exit(main())
