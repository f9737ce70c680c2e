#!/usr/bin/python3
"""Hears the real program through the real screen reader: drives it by keys alone, as a blind user
does, and reads what Orca speaks from Orca's debug log.

Run by orca_walk.sh inside an X display and a D-Bus session with the accessibility bus and Orca
up: orca_walk.py PROGRAM ORCA_LOG ORCA_PID. Keys go to the focused window through XTEST. Every
wait polls the log against a deadline; the exit status is 0 only if every row held.

A step's keys go only once Orca has caught up: it has done with every event it has queued, and,
where it takes the keys from the X server itself (Orca 48), with every key sent before. Orca
takes a focus change ahead of what it queued before it, so the caret and text events of a box
typed into are still waiting when it has spoken the next box; one it comes to just as the
program gives that box the focus back, it takes for the focus arriving, unannounced, and it then
presents only the box's selection ("1000", "selected"), never the box. Orca 48 hears the keys
apart from the program, which acts on an access key before Orca has taken it; a key Orca takes
after the program has moved on, it takes in the state the program is in by then (a message box
already closed). A user waits for Orca to finish; the walk waits for it as well.

Each row of the walk names what must be spoken once and what must not be spoken at all. A row's
window runs from its first key to the first expected utterance of a later row (an announcement
queued by mistake before that one would be spoken before it), so that what is spoken late still
counts; a closed row's window ends where the next row starts.
"""

import os
import re
import subprocess
import sys
from dataclasses import dataclass, field

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import walk  # noqa: E402
from walk import Failure  # noqa: E402

from Xlib import X, XK, display, error  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

DEADLINE = float(os.environ.get("OHM_ORCA_DEADLINE", "30"))  # seconds for each wait

# "SPEECH OUTPUT: 'Answer 1.00E+01'{'established': False}" (Orca 43) or with a blank before the
# voice (Orca 48); key echo is logged the same way ("left alt", "tab", "2").
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
# Orca's account of its work in the same log, alike in Orca 43 and 48: an event queued, an event
# done with, events pruned from a flooded queue, the queue emptied, a key event taken; and Orca
# taking the keys from the X server itself rather than from the program.
QUEUED = re.compile(r"EVENT MANAGER: Queueing ")
DONE = re.compile(r"^\^\^\^\^\^ (PROCESS|FINISHED PRIORITY-\d+) OBJECT EVENT ")
PRUNED = re.compile(r"EVENT MANAGER: (\d+) events pruned")
EMPTIED = re.compile(r"EVENT MANAGER: Pause queueing: True\. Clear queue: True")
KEY_TAKEN = re.compile(r"^\^\^\^\^\^ PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT")
KEY_WATCHER = "INPUT EVENT MANAGER: Starting key watcher"


class Orca:
    """What Orca has spoken so far, read from its debug log as it grows."""

    def __init__(self, log, pid):
        self.log = log
        self.pid = pid
        self.spoken = []
        self.queued = 0  # events Orca queued
        self.done = 0  # and those it has done with
        self.keys_taken = 0  # key presses and releases it took
        self.key_watcher = False  # it takes them from the X server, not from the program
        self._offset = 0
        self._partial = ""

    def read(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                f.seek(self._offset)
                chunk = f.read()
                self._offset = f.tell()
        except FileNotFoundError:
            return self.spoken
        lines = (self._partial + chunk).split("\n")
        self._partial = lines.pop()
        for line in lines:
            m = SPEECH.search(line)
            if m:
                self.spoken.append(m.group(1).strip())
            elif QUEUED.search(line):
                self.queued += 1
            elif DONE.search(line):
                self.done += 1
            elif KEY_TAKEN.search(line):
                self.keys_taken += 1
            elif m := PRUNED.search(line):
                self.done += int(m.group(1))
            elif EMPTIED.search(line):
                self.done = self.queued
            elif KEY_WATCHER in line:
                self.key_watcher = True
        return self.spoken

    def wait(self, pattern, after, what=None):
        """The index of the first utterance from `after` on that matches; waits for it."""
        regex = re.compile(pattern)

        def attempt():
            if not alive(self.pid):
                raise Failure("Orca ended")
            for i in range(after, len(self.read())):
                if regex.search(self.spoken[i]):
                    return i + 1  # never 0, which poll() would take for "not yet"
            return None

        return walk.poll(what or f"Orca to say {pattern!r}", attempt, DEADLINE) - 1

    def wait_caught_up(self, keys_sent, what):
        """Waits until Orca has done with every event it has queued and, where it takes the keys
        from the X server itself, has taken the `keys_sent` key presses and releases."""

        def attempt():
            if not alive(self.pid):
                raise Failure("Orca ended")
            self.read()
            if self.key_watcher and self.keys_taken < keys_sent:
                return False
            return self.done >= self.queued

        walk.poll(what, attempt, DEADLINE)


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, IndexError):
        return False


class Keyboard:
    """Key presses as a user makes them, into whatever window has the focus: "alt+c", "Tab",
    "shift+Tab", "space", "Return", "7"."""

    MODIFIERS = {"alt": "Alt_L", "shift": "Shift_L", "ctrl": "Control_L"}

    def __init__(self):
        self.display = display.Display()
        self.sent = 0  # key presses and releases sent

    def _code(self, name):
        keysym = XK.string_to_keysym(name)
        if keysym == 0 and len(name) == 1:
            keysym = ord(name)
        code = self.display.keysym_to_keycode(keysym)
        if not code:
            raise Failure(f"no key for {name!r}")
        return code

    def press(self, combination):
        *modifiers, key = combination.split("+")
        held = [self._code(self.MODIFIERS[m]) for m in modifiers]
        code = self._code(key)
        for m in held:
            xtest.fake_input(self.display, X.KeyPress, m)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        for m in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, m)
        self.display.sync()
        self.sent += 2 * (len(held) + 1)

    def type(self, text):
        for character in text:
            self.press(character)

    def focused_title(self):
        """The title of the window that has the keyboard focus (or of the nearest window above
        it that has one), or None."""
        window = self.display.get_input_focus().focus
        while isinstance(window, type(self.display.screen().root)) and window:
            name = window.get_full_property(
                self.display.intern_atom("_NET_WM_NAME"), self.display.intern_atom("UTF8_STRING"))
            if name and name.value:
                return name.value.decode("utf-8", "replace")
            legacy = window.get_wm_name()
            if legacy:
                return legacy if isinstance(legacy, str) else legacy.decode("latin-1")
            parent = window.query_tree().parent
            if not parent or parent == self.display.screen().root:
                return None
            window = parent
        return None


@dataclass
class Row:
    name: str
    # Each step: keys, one after another (a text is typed character by character), and what
    # Orca says once they have been taken, waited for before the next step (None: nothing).
    steps: list
    once: list = field(default_factory=list)  # spoken exactly once in the row's window
    never: list = field(default_factory=list)  # never spoken in the row's window
    # (pattern, anchor): the pattern is not spoken from the row's first key until the anchor is.
    not_before: list = field(default_factory=list)
    # The window ends where the next row starts: what the next row brings is not this one's.
    closed: bool = False


def keys(*presses):
    return list(presses)


def focus(title):
    """Not a key: waits until the window of that title has the keyboard focus. A window Qt shows
    is told to a screen reader as it appears, before the X server gives it the focus."""
    return ["focus:" + title]


def text(characters):
    return ["type:" + characters]


# What a fault, a leave or start-up must never bring: any result, formula or band spoken.
ANY_ANNOUNCEMENT = [r"\bAnswer\b(?! text)", r"Formula", r"notification", r"in [Ss]econds\.? \d",
                    r"Frequency Hz", r"Yellow|Violet|Orange|Sliver|Silver|Gold"]

WALK = [
    Row("start-up: the main menu, nothing else",
        [(keys(), r"^Ohmworks Programs frame"), (keys(), r"^Resistor Program (push )?button")],
        never=ANY_ANNOUNCEMENT),
    # Ohm's law: Alt+L from the main menu; the focus comes into the Voltage box. Shift+Tab goes
    # back through the options (in the frame "Calculate What?"), Space picks one; the pick writes
    # its formula and puts the focus in the first box left; Alt+C calculates. What is typed is
    # followed by a Tab and its focus heard before an access key: with a screen reader listening,
    # Qt hands a typed key on only once the reader has seen it, an access key at once.
    Row("Ohm's law, voltage",
        [(keys("alt+l"), r"^Ohms Law Program frame"), (keys(), r"^Voltage\b"),
         (keys("shift+Tab"), r"^Power\b"), (keys("shift+Tab"), r"^Resistance\b"),
         (keys("shift+Tab"), r"^Current\b"), (keys("shift+Tab"), r"^Voltage\b"),
         (keys("space"), r"^Current\b"), (keys(), r"Formula V= I \* R"),
         (text("2") + keys("Tab"), r"^Resistance\b"), (text("5") + keys("Tab"), r"^Power\b"),
         (keys("alt+c"), r"Answer 1\.00E\+01")],
        once=[r"Formula V= I \* R", r"Answer 1\.00E\+01"]),
    # The same Calculate again: the same answer, heard again, once; the formula is not.
    Row("Ohm's law, the same Calculate twice",
        [(keys("alt+c"), r"Answer 1\.00E\+01")],
        once=[r"Answer 1\.00E\+01"], never=[r"Formula"], closed=True),
    # Tab round to the formula and the Answer: each read whole, the value not cut short; then
    # back to the Power box.
    Row("Ohm's law, the Answer entered by Tab, read whole",
        [(keys("Tab"), r"^Formula\b"), (keys("Tab"), r"^Answer\b"),
         (keys("shift+Tab"), r"^Formula\b"), (keys("shift+Tab"), r"^Power\b")],
        once=[r"(^|^Answer text\. )1\.00E\+01 selected"],
        never=[r"1\.00E\+0(?!1)", r"V= I \* (?!R)", r"Answer 1\.00E\+01"], closed=True),
    Row("Ohm's law, resistance",
        [(keys("shift+Tab"), r"^Resistance\b"), (keys("shift+Tab"), r"^Current\b"),
         (keys("shift+Tab"), r"^Power\b"), (keys("shift+Tab"), r"^Resistance\b"),
         (keys("space"), r"^Voltage\b"), (keys(), r"Formula R = V / I"),
         (text("10") + keys("Tab"), r"^Current\b"), (keys("alt+c"), r"Answer 5\.00E\+00")],
        once=[r"Formula R = V / I", r"Answer 5\.00E\+00"]),
    Row("Ohm's law, power",
        [(keys("shift+Tab"), r"^Voltage\b"), (keys("shift+Tab"), r"^Power\b"),
         (keys("space"), r"^Voltage\b"), (keys(), r"Formula P = I \* V"),
         (keys("alt+c"), r"Answer 2\.00E\+01")],
        once=[r"Formula P = I \* V", r"Answer 2\.00E\+01"]),
    Row("Ohm's law, current",
        [(keys("shift+Tab"), r"^Power\b"), (keys("shift+Tab"), r"^Resistance\b"),
         (keys("shift+Tab"), r"^Current\b"),
         (keys("space"), r"^Voltage\b"), (keys(), r"Formula I = V / R"),
         (keys("alt+c"), r"Answer 2\.00E\+00")],
        once=[r"Formula I = V / R", r"Answer 2\.00E\+00"]),
    # A zero resistance: the message box speaks, the Answer stays as it was and is not spoken.
    Row("Ohm's law, division by zero",
        [(keys("Tab"), r"^Resistance\b"), (text("0") + keys("Tab"), r"^Power\b"),
         (keys("alt+c"), r"Division by zero"),
         (focus("Ohmworks") + keys("Return"), r"^Power\b")],
        once=[r"Division by zero"], never=ANY_ANNOUNCEMENT),
    # Main Menu empties the boxes and leaves: nothing of that is spoken.
    Row("Ohm's law, leaving",
        [(keys("alt+m"), r"^Ohmworks Programs frame")],
        never=ANY_ANNOUNCEMENT),
    # The astable timer: Alt+5, then Tab to its button (it has no access key) and Space. (Orca
    # 48 does not always say the button a menu starts on.)
    Row("astable timer, its values",
        [(keys("alt+5"), r"^555 Timer Menu\s+frame"), (keys("Tab"), r"^555 Astable Program"),
         (keys("space"), r"^555 Astable Timer Program frame"), (keys(), r"^Enter C1 Value"),
         (text("1") + keys("Tab"), r"^Enter R1 Value"),
         (text("1000") + keys("Tab"), r"^Enter R2 Value")]),
    # Into a box that holds text: Shift+Tab and Tab select it; the box is spoken first, with its
    # selection, and the selection only once.
    Row("a box entered by Shift+Tab, its text selected",
        [(text("1000") + keys("shift+Tab"), r"^Enter R1 Value in Ohms"),
         (keys(), r"\bselected\b")],
        once=[r"\bselected\b"], not_before=[(r"\bselected\b|^1000", r"^Enter R1 Value")],
        closed=True),
    Row("a box entered by Tab, its text selected",
        [(keys("Tab"), r"^Enter R2 Value in Ohms"), (keys(), r"\bselected\b")],
        once=[r"\bselected\b"], not_before=[(r"\bselected\b|^1000", r"^Enter R2 Value")],
        closed=True),
    Row("astable timer, three results",
        [(keys("alt+c"),
          r"T1 in Seconds 1\.39E-03, T2 in Seconds 6\.93E-04, Frequency Hz\. 7\.20E\+02")],
        once=[r"T1 in Seconds 1\.39E-03, T2 in Seconds 6\.93E-04, Frequency Hz\. 7\.20E\+02"]),
    # Past Calculate into the first result: read whole.
    Row("astable timer, a result entered by Tab, read whole",
        [(keys("Tab"), r"^Calculate"), (keys("Tab"), r"^T1 in Seconds")],
        once=[r"(^|^T1 in Seconds text\. )1\.39E-03 selected"], never=[r"1\.39E-0(?!3)"],
        closed=True),
    Row("astable timer, leaving",
        [(keys("alt+m"), r"^Ohmworks Programs frame")],
        never=ANY_ANNOUNCEMENT),
    # The monostable timer: the timer menu comes back on the astable button; its button is the
    # one before. Tab past Calculate into the result box, then Alt+C: the result written into
    # the box the user is in is heard, once each time.
    Row("monostable timer, its values",
        [(keys("alt+5"), r"^555 Timer Menu\s+frame"),
         (keys("shift+Tab"), r"^555 MonoStable Program"),
         (keys("space"), r"^555 Monostable Timer Program frame"), (keys(), r"^Enter R1 Value"),
         (text("3000") + keys("Tab"), r"^Enter C1 Value"),
         (text("0.5") + keys("Tab"), r"^Calculate"), (keys("Tab"), r"^T1 value in seconds")],
        never=ANY_ANNOUNCEMENT, closed=True),
    Row("monostable timer, a result into the focused box",
        [(keys("alt+c"), r"T1 value in seconds\.? 1\.50E-03")],
        once=[r"1\.50E-03"], never=[r"Formula", r"\bAnswer\b"]),
    Row("monostable timer, the same Calculate again",
        [(keys("alt+c"), r"T1 value in seconds\.? 1\.50E-03")],
        once=[r"1\.50E-03"], never=[r"Formula", r"\bAnswer\b"]),
    Row("monostable timer, leaving",
        [(keys("alt+m"), r"^Ohmworks Programs frame")],
        never=ANY_ANNOUNCEMENT),
    # Value to bands: Alt+R, Tab to the second button and Space; 47000; Shift+Tab goes round to
    # the 10% option, heard in its group; Space picks it, Alt+C paints the bands.
    Row("value to bands, 47000 and 10%",
        [(keys("alt+r"), r"^Resistor Program\s+frame"),
         (keys("Tab"), r"^Find Resistor Color Code from Value\."),
         (keys("space"), r"^Resistor Value Program frame"),
         (keys(), r"^Enter the value of the resistor\."),
         (text("47000") + keys("shift+Tab"), r"^10%"), (keys("space"), r"^selected"),
         (keys("alt+c"), r"Yellow, Violet, Orange, Silver")],
        once=[r"^Click on tolerance\. panel", r"Yellow, Violet, Orange, Silver"],
        never=[r"Sliver"],
        not_before=[(r"^10%", r"^Click on tolerance\.")]),
    Row("value to bands, leaving",
        [(keys("alt+m"), r"^Ohmworks Programs frame")],
        never=ANY_ANNOUNCEMENT),
    # The last row's announcement closes the windows of the rows before it.
    Row("Ohm's law again, a formula",
        [(keys("alt+l"), r"^Ohms Law Program frame"), (keys(), r"^Voltage\b"),
         (keys("shift+Tab"), r"^Power\b"), (keys("space"), r"Formula P = I \* V")],
        once=[r"Formula P = I \* V"]),
]


class Program:
    def __init__(self, path):
        env = dict(os.environ)
        # As a user starts it: Qt finds the screen reader on the accessibility bus itself.
        env["QT_QPA_PLATFORM"] = "xcb"
        for name in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            env.pop(name, None)
        self.process = subprocess.Popen([path], env=env)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run_walk(orca, keyboard, program):
    starts = []  # per row: the index of the first utterance after its first key
    matches = []  # per row: where each of its `once` patterns was first heard
    for row in WALK:
        start = len(orca.read())
        starts.append(start)
        heard = start
        for presses, expected in row.steps:
            if program.process.poll() is not None:
                raise Failure(f"{row.name}: the program ended with status "
                              f"{program.process.returncode}")
            if presses:
                orca.wait_caught_up(keyboard.sent, f"{row.name}: Orca to catch up")
            for press in presses:
                if press.startswith("type:"):
                    keyboard.type(press[5:])
                elif press.startswith("focus:"):
                    title = press[6:]
                    walk.poll(f"{row.name}: the focus in the window {title!r}",
                              lambda: keyboard.focused_title() == title, DEADLINE,
                              transient=(error.BadWindow, error.BadDrawable))
                else:
                    keyboard.press(press)
            if expected:
                heard = orca.wait(expected, heard, f"{row.name}: Orca to say {expected!r}") + 1
        matches.append([orca.wait(p, start, f"{row.name}: Orca to say {p!r}") for p in row.once])
        print(f"ok: {row.name}")
    return starts, matches


def check(orca, starts, matches):
    spoken = orca.read()
    failures = []
    for i, row in enumerate(WALK):
        # The window ends where a later row's first expected utterance is heard.
        end = next((min(m) for m in matches[i + 1:] if m), len(spoken))
        if row.closed and i + 1 < len(WALK):
            end = starts[i + 1]
        window = spoken[starts[i]:end]
        for pattern in row.once:
            count = sum(1 for s in window if re.search(pattern, s))
            if count != 1:
                failures.append(f"{row.name}: {pattern!r} spoken {count} times")
        for pattern in row.never:
            for s in window:
                if re.search(pattern, s):
                    failures.append(f"{row.name}: {s!r} spoken, matching {pattern!r}")
        for pattern, anchor in row.not_before:
            for s in window:
                if re.search(anchor, s):
                    break
                if re.search(pattern, s):
                    failures.append(f"{row.name}: {s!r} spoken before {anchor!r}")
        print(f"--- {row.name}")
        for s in window:
            print(f"    {s}")
    if failures:
        raise Failure("; ".join(failures))


def main():
    if len(sys.argv) != 4:
        print("usage: orca_walk.py PROGRAM ORCA_LOG ORCA_PID", file=sys.stderr)
        return 2
    orca = Orca(sys.argv[2], int(sys.argv[3]))
    orca.wait(r"^Screen reader on\.", 0, "Orca to start")
    keyboard = Keyboard()
    program = Program(sys.argv[1])

    def tour():
        starts, matches = run_walk(orca, keyboard, program)
        check(orca, starts, matches)
        keyboard.press("alt+q")
        try:
            status = program.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("Quit did not end the program")
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    return walk.run(tour, program)


if __name__ == "__main__":
    sys.exit(main())
