#!/usr/bin/python3
"""Shows the program in a GNOME Shell session on Wayland and cuts out what the player sees.

Usage: gnome-window.py PROGRAM REFERENCE OUT, in the session of tools/gnome-display (as
tests/check-screen-depths runs it). REFERENCE is the window's picture at the start under Xvfb,
its client area alone. The shell gives the window's frame: the window as drawn, with the title
bar that Qt draws for it on Wayland, without its shadow. The client area is where REFERENCE
matches the frame best; the bar is above it, and the frame's border, as wide as on its left, on
its right and below it. Writes OUT-screen.png (the whole screen), OUT-window.png (the frame),
OUT-title.png (the title bar), OUT-start.png (the client area) and, after a click on
"Giver op", OUT-gave-up.png. Fails, saying why, where the client area is not REFERENCE's size
or the title bar does not show the window's title.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import gnome_shell
from mutterinput import Input
from patience import PATIENCE

PROGRAM, REFERENCE, OUT = sys.argv[1:4]
TITLE = "Pirokel"
FUZZ = 26  # a colour step of 10 %, as the comparison across screen depths allows
GIVER_OP = (290, 136)  # the button's middle in the client area


def near(a, b):
    return all(abs(x - y) <= FUZZ for x, y in zip(a, b))


def find_client(frame, reference):
    """The offset (left, top) in the frame where the reference matches best, and the share of
    the sampled pixels that differ there."""
    fw, fh, fdata = frame
    rw, rh, rdata = reference
    samples = [(x, y) for y in range(0, rh, 5) for x in range(0, rw, 5)]
    best = (1.0, (0, 0))
    for top in range(0, max(fh - rh, 0) + 1):
        for left in range(0, max(fw - rw, 0) + 1):
            misses = 0
            for x, y in samples:
                if x + left >= fw or y + top >= fh:
                    misses += 1
                    continue
                f = 3 * ((y + top) * fw + x + left)
                r = 3 * (y * rw + x)
                if not near(fdata[f:f + 3], rdata[r:r + 3]):
                    misses += 1
            best = min(best, (misses / len(samples), (left, top)))
    return best[1], best[0]


def main():
    reference = gnome_shell.pixels(REFERENCE)
    pointer = Input()
    game = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        shown = gnome_shell.window(TITLE)
        if not shown["wayland"]:
            failures.append("the window is not a Wayland client's")
        # Looked at until the content is found in the frame and the title drawn above it: a
        # busy machine paints them late.
        fx, fy, fw, fh = shown["frame"]
        deadline = time.time() + PATIENCE
        while True:
            gnome_shell.screenshot(os.path.abspath(f"{OUT}-screen.png"))
            gnome_shell.crop(f"{OUT}-screen.png", shown["frame"], f"{OUT}-window.png")
            frame = gnome_shell.pixels(f"{OUT}-window.png")
            (left, top), differing = find_client(frame, reference)
            titled = False
            if top >= 20:
                gnome_shell.crop(f"{OUT}-screen.png", [fx, fy, fw, top], f"{OUT}-title.png")
                titled = gnome_shell.title_drawn(gnome_shell.pixels(f"{OUT}-title.png")) >= 20
            if (differing <= 0.02 and titled) or time.time() > deadline:
                break
            time.sleep(0.3)
        if differing > 0.02:
            failures.append(f"the window's content was not found in its frame ({differing:.0%} of it differs at best)")
        client = [fx + left, fy + top, fw - 2 * left, fh - top - left]
        print(f"GNOME: frame {fw} x {fh}, title bar {top} high, border {left}, client area {client[2]} x {client[3]}"
              f" (under Xvfb {reference[0]} x {reference[1]})")
        if client[2:] != [reference[0], reference[1]]:
            failures.append(f"the client area is {client[2]} x {client[3]}, under Xvfb {reference[0]} x {reference[1]}")
        gnome_shell.crop(f"{OUT}-screen.png", client, f"{OUT}-start.png")
        if shown["title"] != TITLE:
            failures.append(f"the shell names the window {shown['title']!r}")
        if not titled:
            failures.append(f"no title bar with a title drawn above the client area (its band is {top} pixels high)")
        # The click is taken once the picture changes.
        pointer.click(client[0] + GIVER_OP[0], client[1] + GIVER_OP[1])
        start = gnome_shell.pixels(f"{OUT}-start.png")
        deadline = time.time() + PATIENCE
        while time.time() < deadline:
            time.sleep(0.25)
            gnome_shell.screenshot(os.path.abspath(f"{OUT}-screen.png"))
            gnome_shell.crop(f"{OUT}-screen.png", client, f"{OUT}-gave-up.png")
            if gnome_shell.pixels(f"{OUT}-gave-up.png") != start:
                break
        else:
            failures.append("the window did not change after a click on Giver op")
    finally:
        game.terminate()
        game.wait()
    for failure in failures:
        print(f"GNOME: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
