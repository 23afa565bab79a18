# SPDX-License-Identifier: MIT
"""Checks that GNOME's Zoom follows the keyboard focus over every control and every stick of the
game, as a native Wayland client and as an X11 client through the shell's Xwayland.

Run by tests/run-check in a headless GNOME Shell session of its own (gnome). Zoom is switched on as GNOME Settings writes it (3 times,
focus tracking "centered"), and the toolkits' accessibility with it, as GNOME's settings daemon
does whenever Zoom, the screen reader or the on-screen keyboard is on: only then does Qt show
the program on the accessibility bus, where the shell's magnifier hears its focus moves. Then,
for each client, the game starts and the keys walk the focus over the radio buttons, the
buttons and on along the sixteen sticks. After every move of the focus the zoomed region (the
shell's region of interest, in the screen's pixels) must hold the focused control's rectangle
on the screen, and must have moved as the control's middle moved: by the same distance, to the
pixel. The control's rectangle on the screen is its place in the client area, over AT-SPI, put
into the window's frame as the shell places the frame: on X11 the shell's title bar lies above
the client area; on Wayland the bar is Qt's own, drawn inside the window's surface, which is
the frame, with a border as wide on its left, on its right and below it. Prints every move with
the region after it, and exits 1 where the zoom did not follow.
"""
import sys

import pyatspi
from gi.repository import Gio, GLib
from harness import gnome_shell
from harness.patience import PATIENCE, wait

TITLE = "Pirokel"
WAIT = PATIENCE  # for the focus, the zoom or a setting to follow; a move takes a fraction of a
# second, or up to a second more while the zoom still follows the pointer after it was shown.
CONTROLS = ["Computer", "Dig", "Mit træk", "Start", "Giver op", "Nyt Spil"]
ROW_OF_STICK = [1] * 7 + [2] * 5 + [3] * 3 + [4]
STICKS = [f"Tændstik {n}, række {row}" for n, row in enumerate(ROW_OF_STICK, 1)]
# The keys, from the focus the game starts with (on "Computer"): the choice of who begins,
# Tab through the buttons onto the first stick, then the arrows along each row and down to
# the next, which reach every stick.
KEYS = ["Right"] + ["Tab"] * 5 + ["Right"] * 6 + ["Down"] + ["Left"] * 4 + ["Down"] + ["Right"] * 2 + ["Down"]
ROI = "Main.magnifier.getZoomRegions()[0].getROI()"


def until(condition, seconds=WAIT):
    """condition()'s value once it is true, or its last value at the deadline."""
    return wait(condition, seconds, 0.05)


def zoom_on():
    """Zoom as GNOME Settings switches it on, and the toolkits' accessibility as GNOME's
    settings daemon then sets it; returns what did not follow."""
    magnifier = Gio.Settings.new("org.gnome.desktop.a11y.magnifier")
    magnifier.set_double("mag-factor", 3.0)
    magnifier.set_string("focus-tracking", "centered")
    Gio.Settings.new("org.gnome.desktop.a11y.applications").set_boolean("screen-magnifier-enabled", True)
    Gio.Settings.new("org.gnome.desktop.interface").set_boolean("toolkit-accessibility", True)
    Gio.Settings.sync()
    missing = []
    if not until(lambda: gnome_shell.evaluate("Main.magnifier.isActive() && "
                                              "Main.magnifier.getZoomRegions()[0].getMagFactor()[0] === 3")):
        missing.append("the shell's zoom did not come on at 3 times")
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def enabled():
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.Status", "IsEnabled")), None,
                              Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]
    if not until(enabled):
        missing.append("the accessibility bus did not say it is on (org.a11y.Status IsEnabled)")
    return missing


def focused(node):
    """The object at or under node that has the focus, or None."""
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for child in node:
        if child is not None:
            found = focused(child)
            if found is not None:
                return found
    return None


def rectangle(extents):
    return [extents.x, extents.y, extents.width, extents.height]


def middle(box):
    return (box[0] + box[2] / 2, box[1] + box[3] / 2)


def inside(box, region):
    x, y, width, height = box
    rx, ry, rwidth, rheight = region
    return rx <= x and ry <= y and x + width <= rx + rwidth and y + height <= ry + rheight


def text(box):
    return "[" + ",".join(f"{v:g}" for v in (round(v, 1) for v in box)) + "]"


class TClient:
    """The game shown as one kind of client, with its window on the bus and in the shell."""

    def __init__(self, name, wayland, game):
        self.Name, self.Wayland = name, wayland
        self.Game = game
        self.Shown = gnome_shell.window(TITLE)
        # This process's window: the game shown before may linger on the bus for a moment.
        self.Top = until(lambda: next((top for app in pyatspi.Registry.getDesktop(0)
                                       if app is not None and app.get_process_id() == self.Game.pid
                                       for top in app if top is not None and top.name == TITLE), None))
        if self.Top is None:
            sys.exit(f"FAIL: {name}: the program's window did not appear on the accessibility bus")

    def focus(self):
        """(name, rectangle on the screen) of the control with the focus, or None."""
        node = focused(self.Top)
        if node is None or node == self.Top:
            return None
        window = self.client_area()
        x, y, width, height = rectangle(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
        left, top = self.client_origin(window)
        return node.name, [left + x - window[0], top + y - window[1], width, height]

    def client_area(self):
        """The client area's rectangle as the program places it. Its screen coordinates, for
        the control's place in it too: on Wayland they begin at the client area, which is all
        Qt knows there; Qt 6.4 adds the window's place on the screen to the width and height
        of its window coordinates on X11."""
        return rectangle(self.Top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))

    def client_origin(self, window):
        """Where the client area begins on the screen: in the frame the shell gives, below its
        title bar, within a border as wide on the left, on the right and below."""
        fx, fy, fw, fh = self.Shown["frame"]
        border = (fw - window[2]) / 2
        return fx + border, fy + fh - window[3] - border


def walk(client, keyboard, last_region):
    """Walks the focus with the keys from where it starts, with the zoomed region last_region
    before the game came; prints each move and returns what failed."""
    failures = []
    if client.Shown["wayland"] != client.Wayland:
        failures.append(f"the window is {'not ' if client.Wayland else ''}a Wayland client's")
    fx, fy = client.Shown["frame"][:2]
    window = client.client_area()
    left, top = client.client_origin(window)
    print(f"{client.Name}: frame {text(client.Shown['frame'])}, client area {window[2]} x {window[3]} at "
          f"({left:g}, {top:g}): title bar {top - fy:g} high, border {left - fx:g}; the top level is "
          f"a {client.Top.getRoleName()!r} over AT-SPI")
    visited = set()
    missed = []  # the moves the zoom did not follow, as said
    moves = 0
    last = None  # (name, rectangle) of the focus before the key
    missed_in_a_row = 0
    print(f"  before the game: zoomed region {text(last_region)}")
    for key in [None] + KEYS:
        move = key or "start"
        if key is not None:
            keyboard.press(key)

        def landed():
            focus = client.focus()
            return focus if focus is not None and focus != last else None
        now = until(landed)
        if now is None:
            failures.append(f"{move}: the focus did not move from {last[0] if last else 'nothing'}")
            print(f"  {move}: the focus did not move")
            continue
        name, box = now
        visited.add(name)
        moves += 1

        def followed(region):
            if region == last_region or not inside(box, region):
                return False
            if last is None:
                return True
            return all(abs((m - w) - (g - c)) <= 1
                       for m, w, g, c in zip(middle(region), middle(last_region), middle(box), middle(last[1])))

        def zoomed():
            region = gnome_shell.evaluate(ROI)
            return region if followed(region) else None
        # Once the zoom has stopped following, the rest is read as the focus lands, for the record.
        region = until(zoomed, WAIT if missed_in_a_row < 2 else 0) or gnome_shell.evaluate(ROI)
        good = followed(region)
        missed_in_a_row = 0 if good else missed_in_a_row + 1
        (cx, cy), (mx, my) = middle(region), middle(box)
        print(f"  {move}: {name!r} at {text(box)}; zoomed region {text(region)}, the control "
              f"{'inside' if inside(box, region) else 'NOT inside'} ({mx - cx:+g}, {my - cy:+g} from its middle), "
              f"{'followed' if good else 'NOT followed'}")
        if not good:
            what = ("did not move" if region == last_region else
                    "does not hold the control" if not inside(box, region) else "moved otherwise than the focus")
            missed.append(f"{move}, onto {name!r} at {text(box)}: the zoomed region {what} "
                          f"({text(last_region)} before, {text(region)} after)")
        last, last_region = now, region
    if missed:
        failures.append(f"the zoom did not follow {len(missed)} of {moves} moves of the focus; the first: {missed[0]}")
    unvisited = [name for name in CONTROLS + STICKS if name not in visited]
    if unvisited:
        failures.append(f"the keys did not take the focus onto {', '.join(unvisited)}")
    return failures


def run(runner, arguments):
    program, = arguments
    with runner.session():
        failures = zoom_on()
        clients = [("Wayland", True, {}), ("X11 through Xwayland", False, {"QT_QPA_PLATFORM": "xcb"})]
        if not failures:
            for name, wayland, environment in clients:
                region = gnome_shell.evaluate(ROI)
                with runner.start(program, environment=environment) as game:
                    client = TClient(name, wayland, game)
                    failures += [f"{name}: {failure}" for failure in walk(client, runner, region)]
                until(lambda: not [w for w in gnome_shell.windows() if w["title"] == TITLE])
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0
