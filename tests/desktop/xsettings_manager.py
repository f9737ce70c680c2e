#!/usr/bin/python3
"""A desktop's settings manager, as far as the program sees one: owns _XSETTINGS_S0 on the
display and publishes the integer settings given, NAME=VALUE ..., until it is ended. Prints
"ready" once they are published."""
import struct
import sys
import time

from Xlib import X, display


def contents(settings):
    body = b""
    for name, value in settings:
        encoded = name.encode()
        pad = (4 - len(encoded) % 4) % 4
        body += struct.pack("<BBH", 0, 0, len(encoded)) + encoded + b"\0" * pad
        body += struct.pack("<Ii", 0, value)
    return struct.pack("<B3xII", 0, 1, len(settings)) + body


def main():
    settings = [(a.split("=")[0], int(a.split("=")[1])) for a in sys.argv[1:]]
    d = display.Display()
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    selection = d.intern_atom("_XSETTINGS_S0")
    prop = d.intern_atom("_XSETTINGS_SETTINGS")
    window.change_property(prop, prop, 8, contents(settings))
    window.set_selection_owner(selection, X.CurrentTime)
    d.sync()
    if d.get_selection_owner(selection) != window:
        sys.exit("another settings manager owns the display")
    print("ready", flush=True)
    while True:
        time.sleep(60)


main()
