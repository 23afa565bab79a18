# SPDX-License-Identifier: MIT
"""The desktops the checks play the game on, each with its keys, its way of finding the
window and of giving it the focus. A check chooses one in its main and hands it on.

- XDesktop: a virtual X display with no window manager (tools/virtual-display): keys through
  XTest by the display's own keymap, and the check gives the window its focus, at the start
  and when a message box has closed, as a window manager would.
- GnomeDesktop: a headless GNOME Shell on Wayland (tools/gnome-display), with the game a native
  Wayland client: keys through Mutter's remote desktop, and the shell gives the window its
  focus by itself.
"""
import subprocess


class XDesktop:
    name = "a virtual X display"
    gives_focus = False  # nothing gives a window its focus but the check

    def __init__(self):
        from xkeys import Keyboard
        self.keyboard = Keyboard()

    def press(self, chord):
        self.keyboard.press(chord)

    @staticmethod
    def window(title):
        """The window's X id, once it is shown."""
        return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                              check=True, capture_output=True, text=True, timeout=20).stdout.split()[0]

    @staticmethod
    def focus(window):
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


class GnomeDesktop:
    name = "GNOME Shell on Wayland"
    gives_focus = True  # the shell focuses a new window, and the window of a closed message

    def __init__(self):
        from mutterinput import Input
        # Opened before the game starts, so that the game's seat has its keyboard from the start.
        self.input = Input()

    def press(self, chord):
        self.input.press(chord)

    @staticmethod
    def window(title):
        """The window's title, once the shell shows it with the focus."""
        import gnome_shell
        return gnome_shell.window(title)["title"]

    @staticmethod
    def focus(window):
        pass  # the shell's own
