# SPDX-License-Identifier: MIT
"""The window as the player sees it: the same picture on every screen, at the start and after
"Giver op" has been pressed (the button and the status line drawn again).

Arguments: PROGRAM PICTURES-FOLDER; the pictures stay in the folder, to be looked at. The window
is first shown on a virtual X display of 24 bits. On a virtual X display (x11) it is shown again
at 16, 15 and 30 bits: each picture, cut from its screen, must equal the 24-bit one but for the
coarser colour steps of the lower depths (compare's fuzz); the text regions that differ are
named, with the count of pixels that differ. In a headless GNOME Shell on Wayland (gnome) it is
shown as a native Wayland client with the title bar Qt draws there: the shell gives the window's
frame (the window as drawn, without its shadow), the client area is where the 24-bit picture
matches the frame best, and it must be that picture, of its size; the bar above it must show the
window's title.
"""
import os
import subprocess

from harness import gnome_shell
from harness.patience import PATIENCE, steady, wait
from harness.runners import XRunner

TITLE = "Pirokel"
DEPTHS = (16, 15, 30)
# Where the texts stand in the designed window (left, top, width, height), and the whole of it.
REGIONS = [("rule lines", (0, 8, 335, 67)), ("status line", (0, 86, 335, 20)),
           ("choice of who begins", (0, 117, 145, 35)), ("Start, Mit træk and Giver op", (152, 123, 163, 26)),
           ("Nyt Spil", (264, 504, 57, 22)), ("whole window", (0, 0, 335, 532))]
# A 16-bit screen keeps 5 or 6 bits of each colour: an antialiased edge may come out some 5 % from
# its 24-bit colour; a garbled caption puts black where the window is aqua or grey.
FUZZ = "10%"
NEAR = 26  # the same step, on one channel of eight bits
GIVER_OP = (290, 136)  # the button's middle in the client area


def picture(window, path):
    subprocess.run(["import", "-window", window, "-strip", path], check=True)
    return gnome_shell.pixels(path)


def show_on_x(runner, program, depth, out):
    """The window on a virtual X display of the depth at the start and after a click on "Giver
    op", as OUT-start.png and OUT-gave-up.png: each once two looks in a row are alike, the paint
    whole however slowly a busy machine draws it."""
    with runner.session(screen=f"640x600x{depth}", dpi=96), runner.start(program):
        window = runner.window(TITLE)
        start, _ = steady(lambda: picture(window, f"{out}-start.png"))
        subprocess.run(["xdotool", "mousemove", "--window", window, str(GIVER_OP[0]), str(GIVER_OP[1]), "click", "1"],
                       check=True)
        steady(lambda: picture(window, f"{out}-gave-up.png"), lambda now: now != start)


def differing(a, b, box, pictures):
    """How many pixels of the box differ between the pictures a and b by more than the fuzz.
    compare draws them white, the others black, and the count is read from that picture's mean
    in a format given here, not from compare's printed metric, whose form differs between
    ImageMagick 6 and 7. compare's status 1 says only that they differ."""
    left, top, width, height = box
    crop = f"{width}x{height}+{left}+{top}"
    difference = os.path.join(pictures, "difference.png")
    compared = subprocess.run(["compare", "-fuzz", FUZZ, "-highlight-color", "white", "-lowlight-color", "black",
                               "-compose", "src", f"{a}[{crop}]", f"{b}[{crop}]", difference], capture_output=True)
    if compared.returncode > 1:
        raise RuntimeError(f"compare could not compare {a} and {b} in {crop} (status {compared.returncode})")
    count = subprocess.run(["identify", "-precision", "15", "-format", "%[fx:round(mean*w*h)]", difference],
                           check=True, capture_output=True, text=True).stdout
    if not count.isdigit():
        raise RuntimeError(f"not a count of pixels: {count!r}")
    return int(count)


def alike(screen, shown, reference, pictures):
    """Whether the pictures of the screen equal the 24-bit ones, said for each moment."""
    good = True
    for moment in ("start", "gave-up"):
        differs = [f"{name} ({pixels} pixels)" for name, box in REGIONS
                   if (pixels := differing(f"{shown}-{moment}.png", f"{reference}-{moment}.png", box, pictures))]
        if differs:
            print(f"{screen}, {moment}: differs from 24 bits in: {', '.join(differs)}")
            good = False
        else:
            print(f"{screen}, {moment}: as at 24 bits")
    return good


def near(a, b):
    return all(abs(x - y) <= NEAR for x, y in zip(a, b))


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


def shown_in_gnome(runner, program, reference, out):
    """The window in GNOME at the start and after a click on "Giver op", as OUT-start.png and
    OUT-gave-up.png, with OUT-window.png (the frame) and OUT-title.png (the title bar); the
    failures."""
    reference = gnome_shell.pixels(reference)
    failures = []
    with runner.start(program):
        shown = gnome_shell.window(TITLE)
        if not shown["wayland"]:
            failures.append("the window is not a Wayland client's")
        fx, fy, fw, fh = shown["frame"]
        found = {}

        # Looked at until the content is found in the frame and the title drawn above it: a busy
        # machine paints them late.
        def whole():
            gnome_shell.screenshot(os.path.abspath(f"{out}-screen.png"))
            gnome_shell.crop(f"{out}-screen.png", shown["frame"], f"{out}-window.png")
            (left, top), share = find_client(gnome_shell.pixels(f"{out}-window.png"), reference)
            titled = False
            if top >= 20:
                gnome_shell.crop(f"{out}-screen.png", [fx, fy, fw, top], f"{out}-title.png")
                titled = gnome_shell.title_drawn(gnome_shell.pixels(f"{out}-title.png")) >= 20
            found.update(left=left, top=top, differing=share, titled=titled)
            return share <= 0.02 and titled
        wait(whole, PATIENCE, 0.3)
        left, top = found["left"], found["top"]
        if found["differing"] > 0.02:
            failures.append(f"the window's content was not found in its frame ({found['differing']:.0%} of it "
                            "differs at best)")
        client = [fx + left, fy + top, fw - 2 * left, fh - top - left]
        print(f"GNOME: frame {fw} x {fh}, title bar {top} high, border {left}, client area {client[2]} x {client[3]}"
              f" (under Xvfb {reference[0]} x {reference[1]})")
        if client[2:] != [reference[0], reference[1]]:
            failures.append(f"the client area is {client[2]} x {client[3]}, under Xvfb {reference[0]} x {reference[1]}")
        gnome_shell.crop(f"{out}-screen.png", client, f"{out}-start.png")
        if shown["title"] != TITLE:
            failures.append(f"the shell names the window {shown['title']!r}")
        if not found["titled"]:
            failures.append(f"no title bar with a title drawn above the client area (its band is {top} pixels high)")
        # The click is taken once the picture changes.
        runner.click(client[0] + GIVER_OP[0], client[1] + GIVER_OP[1])
        start = gnome_shell.pixels(f"{out}-start.png")

        def changed():
            gnome_shell.screenshot(os.path.abspath(f"{out}-screen.png"))
            gnome_shell.crop(f"{out}-screen.png", client, f"{out}-gave-up.png")
            return gnome_shell.pixels(f"{out}-gave-up.png") != start
        if not wait(changed, PATIENCE, 0.25):
            failures.append("the window did not change after a click on Giver op")
    for failure in failures:
        print(f"GNOME: {failure}")
    return failures


def run(runner, arguments):
    program, pictures = arguments
    pictures = os.path.join(os.path.abspath(pictures), runner.word)  # each desktop's beside the others'
    os.makedirs(pictures, exist_ok=True)
    reference = os.path.join(pictures, "24")
    x11 = runner if isinstance(runner, XRunner) else XRunner(runner.folder)
    show_on_x(x11, program, 24, reference)
    good = True
    if x11 is runner:
        for depth in DEPTHS:
            show_on_x(runner, program, depth, os.path.join(pictures, str(depth)))
            good &= alike(f"{depth} bits", os.path.join(pictures, str(depth)), reference, pictures)
    else:
        with runner.session():
            gnome = os.path.join(pictures, "gnome")
            good = not shown_in_gnome(runner, program, f"{reference}-start.png", gnome)
        good = good and alike("GNOME on Wayland", gnome, reference, pictures)
    print(f"pictures: {pictures}")
    return 0 if good else 1
