# SPDX-License-Identifier: MIT
"""Asks a GNOME Shell session (harness/stages.py) what it shows, over its D-Bus interfaces.

The session's shell runs in unsafe mode, which opens its Eval and Screenshot methods to a
script: the windows' places and the screen's pixels, which a player's shell keeps to itself.

As a script: gnome_shell.py eval EXPRESSION (prints the value as JSON),
gnome_shell.py window TITLE (waits for the window and prints it as JSON), or
gnome_shell.py picture TITLE FILE (waits for the window and cuts its frame from the screen).
"""
import json
import os
import subprocess
import sys
import tempfile

from gi.repository import Gio, GLib
from harness.patience import PATIENCE, wait


def _shell(path, interface, method, parameters, timeout=int(PATIENCE * 1000)):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return bus.call_sync("org.gnome.Shell", path, interface, method, parameters, None,
                         Gio.DBusCallFlags.NONE, timeout, None).unpack()


def evaluate(expression):
    """The value of a JavaScript expression in the shell, read from the JSON it returns."""
    done, result = _shell("/org/gnome/Shell", "org.gnome.Shell", "Eval", GLib.Variant("(s)", (expression,)))
    if not done:
        raise RuntimeError(f"the shell could not evaluate {expression!r}: {result}")
    return json.loads(result) if result else None


def windows():
    """The shell's normal windows: title, focus, and the frame (the window as drawn, without
    its shadow) and buffer rectangles, each [x, y, width, height]."""
    return evaluate("""global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_window_type() === Meta.WindowType.NORMAL)
        .map(w => { const f = w.get_frame_rect(), b = w.get_buffer_rect();
                    return {title: w.get_title(), focus: w.has_focus(),
                            wayland: w.get_client_type() === Meta.WindowClientType.WAYLAND,
                            frame: [f.x, f.y, f.width, f.height], buffer: [b.x, b.y, b.width, b.height]}; })""")


def window(title, seconds=PATIENCE):
    """The window of that title once it is shown and has the focus."""
    found = wait(lambda: [w for w in windows() if w["title"] == title and w["focus"]], seconds)
    if not found:
        raise RuntimeError(f"no window {title!r} with the focus within {seconds} s: {windows()}")
    return found[0]


def screenshot(path):
    """Writes the whole screen as the shell composes it to path, a PNG file."""
    done, _ = _shell("/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot",
                     GLib.Variant("(bbs)", (False, False, path)))
    if not done:
        raise RuntimeError(f"the shell took no screenshot into {path}")


def crop(screen, box, path):
    """Cuts the box [x, y, width, height] from the picture screen into path (ImageMagick)."""
    x, y, width, height = box
    subprocess.run(["convert", screen, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-strip", path], check=True)


def pixels(path):
    """(width, height, bytes of RGB) of a picture, read through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    width, height = map(int, size.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return width, height, data


def title_drawn(bar, fuzz=26):
    """How many pixels of the title bar's picture bar ((width, height, bytes of RGB)) in its
    middle third differ from its own colour, near its left end, by more than fuzz: the title."""
    width, height, data = bar
    colour = data[3 * (height // 2 * width + 4):3 * (height // 2 * width + 4) + 3]
    drawn = 0
    for y in range(height):
        for x in range(width // 3, 2 * width // 3):
            i = 3 * (y * width + x)
            drawn += any(abs(a - b) > fuzz for a, b in zip(data[i:i + 3], colour))
    return drawn


def picture(title, path):
    """Cuts the window's frame, as the shell shows it, from the screen into path."""
    shown = window(title)
    with tempfile.TemporaryDirectory() as folder:
        screen = os.path.join(folder, "screen.png")
        screenshot(screen)
        crop(screen, shown["frame"], path)
    return shown


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "eval":
        print(json.dumps(evaluate(sys.argv[2])))
    elif len(sys.argv) == 3 and sys.argv[1] == "window":
        print(json.dumps(window(sys.argv[2])))
    elif len(sys.argv) == 4 and sys.argv[1] == "picture":
        print(json.dumps(picture(sys.argv[2], sys.argv[3])))
    else:
        sys.exit(f"usage: {sys.argv[0]} eval EXPRESSION | window TITLE | picture TITLE FILE")
