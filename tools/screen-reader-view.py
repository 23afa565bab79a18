#!/usr/bin/python3
"""Reads Pirokel as a screen reader does, over AT-SPI: prints the accessible tree, presses
"Dig", "Start" and a stick through their actions, and prints the events a screen reader
receives. The window says each of its lines with an announcement on Qt 6.8 and later, and
before that by showing one of its hidden objects of the notification role, labelled by the
line; each is printed with the line it carries. Beside those come the radio buttons' checked
states, the status line's name changes, which Orca does not speak, a taken stick's hiding
and the message box's alert.

Run it through tools/screen-reader-view, which starts the program in a session of its own
(tests/run-check --command).
"""
import sys

import pyatspi
from harness.atspi_tree import SAID, find, find_app, messages, press, pump, said

heard = []


def listen(event):
    source = event.source
    try:
        role, name = source.getRoleName(), source.name
    except Exception:
        role, name = "?", "?"
    line = said(event)
    heard.append(f"{event.type}: {role} '{name}'" + (f" says {line!r}" if line is not None else ""))


def dump(node, depth=0):
    states = node.getState()
    shown = [pyatspi.stateToString(s) for s in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_CHECKED, pyatspi.STATE_SHOWING)
             if states.contains(s)]
    print(f"{'  ' * depth}{node.getRoleName()}: '{node.name}' [{', '.join(shown)}]")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def main():
    app = find_app("pirokel")
    print("== the tree")
    dump(app)

    for kind in ("object:property-change:accessible-name", "object:state-changed:checked", "window:create",
                 *SAID):
        pyatspi.Registry.registerEventListener(listen, kind)

    window = app[0]
    print("\n== pressing Dig, Start, then stick 9 twice (binds row 2, takes it), then stick 1")
    for role, name in [(pyatspi.ROLE_RADIO_BUTTON, "Dig"), (pyatspi.ROLE_PUSH_BUTTON, "Start"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Tændstik 9, række 2"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Tændstik 9, række 2")]:
        target = find(window, role, name)
        if target is None:
            sys.exit(f"no {role} '{name}'")
        press(target)
        pump(0.5)
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Tændstik 1, række 1"))  # another row: the message box
    pump(1.0)
    print("\n== what was heard")
    for line in heard:
        print(line)

    print("\n== the message box")
    for top in messages(app):
        dump(top)
        ok = find(top, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if ok is not None:
            press(ok)
    pump(0.5)


if __name__ == "__main__":
    main()
