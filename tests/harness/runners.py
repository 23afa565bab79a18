# SPDX-License-Identifier: MIT
"""The desktops the checks play the game on, each a runner: it makes its session from the stages
(harness/stages.py), and owns the session's keys, its windows and their focus. A check is handed
a runner, opens its session, starts the game in it (start) and plays.

- XRunner: a virtual X display with no window manager: keys through XTest by the display's own
  keymap, and the check gives the window its focus, at the start and when a message box has
  closed, as a window manager would.
- GnomeRunner: a headless GNOME Shell on Wayland, the desktop Debian installs by default, with
  the game a native Wayland client: keys and clicks through Mutter's remote desktop, and the
  shell gives the window its focus by itself.
- KdeRunner: KDE Plasma's compositor, KWin, on Wayland, in a window of a virtual X display of
  its own (harness/kde.py), with Qt's KDE platform theme and Breeze as a Plasma user has them:
  keys through XTest into that display, which KWin gives to the focused window, and KWin gives
  the window its focus by itself.

RUNNERS holds them by the word a check is registered with for each desktop (tests/CMakeLists.txt).
"""
import contextlib
import os
import subprocess

from harness import stages
from harness.game import Game
from harness.patience import PATIENCE


class Runner:
    """What every desktop's runner shares: the session's folder and log, the game's start."""

    word = None  # the desktop's word in tests/CMakeLists.txt and on run-check's command line
    name = None  # the desktop as a check's log names it
    needs_root = False  # whether its session may be made by root alone (it mounts)
    own_processes = False  # whether its session needs process ids of its own, which end with it
    gives_focus = False  # whether the desktop focuses a new window, and the window of a closed message

    def __init__(self, folder, own_home=True):
        self.folder = folder
        self.own_home = own_home  # a home of the session's own; else the user's, as a login gives it
        self.log = os.path.join(folder, "desktop.log")  # what the session's services say

    def start(self, program, *arguments, environment=None, expected=0):
        """The game, started in the session (a context manager: harness/game.py)."""
        return Game(program, arguments, self.folder, None if environment is None else dict(os.environ, **environment),
                    expected)

    def home(self, stack):
        """The session's home and speech, where it has a home of its own."""
        if self.own_home:
            stack.enter_context(stages.home(self.folder))
            stack.enter_context(stages.speech(self.folder))

    def logs(self):
        """The end of what the session's services said, for a check that failed."""
        try:
            with open(self.log, errors="replace") as file:
                lines = [line for line in file.read().splitlines() if line and "The connection is closed" not in line]
        except OSError:
            return []
        return lines[-25:]


class XRunner(Runner):
    word = "x11"
    name = "a virtual X display"

    def __init__(self, folder, screen="800x600x24", dpi=None, own_home=True):
        super().__init__(folder, own_home)
        self.screen, self.dpi = screen, dpi
        self.keyboard = None

    @contextlib.contextmanager
    def session(self, screen=None, dpi=None, keep_resources=False, bare=False):
        """A session bus with the AT-SPI bus on it, and a virtual X display of the screen
        (WIDTHxHEIGHTxDEPTH) at dpi; with keep_resources, the X resources stay while no client is
        connected (Xvfb's -noreset). Bare, the display alone, in the caller's environment: for
        the benchmarks, whose figures are the game's start on a plain X display."""
        arguments = ["-screen", "0", screen or self.screen]
        if dpi or self.dpi:
            arguments += ["-dpi", str(dpi or self.dpi)]
        if keep_resources:
            arguments.append("-noreset")
        with contextlib.ExitStack() as stack:
            if not bare:
                self.home(stack)
                stack.enter_context(stages.session_bus(self.folder, self.log))
                stack.enter_context(stages.atspi_bus())
            stack.enter_context(stages.xvfb(self.folder, arguments))
            stack.enter_context(stages.environment(QT_QPA_PLATFORM="xcb", WAYLAND_DISPLAY=None))
            self.keyboard = None
            yield self

    def press(self, chord):
        if self.keyboard is None:
            from harness.xkeys import Keyboard
            self.keyboard = Keyboard()
        self.keyboard.press(chord)

    @staticmethod
    def window(title):
        """The window's X id, once it is shown."""
        return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                              check=True, capture_output=True, text=True, timeout=PATIENCE).stdout.split()[0]

    @staticmethod
    def focus(window):
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=PATIENCE)


class GnomeRunner(Runner):
    word = "gnome"
    name = "GNOME Shell on Wayland"
    needs_root = True  # its session mounts over /run/systemd
    own_processes = True
    gives_focus = True

    def __init__(self, folder, monitor="1024x768", own_home=True):
        super().__init__(folder, own_home)
        self.monitor = monitor
        self.input = None

    @contextlib.contextmanager
    def session(self, monitor=None):
        """A session bus with the AT-SPI bus on it, a system bus of its own and GNOME Shell with a
        virtual monitor of monitor's size (WIDTHxHEIGHT). A shell that did not finish its start is
        given a new session, twice at most, with its folders made anew."""
        for attempt in (1, 2, 3):
            stack = contextlib.ExitStack()
            try:
                self.home(stack)
                stack.enter_context(stages.session_bus(self.folder, self.log))
                stack.enter_context(stages.system_bus(self.folder, self.log))
                stack.enter_context(stages.x11_sockets())
                stack.enter_context(stages.headless_shell(self.folder, monitor or self.monitor))
                stack.enter_context(stages.atspi_bus())
            except stages.ShellUnstarted as why:
                stack.close()
                if attempt == 3:
                    raise
                print(f"a new session, for {why}")
                continue
            except BaseException:
                stack.close()
                raise
            with stack:
                from harness.mutterinput import Input
                # Opened before the game starts, so that the game's seat has its keyboard and
                # pointer from the start.
                self.input = Input()
                try:
                    yield self
                finally:
                    from gi.repository import GLib
                    # A shell that has ended has ended its remote desktop session with it.
                    with contextlib.suppress(GLib.Error):
                        self.input.close()
                    self.input = None
            return

    def press(self, chord):
        self.input.press(chord)

    def click(self, x, y):
        self.input.click(x, y)

    @staticmethod
    def window(title):
        """The window's title, once the shell shows it with the focus."""
        from harness import gnome_shell
        return gnome_shell.window(title)["title"]

    @staticmethod
    def focus(window):
        pass  # the shell's own


class KdeRunner(Runner):
    word = "kde"
    name = "KDE Plasma (KWin on Wayland)"
    own_processes = True  # KWin starts what it needs (its portal) as children of the session's
    gives_focus = True

    def __init__(self, folder, own_home=True):
        super().__init__(folder, own_home)
        self.desktop = None

    @contextlib.contextmanager
    def session(self, settings=None, size=(1024, 768)):
        """A session bus with the AT-SPI bus on it and KWin on Wayland on a screen of size
        (width, height), its settings ({file: {group: {key: value}}}, kdeglobals' font, say)
        written into the session's configuration before it starts."""
        from harness.kde import KdeDesktop
        with contextlib.ExitStack() as stack:
            self.home(stack)
            stack.enter_context(stages.session_bus(self.folder, self.log))
            stack.enter_context(stages.atspi_bus())
            self.desktop = KdeDesktop(os.path.join(self.folder, "kde"), settings=settings, size=size)
            variables = stack.enter_context(self.desktop.session())
            stack.enter_context(stages.environment(DISPLAY=None, QT_QPA_PLATFORM=None, **variables))
            try:
                yield self
            finally:
                self.desktop = None

    def press(self, chord):
        self.desktop.press(chord)

    def window(self, title):
        """The window of that title once KWin shows it with the focus (harness/kde.py)."""
        return self.desktop.window(title)

    def focus(self, window):
        pass  # KWin's own

    def windows(self):
        """KWin's windows as it last told of them."""
        self.desktop.pump()
        return list(self.desktop.windows)


RUNNERS = {runner.word: runner for runner in (XRunner, GnomeRunner, KdeRunner)}
