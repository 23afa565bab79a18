# SPDX-License-Identifier: MIT
"""Plasma's font size, as System Settings' Fonts page sets it, makes the game larger, as GNOME's
Large Text does.

Arguments: PROGRAM. Run by tests/run-check in KWin on Wayland under Qt's KDE platform theme and
Breeze (kde). Plasma's general font is set in kdeglobals as System Settings writes it, and
changed as it changes it: the file, then its ConfigChanged and the KDE platform theme's
refreshFonts. At the default 10 points the window's client area is as designed under Breeze,
335 x 535 (Breeze's radio buttons are 3 pixels taller than the designed row), where the designed
face is installed, and no smaller elsewhere. At 15 points, from the start, and changed from 10
while the game runs, it is the design at 1.5: 335 x 532 times 1.5, within a few pixels (the
scaled row holds Breeze's radio button), a little wider where the stand-in face takes over.
Changed back to 10, it is as it opened.
"""
import os

from gi.repository import Gio, GLib
from harness.patience import PATIENCE, steady, wait

TITLE = "Pirokel"
FONT = "Liberation Sans,{},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"  # as System Settings writes it
DESIGNED = (335, 532)
UNDER_BREEZE = (335, 535)
DESIGNED_FACE = "/usr/share/wine/fonts/ms_sans_serif.ttf"
PIXELS = 3
STAND_IN_WIDER = 1.06


def settings(points):
    return {"kdeglobals": {"General": {"font": FONT.format(points)}}}


def change(points):
    """The font as System Settings' Fonts page changes it: kdeglobals, its ConfigChanged, and the
    KDE platform theme's refreshFonts."""
    with open(os.path.join(os.environ["XDG_CONFIG_HOME"], "kdeglobals"), "w") as file:
        file.write(f"[General]\nfont={FONT.format(points)}\n")
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.emit_signal(None, "/kdeglobals", "org.kde.kconfig.notify", "ConfigChanged",
                    GLib.Variant("(a{saay})", ({"General": [b"font"]},)))
    bus.emit_signal(None, "/KDEPlatformTheme", "org.kde.KDEPlatformTheme", "refreshFonts", None)
    bus.flush_sync(None)


def client(runner):
    return tuple(runner.window(TITLE)["client"][2:])


def settled(runner, fits):
    """The client area's size once it fits and two looks 0.3 s apart read the same; its last
    size where it never does within the checks' patience."""
    return steady(lambda: client(runner), fits)[0]


def grown(size):
    width, height = size
    return (abs(height - DESIGNED[1] * 1.5) <= PIXELS
            and DESIGNED[0] * 1.5 - PIXELS <= width <= DESIGNED[0] * 1.5 * STAND_IN_WIDER + PIXELS)


def run(runner, arguments):
    program, = arguments
    failures = []
    designed_face = os.path.exists(DESIGNED_FACE)

    def expect(what, size, fits, wanted):
        print(f"Plasma, {what}: client area {size[0]} x {size[1]}")
        if not fits(size):
            failures.append(f"{what}: the client area is {size[0]} x {size[1]}, not {wanted}")

    def as_designed(size):
        return size == UNDER_BREEZE if designed_face else size[0] >= DESIGNED[0] and size[1] >= DESIGNED[1]
    designed = (f"{UNDER_BREEZE[0]} x {UNDER_BREEZE[1]}" if designed_face else
                f"at least {DESIGNED[0]} x {DESIGNED[1]} (the stand-in face)")
    at_15 = f"{DESIGNED[0]} x {DESIGNED[1]} times 1.5"
    # At 15 points the window is 798 pixels high, more than a screen of 768 holds.
    with runner.session(settings=settings(10), size=(1280, 1024)):
        with runner.start(program):
            base = settled(runner, lambda size: True)
            expect("10 points (the default)", base, as_designed, designed)
            change(15)
            expect("changed to 15 points while the game runs", settled(runner, grown), grown, at_15)
            change(10)
            expect("changed back to 10 points", settled(runner, lambda size: size == base), lambda size: size == base,
                   f"{base[0]} x {base[1]}, as it opened")
        change(15)
        # The closed window gone from KWin's list, so that the next is the new game's.
        wait(lambda: not [w for w in runner.windows() if w["title"] == TITLE], PATIENCE)
        with runner.start(program):
            expect("15 points from the start", settled(runner, grown), grown, at_15)
    for failure in failures:
        print(f"FAIL: Plasma: {failure}")
    return 1 if failures else 0
