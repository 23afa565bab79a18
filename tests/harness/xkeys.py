# SPDX-License-Identifier: MIT
"""Key presses on an X display through XTest, by the keycodes of the display's own keymap.

A chord is written as harness/keychords.py reads it: "ctrl+Return", "shift+Tab". Each key is
pressed by the keycode that the display maps its keysym to, the modifiers first, and
released in the reverse order, so the window gets that chord and nothing else. (xdotool 3.2016
looks the keysym up in a keymap of its own and, with the keymap of xkb-data 2.48, holds Alt_L
down with F1.)
"""
import time

from Xlib import X, display
from Xlib.ext import xtest

from harness import keychords


class Keyboard:
    def __init__(self, name=None):
        self.display = display.Display(name)
        if not self.display.query_extension("XTEST"):
            raise RuntimeError("the X display has no XTEST extension")
        # A loaded machine may hold this process up between a key's press and its release past
        # the repeat delay, and the server would type the key again: the display's keys
        # repeat only as pressed here (xset r off).
        self.display.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.display.sync()

    def keycode(self, keysym, chord):
        keycode = self.display.keysym_to_keycode(keysym)
        if not keycode:
            raise ValueError(f"the display's keymap has no key for keysym {keysym:#x} of {chord!r}")
        return keycode

    def held(self):
        """The keycodes that are down now."""
        keys = self.display.query_keymap()
        return [byte * 8 + bit for byte, bits in enumerate(keys) for bit in range(8) if bits & (1 << bit)]

    def press(self, chord, delay=0.06):
        """Presses and releases the keys of chord ("ctrl+Return"); fails if any key is still
        down afterwards, or if one that is not in the chord was down before."""
        codes = [self.keycode(keysym, chord) for keysym in keychords.keysyms(chord)]
        stray = self.held()
        if stray:
            raise RuntimeError(f"keys already down before {chord!r}: keycodes {stray}")
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
            self.display.sync()
            time.sleep(delay)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
            self.display.sync()
            time.sleep(delay)
        stray = self.held()
        if stray:
            raise RuntimeError(f"keys still down after {chord!r}: keycodes {stray}")
