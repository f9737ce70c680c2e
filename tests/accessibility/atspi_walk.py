#!/usr/bin/python3
"""Reads and drives the real program from outside, as a screen reader does, through AT-SPI.

Run inside an X display and a D-Bus session with the accessibility bus up (atspi_walk.sh sets
them up). Starts the program, lists the main menu's buttons by name, opens calculators by their
buttons' actions, types values through the editable-text interface, presses Calculate and reads
the result box. Every wait polls against a deadline; the exit status is 0 only if all held.
"""

import os
import subprocess
import sys

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import walk  # noqa: E402
from walk import Failure  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Roles are compared by their enumeration: their names change between releases of the registry
# ("push button" became "button").
PUSH_BUTTON, RADIO_BUTTON, TEXT, LABEL, COMBO_BOX = (
    Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON, Atspi.Role.TEXT, Atspi.Role.LABEL,
    Atspi.Role.COMBO_BOX)
DEADLINE = float(os.environ.get("OHM_ATSPI_DEADLINE", "30"))  # seconds for each wait


def poll(what, attempt, deadline=DEADLINE):
    """Calls attempt() until it returns something other than None or False."""
    # An object can go while the tree changes.
    return walk.poll(what, attempt, deadline, transient=(GLib.Error,))


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


class Program:
    def __init__(self, path):
        env = dict(os.environ)
        env.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([path], env=env)
        self.app = poll("the program on the accessibility bus", self._find_app)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        if self.process.poll() is not None:
            raise Failure(f"the program ended with status {self.process.returncode}")
        return None

    def window(self, title):
        """The shown window of that title, once it is the only shown one."""

        def attempt():
            self.app.clear_cache()
            shown = [w for w in (self.app.get_child_at_index(i)
                                 for i in range(self.app.get_child_count()))
                     if w is not None and showing(w)]
            if len(shown) == 1 and shown[0].get_name() == title:
                return shown[0]
            return None

        return poll(f"the window {title!r}", attempt)

    def message_box(self):
        def attempt():
            self.app.clear_cache()
            for i in range(self.app.get_child_count()):
                w = self.app.get_child_at_index(i)
                if w is not None and showing(w) and w.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
                    return w
            return None

        return poll("a message box", attempt)

    def control(self, window, role, name, shown=True):
        def attempt():
            window.clear_cache()
            for a in descendants(window):
                if a.get_role() == role and a.get_name() == name and showing(a) == shown:
                    return a
            return None

        return poll(f"the {role.value_nick} {name!r}{'' if shown else ' hidden'}", attempt)

    def quit(self, window):
        act(self.control(window, PUSH_BUTTON, "Quit"), "Press")
        try:
            status = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("Quit did not end the program")
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def act(accessible, action):
    names = [Atspi.Action.get_action_name(accessible, i)
             for i in range(Atspi.Action.get_n_actions(accessible))]
    if action not in names:
        raise Failure(f"{accessible.get_name()!r} offers {names}, not {action!r}")
    Atspi.Action.do_action(accessible, names.index(action))


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def wait_for_text(accessible, expected):
    poll(f"{accessible.get_name()!r} to read {expected!r}",
         lambda: text_of(accessible) == expected)


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}")


def ohms_law(program, menu):
    act(program.control(menu, PUSH_BUTTON, "Ohms Law Program"), "Press")
    ohms = program.window("Ohms Law Program")
    # Picking Voltage writes the formula and hides the voltage box, as a click would.
    act(program.control(ohms, RADIO_BUTTON, "Voltage"), "Toggle")
    wait_for_text(program.control(ohms, TEXT, "Formula"), "V= I * R")
    program.control(ohms, TEXT, "Voltage", shown=False)
    current = program.control(ohms, TEXT, "Current")
    resistance = program.control(ohms, TEXT, "Resistance")
    Atspi.EditableText.set_text_contents(current, "2")
    Atspi.EditableText.insert_text(resistance, 0, "5", 1)
    wait_for_text(current, "2")
    wait_for_text(resistance, "5")
    act(program.control(ohms, PUSH_BUTTON, "Calculate"), "Press")
    answer = program.control(ohms, TEXT, "Answer")
    wait_for_text(answer, "1.00E+01")
    expect("Ohm's law answer", text_of(answer), "1.00E+01")
    # A fault is told in a message box that a screen reader reads; the answer stays.
    act(program.control(ohms, RADIO_BUTTON, "Current"), "Toggle")
    wait_for_text(program.control(ohms, TEXT, "Formula"), "I = V / R")
    Atspi.EditableText.set_text_contents(program.control(ohms, TEXT, "Voltage"), "5")
    Atspi.EditableText.set_text_contents(resistance, "")
    act(program.control(ohms, PUSH_BUTTON, "Calculate"), "Press")
    box = program.message_box()
    expect("fault message", program.control(box, LABEL, "Division by zero").get_name(),
           "Division by zero")
    act(program.control(box, PUSH_BUTTON, "OK"), "Press")
    poll("the message box to close", lambda: not showing(box))
    expect("answer after the fault", text_of(answer), "1.00E+01")
    act(program.control(ohms, PUSH_BUTTON, "Main Menu"), "Press")
    return program.window("Ohmworks Programs")


def inverting_amplifier(program, menu):
    act(program.control(menu, PUSH_BUTTON, "Opamp Program"), "Press")
    opamp_menu = program.window("OpAmp Menu")
    act(program.control(opamp_menu, PUSH_BUTTON, "Inverting Opamp Design"), "Press")
    opamp = program.window("OpAmp Design Program")
    Atspi.EditableText.set_text_contents(program.control(opamp, TEXT, "Enter R1"), "1000")
    Atspi.EditableText.set_text_contents(program.control(opamp, TEXT, "Enter R2"), "10000")
    # The result boxes are named by the buttons that fill them.
    act(program.control(opamp, PUSH_BUTTON, "Calculate Gain"), "Press")
    gain = program.control(opamp, TEXT, "Calculate Gain")
    wait_for_text(gain, "-1.00E+01")
    expect("inverting gain", text_of(gain), "-1.00E+01")
    act(program.control(opamp, PUSH_BUTTON, "Calculate R3"), "Press")
    r3 = program.control(opamp, TEXT, "Calculate R3")
    wait_for_text(r3, "9.09E+02")
    expect("bias resistor R3", text_of(r3), "9.09E+02")
    act(program.control(opamp, PUSH_BUTTON, "Main Menu"), "Press")
    return program.window("Ohmworks Programs")


def astable_timer(program, menu):
    act(program.control(menu, PUSH_BUTTON, "555 Programs"), "Press")
    timer_menu = program.window("555 Timer Menu ")
    act(program.control(timer_menu, PUSH_BUTTON, "555 Astable Program"), "Press")
    timer = program.window("555 Astable Timer Program")
    c1 = program.control(timer, TEXT, "Enter C1 Value in uf.")
    # The screen puts the focus into C1; the tooltip is the description.
    poll("the focus in C1", lambda: c1.get_state_set().contains(Atspi.StateType.FOCUSED))
    expect("C1 description", c1.get_description(), "Enter C1 value in microfarads.")
    Atspi.EditableText.set_text_contents(c1, "10")
    Atspi.EditableText.set_text_contents(
        program.control(timer, TEXT, "Enter R1 Value in Ohms"), "1000")
    Atspi.EditableText.set_text_contents(
        program.control(timer, TEXT, "Enter R2 Value in Ohms"), "1000")
    act(program.control(timer, PUSH_BUTTON, "Calculate  T1, T2 and Frequency Values"), "Press")
    for unit, shown in (("T1 in Seconds", "1.39E-02"), ("T2 in Seconds", "6.93E-03"),
                        ("Frequency Hz.", "7.20E+01")):
        box = program.control(timer, TEXT, unit)
        wait_for_text(box, shown)
        expect(unit, text_of(box), shown)
    act(program.control(timer, PUSH_BUTTON, "Main Menu"), "Press")
    return program.window("Ohmworks Programs")


def colour_bands(program, menu):
    act(program.control(menu, PUSH_BUTTON, "Resistor Program"), "Press")
    resistor_menu = program.window("Resistor Program ")
    act(program.control(resistor_menu, PUSH_BUTTON,
                        "Find the Resistor Value from the Color Code."), "Press")
    bands = program.window("Resistor Value Program")
    # An empty list is named by its prompt; the prompt is its description and its label.
    first = program.control(bands, COMBO_BOX, "Color of 1st  Band")
    expect("first list's description", first.get_description(), "Color of 1st  Band")
    labels = [target.get_name()
              for relation in first.get_relation_set()
              if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
              for target in (relation.get_target(i) for i in range(relation.get_n_targets()))]
    expect("first list labelled by", labels, ["Color of 1st  Band"])
    act(program.control(bands, PUSH_BUTTON, "Main Menu"), "Press")
    return program.window("Ohmworks Programs")


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_walk.py PROGRAM", file=sys.stderr)
        return 2
    Atspi.init()
    program = Program(sys.argv[1])

    def tour():
        menu = program.window("Ohmworks Programs")
        buttons = [a.get_name() for a in descendants(menu) if a.get_role() == PUSH_BUTTON]
        expect("main menu buttons", buttons,
               ["Resistor Program", "555 Programs", "Opamp Program", "Ohms Law Program",
                "Computer Interface Program", "Quit"])
        expect("main menu role", menu.get_role(), Atspi.Role.FRAME)
        menu = ohms_law(program, menu)
        menu = inverting_amplifier(program, menu)
        menu = astable_timer(program, menu)
        menu = colour_bands(program, menu)
        program.quit(menu)

    return walk.run(tour, program)


if __name__ == "__main__":
    sys.exit(main())
