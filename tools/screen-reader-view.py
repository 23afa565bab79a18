#!/usr/bin/python3
"""Reads Pirokel as a screen reader does, over AT-SPI: prints the accessible tree, presses
"Dig", "Start" and a stick through their actions, and prints the events a screen reader
receives. The window speaks each of its lines by showing one of its two hidden objects of
the notification role with the line as its name ("showing" turns on, after a name change);
beside those come the radio buttons' checked states, the status line's name changes, which
Orca does not speak, a taken stick's hiding and the message box's alert.

Run it through tools/screen-reader-view, which starts the program with its own X and
D-Bus sessions.
"""
import sys

import pyatspi
from atspi_tree import find, find_app, pump

heard = []


def listen(event):
    source = event.source
    try:
        role, name = source.getRoleName(), source.name
    except Exception:
        role, name = "?", "?"
    heard.append(f"{event.type}: {role} '{name}'")


def dump(node, depth=0):
    states = node.getState()
    shown = [pyatspi.stateToString(s) for s in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_CHECKED, pyatspi.STATE_SHOWING)
             if states.contains(s)]
    print(f"{'  ' * depth}{node.getRoleName()}: '{node.name}' [{', '.join(shown)}]")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            actions.doAction(i)
            return
    actions.doAction(0)


def main():
    app = find_app("pirokel")
    print("== the tree")
    dump(app)

    for kind in ("object:property-change:accessible-name", "object:state-changed:checked",
                 "window:create", "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(listen, kind)

    window = app[0]
    print("\n== pressing Dig, Start, then stick 9 twice (binds row 2, takes it), then stick 1")
    for role, name in [("radio button", "Dig"), ("push button", "Start"),
                       ("push button", "Tændstik 9, række 2"), ("push button", "Tændstik 9, række 2")]:
        target = find(window, role, name)
        if target is None:
            sys.exit(f"no {role} '{name}'")
        press(target)
        pump(0.5)
    press(find(window, "push button", "Tændstik 1, række 1"))  # another row: the message box
    pump(1.0)
    print("\n== what was heard")
    for line in heard:
        print(line)

    print("\n== the message box")
    for top in app:
        if top is not None and top.getRoleName() in ("alert", "dialog"):
            dump(top)
            ok = find(top, "push button", "OK")
            if ok is not None:
                press(ok)
    pump(0.5)


if __name__ == "__main__":
    main()
