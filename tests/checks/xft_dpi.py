# SPDX-License-Identifier: MIT
"""The window on X11 under larger text as the desktop sets it there, in Xft.dpi (GNOME sets it from
Large Text): changed while the game runs, from 96 to 120, 144 and back to 96, and set to 120
before the game starts and then back to 96. The window's height (in the screen's pixels) must
follow the factor within a few pixels, its width be at least as designed times the factor, and at
96 it is the size it opened with.

Arguments: PROGRAM; run by tests/run-check on a virtual X display (x11) whose X resources stay
while no client is connected.
"""
import subprocess

from harness.patience import PATIENCE, steady, wait

TITLE = "Pirokel"
PIXELS = 5
DESIGNED_WIDTH = 335


def set_dpi(dpi):
    subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}"],
                   check=True)


def size(window):
    said = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True, capture_output=True,
                          text=True).stdout
    values = dict(line.split("=", 1) for line in said.split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def changed(window, before):
    """The window's size once it differs from before and has stayed so for a moment (the layout
    may take two steps), or before where it has not changed within the checks' patience."""
    if not wait(lambda: size(window) != before, PATIENCE):
        return before
    return steady(lambda: size(window))[0]


def expect(dpi, now, base, how, failures):
    factor = dpi / 96
    width, height = now
    print(f"Xft.dpi {dpi} ({how}): {width} x {height} (at 96: {base[0]} x {base[1]})")
    if abs(height - base[1] * factor) > PIXELS or width < DESIGNED_WIDTH * factor - PIXELS:
        failures.append(f"Xft.dpi {dpi} ({how}): {width} x {height} is not the size at 96 times {factor:g}")


def run(runner, arguments):
    program, = arguments
    failures = []
    with runner.session(screen="1280x1024x24", dpi=96, keep_resources=True):
        set_dpi(96)
        with runner.start(program):
            window = runner.window(TITLE)
            base = changed(window, None)
            print(f"Xft.dpi 96: {base[0]} x {base[1]}")
            before = base
            for dpi in (120, 144):
                set_dpi(dpi)
                now = changed(window, before)
                expect(dpi, now, base, "changed while the game runs", failures)
                before = now
            set_dpi(96)
            now = changed(window, before)
            print(f"Xft.dpi 96 (changed back): {now[0]} x {now[1]}")
            if now != base:
                failures.append(f"Xft.dpi 96 again: {now[0]} x {now[1]}, not as it opened")
        set_dpi(120)
        with runner.start(program):
            window = runner.window(TITLE)
            now = changed(window, None)
            expect(120, now, base, "at the start", failures)
            set_dpi(96)
            now = changed(window, now)
            expect(96, now, base, "started at 120, changed to 96", failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0
