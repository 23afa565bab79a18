# SPDX-License-Identifier: MIT
"""Plays Pirokel with the keyboard alone while Orca listens, and checks what Orca spoke.

Run by tests/run-check in the session of a desktop's runner (harness/runners.py): a virtual
display, or a headless GNOME Shell on Wayland with the game a native Wayland client and the keys
sent through Mutter, where the shell gives the window the focus, as a player's does; a private
D-Bus session and AT-SPI bus, and speech through speech-dispatcher into a null sound driver. The
session has process ids of its own, and another Orca of the same user runs beside it, as a blind
developer's own does: Orca must start all the same. Orca runs with speech on, as a player has
it, and braille on (with no display attached, Orca's debug output still shows each line it would
put on one; harness/orca_log.py). First the opening line and the help (F1); then three games: the computer
begins and the player wins (with the board, Ctrl+R and the help on a stick on the way), the
player begins, meets both message boxes and loses, and the player gives up. Then Orca is
started again in Danish, as a Danish player runs it, for the first two games once more.

The player (tests/screen_reader_player.py) knows only what Orca said, and judges every line:
said at its moment, once, alone, and shown in braille; and the radio buttons' group named once
where the focus enters it, the window's name once at the opening. Prints each key beside what was spoken
and brailled after it, and exits 1 on any miss, with Orca's whole log copied to orca-debug.log.

What differs between Orca's versions is taken from the Orca that runs (its version, for the
lines of its log) and from the accessibility layer (the role words, as Orca asks for them).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

from checks.screen_reader_player import HELP, MOVE, ONLY_ONE_ROW, OPENING, TAKE_AT_LEAST_ONE, Player, winning_move
from harness import orca_log
from harness.atspi_tree import find_app

OWN_PROCESSES = True
BESIDE_ANOTHER_ORCA = True


def opening(player, orca, window):
    """The window's first focus, then, unasked, the status line and how to hear the rules."""
    player.desktop.focus(window)  # what a window manager does; in GNOME the shell's own
    heard = []
    if orca.wait_for(r"^Computer(\.$| )", heard) is None:
        player.misses.append("the window's first focus, 'Computer', was not spoken")
    for pattern in OPENING:
        if orca.wait_for(pattern, heard) is None:
            player.misses.append(f"the opening line {pattern!r} was not spoken")
    time.sleep(0.3)
    player.heard("(focus)", "the window", heard)
    # The window's name, once, whatever its role word after it.
    named = sum(len(re.findall(r"\bPirokel\b", line)) for line in heard)
    if named != 1:
        player.misses.append(f"the window's name 'Pirokel' was said {named} times at the opening")


def player_wins(player, window, orca):
    """Game 1: the computer begins, the player wins; the board, Ctrl+R and the help on the way."""
    player.key("Tab", [player.control("Mit træk")], "to Mit træk")
    player.key("Tab", [player.control("Start")], "to Start")
    player.key("space", [MOVE, r"^Lav dit næste træk\.?$"], "Start")
    board = ", ".join(f"{c} i række {r}" for r, c in enumerate(player.counts, 1))
    player.key("ctrl+b", [rf"^Tilbage: {board}\.$"], "asks for the board")
    if player.last_move:
        player.key("ctrl+r", [f"^{re.escape(player.last_move)}$", r"^Lav dit næste træk\.?$"],
                   "the computer's last move again", moves=False)
    # Any opening of the computer's leaves some row standing.
    if player.focus_row(player.standing_row()):
        player.key("F1", HELP, "the help, on a stick")
    player.play_out(winning_move, "won")


def player_loses(player, window, orca):
    """Game 2: the player begins, meets both message boxes, and loses."""
    player.counts = [7, 5, 3, 1]
    player.key("alt+n", [], "Nyt Spil")
    player.back_to("Computer")
    player.key("Right", [r"^Dig(\.$| )"], "choose Dig")
    # Out of the group and into it again by Tab, at the checked button.
    player.key("shift+Tab", [player.any_focus()], "out of the group")
    player.key("Tab", [r"^Dig(\.$| )"], "into the group again, by Tab")
    player.key("Tab", [player.control("Mit træk")], "to Mit træk")
    player.key("Tab", [player.control("Start")], "to Start")
    player.key("space", [r"^Lav dit første træk\.?$"], "Start")
    player.message("ctrl+Return", TAKE_AT_LEAST_ONE, "ends the turn without a take", window,
                   player.control("Start"))
    # Row 1 chosen, then a stick of row 2 pressed.
    if player.focus_row(1):
        player.key("space", [r"^Række 1 er valgt\.$"], "first press in row 1")
        player.key("Down", [player.stick.pattern], "to row 2")
        player.message("space", ONLY_ONE_ROW, "a stick of row 2, with row 1 chosen", window, player.stick.pattern)
    # The turn goes on in row 1.
    if player.focus_row(1):
        player.key("space", [player.stick.pattern], "takes a stick of row 1")
        player.counts[0] -= 1
        if player.end_turn() == "next":
            player.play_out(lambda counts: (next(r for r, c in enumerate(counts, 1) if c), 1), "lost")
        else:
            player.misses.append("the game ended after the player's first take")


def player_gives_up(player, window, orca):
    """Game 3: the player gives up."""
    player.counts = [7, 5, 3, 1]
    player.key("alt+n", [], "Nyt Spil")
    player.back_to("Giver op")
    player.key("space", [r"^OK, du ville alligevel tabe!$"], "Giver op")


def role_words(environment, orca_version):
    """The role word of a push button, and the role words of the objects the game shows, as
    the running Orca names them in its language (harness/atspi_tree.py roles)."""
    tests = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    said = subprocess.run([sys.executable, "-m", "harness.atspi_tree", "roles", str(orca_version)],
                          env=dict(environment, PYTHONPATH=tests), capture_output=True, text=True, check=True).stdout
    roles = json.loads(said)
    return roles["push button"], set(roles["all"])


def session(program, desktop, work, orca_version, language, environment, games):
    """Starts Orca in the language, then the game, plays the games; returns the misses."""
    print(f"\n==== Orca {orca_version}, {language}, {desktop.name}")
    log = os.path.join(work, f"orca-{language}.log")
    settings = os.path.join(work, "orca-settings-" + os.path.basename(log))
    with orca_log.Orca(log, settings, environment, orca_version) as orca, desktop.start(program):
        player = play(desktop, orca, orca_version, environment, games)
    misses = player.misses + player.group_misses
    if misses:
        shutil.copy(orca.log, "orca-debug.log")
    return misses


def play(desktop, orca, orca_version, environment, games):
    """The opening and the games, with the game running; returns the player."""
    app = find_app("pirokel")
    window = desktop.window("Pirokel")
    button, words = role_words(environment, orca_version)
    # Qt 6.8 announces its lines, which Orca keeps out of its notification history.
    history = tuple(int(n) for n in app.get_toolkit_version().split(".")[:2]) < (6, 8)
    player = Player(orca, desktop, button, words, history)
    opening(player, orca, window)
    player.key("F1", HELP, "the help, on the radio group")
    for game in games:
        print(f"\n== {game.__doc__}")
        game(player, window, orca)
    return player


def run(runner, arguments):
    program, = arguments
    with runner.session():
        return played(os.path.abspath(program), runner)


def played(program, desktop):
    # The Danish locale, made in the session's own folder: the machine's locales stay as they are.
    work = desktop.folder
    locale = os.path.join(work, "locale", "da_DK.UTF-8")
    os.makedirs(os.path.dirname(locale), exist_ok=True)
    made = subprocess.run(["localedef", "-i", "da_DK", "-c", "-f", "UTF-8", locale], capture_output=True, text=True)
    if not os.path.exists(os.path.join(locale, "LC_CTYPE")):
        sys.exit(f"localedef made no Danish locale: {made.stderr.strip()}")
    try:
        orca_version = orca_log.version()
        english = dict(os.environ, LANG="C.UTF-8", LANGUAGE="")
        danish = dict(os.environ, LANG="da_DK.UTF-8", LANGUAGE="", LOCPATH=os.path.join(work, "locale"))
        misses = session(program, desktop, work, orca_version, "English", english,
                         [player_wins, player_loses, player_gives_up])
        if not misses:
            misses = session(program, desktop, work, orca_version, "Danish", danish, [player_wins, player_loses])
    except RuntimeError as error:
        sys.exit(str(error))
    if misses:
        print("\nMISSED:")
        for miss in misses:
            print(f"  {miss}")
        print(f"Orca's whole debug log: {os.path.abspath('orca-debug.log')}")
        return 1
    print("\nEvery line was spoken at its moment, once, and alone.")
    return 0
