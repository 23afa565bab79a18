# SPDX-License-Identifier: MIT
"""Switches on GNOME's Large Text while the game runs in a GNOME Shell session on Wayland,
and checks that the window grows with it.

Run by tests/run-check in a headless GNOME Shell session of its own (gnome), with a monitor of
1280 x 1024 (at 1.5 the window is 800 pixels high, more than the usual 768 holds). Arguments:
PROGRAM PICTURES-FOLDER; the pictures stay in the folder. Sets org.gnome.desktop.interface text-scaling-factor as GNOME
Settings writes it (gsettings), reads the window from the shell's picture of it and writes
OUT-FACTOR.png, its client area at each factor. With the game started at 1, then changed to
1.25 and to 1.5 while it runs, and started anew at 1.5: the client area must be as high as at
1 times the factor, within a few pixels, and as wide (a little wider where the stand-in face
takes over), or as wide as designed times the factor where the stand-in made it wider at 1; a line of the rules' text as
high as at 1 times the factor. Fails, saying why, where it is not, or where the window does not
change within a deadline after the setting does.
"""
import os
import subprocess
import sys

from harness import gnome_shell
from harness.patience import PATIENCE, steady, wait

TITLE = "Pirokel"
AQUA = bytes((0x00, 0xFF, 0xFF))  # the window's own background
DESIGNED_WIDTH = 335  # the client area's as designed; the stand-in face's hinted small sizes may widen it at 1
STAND_IN_WIDER = 1.06  # the stand-in's lines may be this much longer than the designed face's
PIXELS = 3  # how far a grown length may lie from the product: rounding, and the stand-in face
SECONDS = PATIENCE  # for the window to change after the setting has


def start(runner, program):
    """The game, without the title bar Qt draws for it on Wayland (GNOME draws none): its frame
    is then its client area, whatever the title bar's colours."""
    return runner.start(program, environment={"QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"})


def set_factor(factor):
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "text-scaling-factor", str(factor)],
                   check=True)


def measure(out):
    """The window's client area ([x, y, width, height] on the screen: the box of its aqua
    background within its frame, which is the client area alone) and the height of the first line of text in it (the first
    band of rows from the top that hold dark pixels), with its picture written to out."""
    shown = gnome_shell.window(TITLE)
    screen = os.path.abspath(f"{out}-screen.png")
    gnome_shell.screenshot(screen)
    gnome_shell.crop(screen, shown["frame"], f"{out}-frame.png")
    width, height, data = gnome_shell.pixels(f"{out}-frame.png")
    rows = [data[3 * width * y:3 * width * (y + 1)] for y in range(height)]
    aqua = [[x for x in range(width) if row[3 * x:3 * x + 3] == AQUA] for row in rows]
    filled = [y for y in range(height) if aqua[y]]
    if not filled:
        return None, None
    top, bottom = filled[0], filled[-1]
    left = min(xs[0] for xs in aqua if xs)
    right = max(xs[-1] for xs in aqua if xs)
    line, inside = 0, False
    for y in range(top, bottom + 1):
        row = rows[y]
        dark = any(sum(row[3 * x:3 * x + 3]) < 3 * 128 for x in range(left, right + 1))
        if dark:
            line += 1
            inside = True
        elif inside:
            break
    fx, fy = shown["frame"][:2]
    client = [fx + left, fy + top, right - left + 1, bottom - top + 1]
    gnome_shell.crop(screen, client, f"{out}.png")
    os.remove(screen)
    os.remove(f"{out}-frame.png")
    return client, line


def settled(out, before=None):
    """The window measured once its client area is found (of another size than before, where
    given) and two looks in a row, 0.3 s apart, read the same: its paint is whole then, however
    slowly a busy machine draws it. None at the deadline."""
    def found(measured):
        return measured[0] is not None and (before is None or measured[0][2:] != before[2:])
    measured, steadied = steady(lambda: measure(out), found, SECONDS)
    return measured if steadied else (None, None)


def check(factor, how, client, line, base, failures):
    if client is None:
        failures.append(f"{how}, at {factor}: the window did not change within {SECONDS:g} s")
        return
    width, height = client[2:]
    print(f"GNOME, Large Text {factor} ({how}): client area {width} x {height}, a line of text {line} pixels high"
          f" (at 1: {base[0][2]} x {base[0][3]}, {base[1]})")
    if abs(height - base[0][3] * factor) > PIXELS:
        failures.append(f"{how}, at {factor}: the client area is {height} high, not {base[0][3]} x {factor}")
    if not DESIGNED_WIDTH * factor - PIXELS <= width <= base[0][2] * factor * STAND_IN_WIDER:
        failures.append(f"{how}, at {factor}: the client area is {width} wide, not between"
                        f" {DESIGNED_WIDTH} x {factor} (as designed) and {base[0][2]} x {factor}")
    if abs(line - base[1] * factor) > PIXELS:
        failures.append(f"{how}, at {factor}: a line of text is {line} high, not {base[1]} x {factor}")


def run(runner, arguments):
    program, pictures = arguments
    os.makedirs(pictures, exist_ok=True)
    with runner.session(monitor="1280x1024"):
        return grown(runner, program, os.path.join(os.path.abspath(pictures), "gnome"))


def grown(runner, program, out):
    failures = []
    set_factor(1.0)
    with start(runner, program):
        base = settled(f"{out}-1")
        if base[0] is None:
            sys.exit("GNOME: the window's client area was not found in its frame")
        print(f"GNOME, Large Text off: client area {base[0][2]} x {base[0][3]}, a line of text {base[1]} pixels high")
        before = base[0]
        for factor in (1.25, 1.5):
            set_factor(factor)
            client, line = settled(f"{out}-{factor}", before)
            check(factor, "changed while the game runs", client, line, base, failures)
            before = client or before
    try:
        with start(runner, program):
            # At 1.5 from the start: the window opens at the designed size and grows once the
            # portal has answered, or opens grown.
            gnome_shell.window(TITLE)
            client, line = settled(f"{out}-started-1.5")

            def grown_by_half():
                nonlocal client, line
                if client is None or abs(client[3] - base[0][3] * 1.5) <= PIXELS:
                    return True
                client, line = measure(f"{out}-started-1.5")
                return False
            wait(grown_by_half, SECONDS, 0.2)
            check(1.5, "started with it", client, line, base, failures)
    finally:
        set_factor(1.0)
    for failure in failures:
        print(f"GNOME: {failure}")
    return 1 if failures else 0
