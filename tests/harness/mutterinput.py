# SPDX-License-Identifier: MIT
"""Key presses and clicks in a GNOME Shell session on Wayland, through Mutter's remote desktop
interface.

A chord is written as harness/keychords.py reads it: "ctrl+Return", "shift+Tab", "F1", "alt+n". A headless
shell's seat has no keyboard or pointer of its own: the remote desktop session gives it
virtual ones, which live as long as that session, so one session is opened and held for all
the input. Mutter makes each virtual device at its first event, and a Wayland client that is
told of it only then misses that event while it binds the device: so the session makes both
at once, by a move of no length and a Shift pressed alone, and is opened before the windows it
is for, which then find a keyboard and a pointer on the seat from their start. Each key goes as its keysym, the modifiers first, and is released in the reverse
order. The pointer moves by steps, as a mouse does (a move to a place on the screen would need a
screen cast beside the session), from where the shell says it is (harness/gnome_shell.py),
across and then down.
"""
import time

from gi.repository import Gio, GLib

from harness import gnome_shell, keychords
from harness.patience import PATIENCE, wait

MUTTER = "org.gnome.Mutter.RemoteDesktop"
BUTTON_LEFT = 0x110  # the kernel's BTN_LEFT


class Input:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        path = self.call("/org/gnome/Mutter/RemoteDesktop", MUTTER, "CreateSession", None).unpack()[0]
        self.session = path
        self.call(path, MUTTER + ".Session", "Start", None)
        self.call(path, MUTTER + ".Session", "NotifyPointerMotionRelative", GLib.Variant("(dd)", (0.0, 0.0)))
        self.press("shift")

    def call(self, path, interface, method, parameters):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, parameters, None,
                                  Gio.DBusCallFlags.NONE, 10000, None)

    def key(self, keysym, down):
        self.call(self.session, MUTTER + ".Session", "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, down)))

    def press(self, chord, delay=0.06):
        """Presses and releases the keys of chord ("ctrl+Return")."""
        keysyms = keychords.keysyms(chord)
        for keysym in keysyms:
            self.key(keysym, True)
            time.sleep(delay)
        for keysym in reversed(keysyms):
            self.key(keysym, False)
            time.sleep(delay)

    def pointer(self):
        """Where the shell says the pointer is, [x, y] on the screen."""
        return gnome_shell.evaluate("global.get_pointer()")[:2]

    def move_to(self, x, y, seconds=PATIENCE):
        """Moves the pointer to (x, y) of the screen, across and then down, each leg awaited.
        A move is relative, from where the pointer is; one that starts by the top left corner
        (where some shells start a new seat's pointer) meets the hot corner's barriers there,
        which hold one axis of a diagonal move, while a move along one axis passes them."""
        target = [x, y]
        for axis in (0, 1):
            step = [0.0, 0.0]
            step[axis] = float(target[axis] - self.pointer()[axis])
            if step[axis]:
                self.call(self.session, MUTTER + ".Session", "NotifyPointerMotionRelative", GLib.Variant("(dd)", tuple(step)))
            if not wait(lambda: self.pointer()[axis] == target[axis], seconds, 0.02):
                raise RuntimeError(f"the pointer did not reach ({x}, {y}): it is at {tuple(self.pointer())}")

    def click(self, x, y):
        """Clicks the left button at (x, y) of the screen."""
        self.move_to(x, y)
        for down in (True, False):
            self.call(self.session, MUTTER + ".Session", "NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, down)))
            time.sleep(0.06)

    def close(self):
        self.call(self.session, MUTTER + ".Session", "Stop", None)

