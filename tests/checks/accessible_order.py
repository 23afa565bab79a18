# SPDX-License-Identifier: MIT
"""Presses the game's controls over AT-SPI, as voice control, a switch device or a script
does, and checks that presses asked in one burst act in the order asked: after a take,
"Mit træk" and then a stick of another row, pressed one right after the other, must give
the computer's move and then the stick's press as the next turn's first, which binds the
stick's row (pressed once more, the stick is taken); no message may open.

The checks read the window's state (the status line, the standing sticks, any message) from
the accessible tree. What the game said is printed too, for the reader, but not checked:
tests/checks/screen_reader.py hears it as a screen reader does.

Run by tests/run-check on a virtual X display with the AT-SPI bus on (x11), in process ids of
its own; the game is started with its accessibility on, as a screen reader's session has it.
"""
import re
import sys

import pyatspi
from harness.atspi_tree import SAID, find, find_app, messages, press, pump, said

OWN_PROCESSES = True

heard = []


def listen(event):
    line = said(event)
    if line is not None:
        heard.append(line)


def control(window, role, name):
    found = find(window, role, name)
    if found is None:
        sys.exit(f"FAIL: no {pyatspi.Role(role).value_nick} '{name}'")
    return found


# A stick's accessible name, as the window gives it to a screen reader: its number and its row.
STICK_NAME = re.compile(r"Tændstik ([0-9]+), række ([0-9]+)")


def sticks(window):
    """The sixteen sticks by number, each with the row its name gives: the rows are the
    game's to state, and all this check needs of them is two sticks in different rows."""
    found = {}

    def walk(node):
        match = STICK_NAME.fullmatch(node.name) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else None
        if match:
            found[int(match[1])] = (node, int(match[2]))
        for child in node:
            if child is not None:
                walk(child)

    walk(window)
    if sorted(found) != list(range(1, 17)):
        sys.exit(f"FAIL: the window's sticks are numbered {sorted(found)}, not 1 to 16")
    return found


def status(window):
    """The status line: the label that shows one of the status texts."""
    texts = ("Vælg spiller", "Lav dit", "Du har tabt", "OK")
    for child in window:
        if child is not None and child.getRole() == pyatspi.ROLE_LABEL and child.name.strip().startswith(texts):
            return child.name.strip()
    return None


def standing(board):
    return sum(showing(node) for node, _ in board.values())


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def expect(what, ok):
    print(f"{'ok  ' if ok else 'FAIL'} {what}")
    return ok


def run(runner, arguments):
    program, = arguments
    with runner.session(), runner.start(program, environment={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}):
        return played()


def played():
    app = find_app("pirokel")
    pyatspi.Registry.registerEventListener(listen, *SAID)
    window = app[0]
    good = True
    board = sticks(window)
    (one, row1), (twelve, row12) = board[1], board[12]
    if row1 == row12:
        sys.exit(f"FAIL: sticks 1 and 12 both lie in row {row1}; the burst needs a stick of another row")

    print(f"== the player begins and takes stick 1 (one press binds row {row1}, the next takes it)")
    for node in (control(window, pyatspi.ROLE_RADIO_BUTTON, "Dig"), control(window, pyatspi.ROLE_PUSH_BUTTON, "Start"),
                 one, one):
        press(node)
        pump(0.5)
    print("said:", heard)
    good &= expect("stick 1 is taken", not showing(one))
    good &= expect("the status line asks for the first move", status(window) == "Lav dit første træk")
    before = standing(board)

    print(f'== one burst: "Mit træk", then stick 12 of row {row12}')
    heard.clear()
    mit_traek = control(window, pyatspi.ROLE_PUSH_BUTTON, "Mit træk")
    press(mit_traek)
    press(twelve)
    pump(2.0)
    print("said:", heard)
    good &= expect("no message opened", not messages(app))
    good &= expect(f"the computer took sticks ({before} stood, {standing(board)} stand)", standing(board) < before)
    good &= expect("the status line asks for the next move", status(window) == "Lav dit næste træk")
    good &= expect("stick 12 still stands", showing(twelve))

    print(f"== stick 12 again: if the burst's press bound row {row12}, this one takes it")
    press(twelve)
    pump(0.5)
    good &= expect("stick 12 is taken", not showing(twelve))
    good &= expect("no message opened", not messages(app))

    for top in messages(app):
        print("message:", [c.name for c in top if c is not None and c.getRole() == pyatspi.ROLE_LABEL])
        ok = find(top, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if ok is not None:
            press(ok)
    pump(0.3)
    print("passed" if good else "FAILED")
    return 0 if good else 1
