# SPDX-License-Identifier: MIT
"""The game as a player meets it in GNOME Shell: found in the overview by what they type,
started from it, played with the keys and closed in each way a player closes it.

Arguments: [--record FOLDER] TERM..., run by tests/run-check in a GNOME Shell session of the
player's own (gnome, --user: debian/tests/gnome). For each TERM: Super opens the overview, the term is typed, and the search
results must hold the desktop entry's app, its icon drawn at 96 pixels in the icon's colours;
Escape closes the search and the overview again. With --record, the last term's result is
started by Return, three times: the window must be the desktop entry's app in the shell's window
tracker, the first time one whole game is played with the keys (the game's state read from the
accessibility bus), and the game is closed by Ctrl+Q, then by Alt+F4, then by its title bar's close
button. The shell starts the desktop entry's Exec through the PATH, where FOLDER's stand-in
(debian/tests/gnome) records how the program ran: each close must end it with status 0, with
nothing on its standard error.

The toolkits' accessibility is switched on first, as GNOME's settings do for a screen reader,
and the search providers of other programs off, whatever the terms: the session without the
game writes the same settings as the one with it. Prints what it saw; exits 1 on any miss.
"""
import json
import os
import re
import tempfile

from gi.repository import Gio, GLib
from harness import gnome_shell
from harness.patience import PATIENCE, wait

APP = "dk.pirokel.pirokel.desktop"  # the desktop entry's id, as the shell knows the app
TITLE = "Pirokel"
PROGRAM = "/usr/games/pirokel"
ICON_SIZE = 96  # the size the shell's grid of search results draws an app's icon at
CYAN = (0x00, 0xFF, 0xFF)  # the icon's ground: 30 x 30 of its 32 x 32
FUZZ = 26
END = ("Du har tabt!", "OK Jeg tabte")  # the status line once the last stick is taken
STICK = re.compile(r"Tændstik [0-9]+, række [0-9]+")

misses = []


def until(condition, what, seconds=PATIENCE):
    """Waits for condition() to be true; a miss, named what, where it never is."""
    value = wait(condition, seconds)
    if not value:
        misses.append(f"{what}: not within {seconds:g} s")
    return value


# The app's icon among the overview's search results, wherever the shell's version keeps them:
# under the actor named searchResults, an icon of the app, shown; its picture's box on the
# screen and the size it was asked for.
RESULT = """(() => {
    const find = (actor, test) => {
        if (test(actor))
            return actor;
        for (const child of actor.get_children()) {
            const found = find(child, test);
            if (found)
                return found;
        }
        return null;
    };
    const results = find(global.stage, a => a.name === 'searchResults');
    const result = results && find(results, a => a.app && a.app.get_id() === %s && a.mapped);
    if (!result)
        return null;
    const picture = result.icon.icon;
    const [x, y] = picture.get_transformed_position();
    const [width, height] = picture.get_transformed_size();
    return {size: result.icon.iconSize, box: [x, y, width, height].map(Math.round)};
})()""" % json.dumps(APP)


def icon_colours(box):
    """The share of the box's pixels on the screen in the icon's ground colour."""
    with tempfile.TemporaryDirectory() as folder:
        screen, cut = os.path.join(folder, "screen.png"), os.path.join(folder, "icon.png")
        gnome_shell.screenshot(screen)
        gnome_shell.crop(screen, box, cut)
        width, height, data = gnome_shell.pixels(cut)
    near = sum(all(abs(data[i + c] - CYAN[c]) <= FUZZ for c in range(3)) for i in range(0, len(data), 3))
    return near / max(width * height, 1)


def search(keys, term):
    """Opens the overview with Super and types the term; returns the app's result, or None."""
    keys.press("super")
    until(lambda: gnome_shell.evaluate("Main.overview.visible"), "the overview did not open on Super")
    for letter in term:
        keys.press(letter)
    until(lambda: gnome_shell.evaluate("Main.overview.searchEntry.get_text()") == term,
          f"the overview's search entry did not show {term!r}")
    result = until(lambda: gnome_shell.evaluate(RESULT), f"the search for {term!r} did not show {APP}")
    if not result:
        return None
    print(f"found by {term!r}: its icon at {result['size']} px, at {result['box']}")
    if result["size"] != ICON_SIZE or result["box"][2:] != [ICON_SIZE, ICON_SIZE]:
        misses.append(f"the icon found by {term!r} is drawn at {result['size']} px in a box of "
                      f"{result['box'][2]} x {result['box'][3]}, not {ICON_SIZE}")
    # The picture is loaded after the result is shown: looked at until it is drawn.
    share = until(lambda: icon_colours(result["box"]) >= 0.5 or None,
                  f"the icon found by {term!r} was not drawn in its colours (cyan on at least half of it)")
    if share:
        print(f"the icon found by {term!r} is drawn in its colours")
    return result


def close_search(keys):
    keys.press("Escape")
    until(lambda: gnome_shell.evaluate("Main.overview.searchEntry.get_text()") == "", "Escape did not clear the search")
    keys.press("Escape")
    until(lambda: not gnome_shell.evaluate("Main.overview.visible"), "Escape did not close the overview")


def game_window():
    """The game's window, once it has the focus, with its app in the shell's window tracker and
    its process id."""
    gnome_shell.window(TITLE)
    found = gnome_shell.evaluate("""global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_title() === %s && w.has_focus())
        .map(w => { const app = Shell.WindowTracker.get_default().get_window_app(w);
                    const f = w.get_frame_rect();
                    return {app: app ? app.get_id() : null, pid: w.get_pid(),
                            frame: [f.x, f.y, f.width, f.height]}; })""" % json.dumps(TITLE))
    return found[0]


def parent(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return int(stat.read().rsplit(")", 1)[1].split()[1])


def started(keys, term, record):
    """Starts the game from the overview by the term and Return; returns its window and the
    process id of the record's stand-in that started it."""
    if not search(keys, term):
        close_search(keys)
        return None, None
    keys.press("Return")
    # Until the overview has closed, it takes the clicks, over the window too.
    until(lambda: not gnome_shell.evaluate("Main.overview.visible"), "the overview did not close as the game started")
    window = game_window()
    print(f"started from the overview: the window is {window['app']!r} in the shell's window tracker")
    if window["app"] != APP:
        misses.append(f"the game's window is {window['app']!r} in the shell's window tracker, not {APP!r}")
    program = os.readlink(f"/proc/{window['pid']}/exe")
    if program != PROGRAM:
        misses.append(f"the game's window belongs to {program}, not {PROGRAM}")
    launcher = parent(window["pid"])
    if not os.path.exists(os.path.join(record, f"{launcher}.program")):
        misses.append(f"the game (pid {window['pid']}) was not started through the desktop entry's Exec, "
                      f"by the PATH's stand-in (its parent is pid {launcher})")
    return window, launcher


def ended(record, launcher, how):
    """Awaits the end of the game that the stand-in launcher started; checks its status and
    standard error."""
    status = os.path.join(record, f"{launcher}.status")
    if not until(lambda: os.path.exists(status), f"the game did not end after {how}"):
        return
    with open(status) as file:
        code = file.read().strip()
    with open(os.path.join(record, f"{launcher}.err"), errors="replace") as file:
        err = file.read()
    print(f"{how}: the game ended with status {code}, {len(err)} characters on its standard error")
    if code != "0":
        misses.append(f"{how} ended the game with status {code}")
    if err:
        shown = err if len(err) <= 2000 else err[:2000] + " ..."
        misses.append(f"the game wrote on its standard error until {how}: {shown}")


def settings():
    """The toolkits' accessibility, as GNOME's settings switch it on for a screen reader: the
    setting, and the accessibility bus's own switch, which GNOME's settings daemon sets from it
    (the bus itself follows the setting in some releases, not in others); awaited on the bus.
    And the overview's search for apps alone: the search providers of other programs are off
    (the setting of GNOME's Settings), as they would be started by the search, and write into
    the home under names of their own (Nautilus's file metadata), whatever the game does."""
    Gio.Settings.new("org.gnome.desktop.search-providers").set_boolean("disable-external", True)
    Gio.Settings.new("org.gnome.desktop.interface").set_boolean("toolkit-accessibility", True)
    Gio.Settings.sync()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))), None,
                  Gio.DBusCallFlags.NONE, int(PATIENCE * 1000), None)

    def enabled():
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.Status", "IsEnabled")), None,
                              Gio.DBusCallFlags.NONE, int(PATIENCE * 1000), None)
        return reply.unpack()[0]
    until(enabled, "the accessibility bus did not say it is on (org.a11y.Status IsEnabled)")


# AT-SPI's numbers on the bus: the roles and the bits of the state set that the game's reading needs.
ROLE_LABEL, ROLE_PUSH_BUTTON = 29, 43
STATE_FOCUSED, STATE_SHOWING = 12, 25
STATUS = ("Vælg spiller", "Lav dit", "Du har tabt", "OK")  # how the status line's texts begin


class Board:
    """The game's window as the accessibility bus shows it, read with plain D-Bus calls: a screen
    reader's library (libatspi) asks each program it meets for a bus of its own
    (GetApplicationBusAddress), which Qt 6.11 lacks and says so on the standard error, and the
    check is not to write there itself what it checks the game never writes."""

    ACCESSIBLE = "org.a11y.atspi.Accessible"

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                    Gio.DBusCallFlags.NONE, int(PATIENCE * 1000), None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.window = until(self.find_window, "the game's window did not appear on the accessibility bus")

    def call(self, ref, interface, method, parameters=None):
        return self.bus.call_sync(ref[0], ref[1], interface, method, parameters, None, Gio.DBusCallFlags.NONE,
                                  int(PATIENCE * 1000), None).unpack()

    def property(self, ref, interface, name):
        return self.call(ref, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (interface, name)))[0]

    def children(self, ref):
        return self.call(ref, self.ACCESSIBLE, "GetChildren")[0]

    def find_window(self):
        """The game's window: the first child of the application named pirokel that Qt shows."""
        for app in self.children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
            try:
                if (self.property(app, self.ACCESSIBLE, "Name").lower() == "pirokel"
                        and self.property(app, "org.a11y.atspi.Application", "ToolkitName") == "Qt"):
                    windows = self.children(app)
                    if windows:
                        return tuple(windows[0])
            except GLib.Error:
                pass  # a program that left the bus meanwhile
        return None

    def nodes(self):
        """Every object of the window: (role, name, states as one number)."""
        found = []

        def walk(ref):
            words = self.call(ref, self.ACCESSIBLE, "GetState")[0]
            found.append((self.call(ref, self.ACCESSIBLE, "GetRole")[0], self.property(ref, self.ACCESSIBLE, "Name"),
                          words[0] | words[1] << 32))
            for child in self.children(ref):
                walk(tuple(child))
        walk(self.window)
        return found

    def state(self):
        """The focused object's (role, name), the standing sticks' names and the status line."""
        focus, standing, status = (None, None), [], None
        for role, name, states in self.nodes():
            if states >> STATE_FOCUSED & 1:
                focus = (role, name)
            if role == ROLE_PUSH_BUTTON and STICK.fullmatch(name) and states >> STATE_SHOWING & 1:
                standing.append(name)
            if role == ROLE_LABEL and name.strip().startswith(STATUS):
                status = name.strip()
        return focus, standing, status


def play(keys):
    """One whole game with the keys: the computer begins (the window's first choice); each turn
    the player takes one stick, the first that Tab reaches, by Space (the row) and Space (the
    stick), and ends it with Ctrl+Enter; until the last stick is taken. What the keys did is read
    from the window's accessible objects."""
    board = Board()
    if board.window is None:
        return

    def tab_to(test, what):
        for _ in range(30):
            focus, standing, _ = board.state()
            if test(focus, standing):
                return focus[1]
            keys.press("Tab")
            until(lambda: board.state()[0] != focus, f"Tab did not move the focus from {focus[1]!r}")
        misses.append(f"Tab never reached {what}")
        return None

    if not tab_to(lambda focus, _: focus == (ROLE_PUSH_BUTTON, "Start"), "Start"):
        return
    keys.press("space")
    if not until(lambda: len(board.state()[1]) < 16, "Start did not give the computer's first move"):
        return
    turns = 0
    while board.state()[2] not in END and turns < 16:
        turns += 1
        stick = tab_to(lambda focus, standing: focus[1] in standing, "a standing stick")
        if stick is None:
            return
        before = len(board.state()[1])
        keys.press("space")
        keys.press("space")
        if not until(lambda: stick not in board.state()[1], f"Space, Space did not take {stick!r}"):
            return
        print(f"turn {turns}: took {stick}, {before - 1} stand")
        if board.state()[2] in END:
            break
        keys.press("ctrl+Return")
        until(lambda: len(board.state()[1]) < before - 1 or board.state()[2] in END,
              "Ctrl+Enter did not give the computer's move")
    _, standing, status = board.state()
    print(f"the game ended after {turns} turns: {status!r}")
    if status not in END or standing:
        misses.append(f"the game did not end: {len(standing)} sticks stand, the status line says {status!r}")


def close_button(keys):
    """Clicks the close button of the title bar that Qt draws on Wayland (GNOME draws none): its
    rightmost button, an 18-pixel square 8 pixels in from the window's right edge, in the middle
    of the 30-pixel bar (Qt's bradient decoration, as each release's Qt draws it), where the
    window is now: once its title is drawn there, in a frame that has not moved since (on a
    loaded machine the window is placed and drawn late)."""
    def settled():
        frame = game_window()["frame"]
        with tempfile.TemporaryDirectory() as folder:
            screen, bar = os.path.join(folder, "screen.png"), os.path.join(folder, "bar.png")
            gnome_shell.screenshot(screen)
            gnome_shell.crop(screen, [frame[0], frame[1], frame[2], 30], bar)
            titled = gnome_shell.title_drawn(gnome_shell.pixels(bar)) >= 20
        return frame if titled and game_window()["frame"] == frame else None
    frame = until(settled, "the game's title bar was not drawn")
    if frame:
        x, y, width, _ = frame
        keys.click(x + width - 8 - 18 // 2, y + 30 // 2)


def run(runner, arguments):
    with runner.session():
        searched(runner, arguments)
    for miss in misses:
        print(f"FAIL: {miss}")
    return 1 if misses else 0


def searched(keys, arguments):
    record = None
    if arguments[:1] == ["--record"]:
        record, arguments = arguments[1], arguments[2:]
    settings()
    for term in arguments[:-1] if record else arguments:
        search(keys, term)
        close_search(keys)
    if record:
        for how in ("Ctrl+Q", "Alt+F4", "the title bar's close button"):
            window, launcher = started(keys, arguments[-1], record)
            if window is None:
                break
            if how == "Ctrl+Q":
                play(keys)
                keys.press("ctrl+q")
            elif how == "Alt+F4":
                keys.press("alt+F4")
            else:
                close_button(keys)
            ended(record, launcher, how)
