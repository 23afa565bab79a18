# SPDX-License-Identifier: MIT
"""Key chords as the checks write them, for every way they send keys (harness/xkeys.py through
XTest, harness/mutterinput.py through Mutter).

A chord is written as xdotool writes it: "ctrl+Return", "shift+Tab", "F1", "alt+n": the keys'
X keysym names joined by "+", a modifier by its short name, pressed in that order and released
in the reverse one.
"""
from Xlib import X, XK

MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}


def keysyms(chord):
    """The keysyms of the chord's keys, in the order they are pressed."""
    found = []
    for name in chord.split("+"):
        keysym = XK.string_to_keysym(MODIFIERS.get(name.lower(), name))
        if keysym == X.NoSymbol:
            raise ValueError(f"no keysym is named {name!r} (in {chord!r})")
        found.append(keysym)
    return found
