#!/usr/bin/python3
"""Drives the real program on an X display, with or without a window manager, and checks from
outside what the desktop shows: each screen's whole window (frame included) centred on its first
show, Maximize never offered, requests for Maximize and full screen left at once, a screen back
where it was (and where the user moved it) after any number of round trips, the keyboard focus
in the shown screen after every move, a fault's message box centred over its screen and taken
back out of a minimised state with the focus, and Quit and closing ending the program with
status 0. Keys go in through the XTEST extension, as a keyboard's do.

    window_walk.py PROGRAM    (DISPLAY names the display; a window manager may run on it, and
                               WAYLAND_DISPLAY may name the compositor that serves it)

What the manager grants of the requests from outside, OHM_DESKTOP_GRANTS says (words among
"fullscreen", "iconify", "close", "move"), and "returns" where a screen is checked to come back
exactly where it was left after round trips. OHM_DESKTOP_FRAMELESS=1 says the manager puts no
frame round a window on the X display (sway draws its title bars itself): none is waited for.

Every wait polls against a deadline, for a window mapped or an event come, never for a fixed time.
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
GRANTS = set(os.environ.get("OHM_DESKTOP_GRANTS", "move returns").split())
FRAMELESS = os.environ.get("OHM_DESKTOP_FRAMELESS") == "1"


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

    def message(self, window, name, data):
        """A client message about the window, to the manager, as a user's tool sends it."""
        message = event.ClientMessage(window=window, client_type=self.atom(name), data=(32, data))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def watch(self, window):
        """From now on the window's configure, map and state events are queued for events()."""
        window.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        self.d.sync()

    def events(self, window):
        """The queued events about the window: ("configure", rect) or ("map",), ("unmap",)."""
        found = []
        while self.d.pending_events():
            e = self.d.next_event()
            if getattr(e, "window", None) is None or e.window.id != window.id:
                continue
            if e.type == X.ConfigureNotify:
                found.append(("configure", (e.x, e.y, e.width, e.height)))
            elif e.type == X.MapNotify:
                found.append(("map",))
            elif e.type == X.UnmapNotify:
                found.append(("unmap",))
        return found

    def states(self, window):
        return [a.replace("_NET_WM_STATE_", "") for a in self.atoms(window, "_NET_WM_STATE")]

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
        self.program = program
        self.start()
        # A window manager reports its frame: the whole window within a pixel of the middle.
        # A bare server has none: the window exactly in the middle.
        self.tolerance = 1 if desktop.managed else 0

    def start(self):
        # The program chooses its platform itself, from the displays it finds, as a user's does.
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY")}
        self.process = subprocess.Popen([self.program], env=env)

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
            framed = not self.desk.managed or FRAMELESS or any(self.desk.frame(window))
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

    def check_requests_left(self, title, window):
        """Maximize and full screen asked from outside: neither sticks; the screen stays where
        and as it was, with the keyboard."""
        before = self.desk.whole_rect(window)
        g = window.get_geometry()
        usual = {(g.x, g.y, g.width, g.height), self.desk.client_rect(window)}
        self.desk.watch(window)
        for request, names in (("Maximize", ["_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"]),
                               ("full screen", ["_NET_WM_STATE_FULLSCREEN", 0])):
            self.desk.events(window)
            # _NET_WM_STATE: add, the states, from a user's tool.
            self.desk.message(window, "_NET_WM_STATE", [1, self.desk.atom(names[0]),
                                                        names[1] and self.desk.atom(names[1]), 2, 0])
            if request == "full screen" and "fullscreen" in GRANTS:
                # The manager makes it full screen first (its window configured otherwise than
                # where it is, in its frame or on the root): wait for that, then for the way back.
                seen = []
                poll(f"{title!r} made full screen", lambda: seen.extend(self.desk.events(window)) or
                     any(e[0] == "configure" and e[1] not in usual for e in seen))
            kept = poll(f"{title!r} out of {request}", lambda: (lambda rect, states:
                        (rect, states) if rect == before and not {"FULLSCREEN", "MAXIMIZED_VERT",
                                                                  "MAXIMIZED_HORZ"} & set(states)
                        and self.desk.focus_in(window) else None)(self.desk.whole_rect(window),
                                                                  self.desk.states(window)))
            expect(f"{title!r} left {request} at once", True, f"{kept[0]}, states {kept[1]}")

    def check_box_restored(self, box):
        """The message box minimised by its frame's button: the program takes it back out at
        once, and gives it the keyboard."""
        if "iconify" not in GRANTS:
            return
        self.desk.watch(box)
        self.desk.events(box)
        self.desk.message(box, "WM_CHANGE_STATE", [3, 0, 0, 0, 0])  # IconicState
        seen = []
        poll("the message box minimised", lambda: seen.extend(self.desk.events(box)) or ("unmap",) in seen)
        poll("the message box shown again", lambda: seen.extend(self.desk.events(box)) or
             ("map",) in seen[seen.index(("unmap",)):])
        poll("the focus in the message box again", lambda: self.desk.focus_in(box))
        expect("the message box back out of its minimised state", "HIDDEN" not in self.desk.states(box),
               f"with the keyboard, states {self.desk.states(box)}")

    def round_trips(self, title, key, window, times):
        """Out to the main menu and back, `times` times: the screen comes back where it was.
        A manager may hand a window the keyboard before it has put its frame in place (KWin
        on a loaded machine): each time the place is read until it holds or the time is up."""
        left = self.desk.whole_rect(window)
        moved = []  # where it was seen first, each time that was elsewhere
        for _ in range(times):
            self.desk.key("m", "Alt_L")
            self.screen("Ohmworks Programs")
            self.desk.key(key, "Alt_L")
            window = self.screen(title)
            seen = []
            try:
                poll(f"{title!r} back where it was", lambda: seen.append(self.desk.whole_rect(window))
                     or seen[-1] == left)
            except Failure:
                pass
            back = seen[-1] if seen else None
            if seen and seen[0] != back:
                moved.append(seen[0])
            if back != left:
                break
        expect(f"{title!r} where it was left, {times} round trips", back == left,
               f"{back}, left at {left}" + (f"; seen on the way at {moved}" if moved else ""))
        return window

    def run(self):
        menu = self.screen("Ohmworks Programs")
        self.check_centred("Ohmworks Programs", menu)
        self.check_actions("Ohmworks Programs", menu, ["_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                       "_NET_WM_ACTION_MAXIMIZE_VERT"])
        if self.desk.managed:
            self.check_requests_left("Ohmworks Programs", menu)
        # Alt+5: the timer menu, centred on its first show.
        self.desk.key("5", "Alt_L")
        timers = self.screen("555 Timer Menu ")
        self.check_centred("555 Timer Menu ", timers)
        # Left where it was shown, it comes back there, however often.
        if "returns" in GRANTS:
            timers = self.round_trips("555 Timer Menu ", "5", timers, 3)
        if "move" in GRANTS and "returns" in GRANTS:
            # Moved by the user, it comes back there after round trips through the main menu.
            # (Where exactly is the manager's: i3 puts the window, not its frame, at 40, 60.)
            shown_at = self.desk.whole_rect(timers)
            self.desk.move(timers, 40, 60)
            poll("the timer menu moved",
                 lambda: (lambda r: r[0] < 60 and r[1] < 90 and r != shown_at)(self.desk.whole_rect(timers)))
            timers = self.round_trips("555 Timer Menu ", "5", timers, 3)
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
        self.check_box_restored(box)
        self.desk.key("Return")
        poll("the message box to close", lambda: self.desk.gone(box))
        poll("the focus back in the astable timer", lambda: self.desk.focus_in(astable))
        print("ok: the focus is back in the astable timer")
        self.desk.key("q", "Alt_L")
        self.ended("Quit")
        if "close" in GRANTS:
            # Started again and closed by its frame's close box: the program ends as by Quit.
            self.start()
            menu = self.screen("Ohmworks Programs")
            self.desk.message(menu, "_NET_CLOSE_WINDOW", [0, 2, 0, 0, 0])
            self.ended("Closing the main menu")

    def ended(self, what):
        try:
            status = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what} did not end the program")
        expect(what, status == 0, f"exit status {status}")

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
