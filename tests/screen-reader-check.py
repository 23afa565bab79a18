#!/usr/bin/python3
"""Plays Pirokel with the keyboard alone while Orca listens, and checks what Orca spoke.

Run it through tests/screen-reader-check, which gives it a session of its own
(tools/accessible-session): a virtual display, a private D-Bus session and AT-SPI bus, and
speech through speech-dispatcher into a null sound driver. With --gnome (after the program),
the display is a headless GNOME Shell on Wayland, with the game a native Wayland client and
the keys sent through Mutter; the shell gives the window the focus, as a player's does. Orca runs with speech on, as a
player has it, and braille on (with no display attached, Orca's debug output still shows
each line it would put on one). First the opening line and the help (F1); then three games:
the computer begins and the player wins (with the board, Ctrl+R and the help on a stick on
the way), the player begins, meets both message boxes and loses, and the player gives up.
Then Orca is started again in Danish, as a Danish player runs it, for the first two games
once more.

The player knows only what Orca said: the board is kept from the spoken computer moves, and
where the focus is from the spoken focus changes. After every key the line it must bring is
awaited; a line that never comes is a miss. Each of the game's lines must be one utterance,
the line and nothing else: no utterance may be a role word alone or begin with one. Every
line must also reach braille as a flash message, which Orca keeps in its notification
history where the line came as a notification. A message box's text must be said once, among
what Orca says of the box, and shown in braille. The radio buttons' group must be named once
where the focus enters it, at the opening and by Tab and Shift+Tab, and never more than once
after a key or in a braille line. Prints each key beside what was spoken and
brailled after it, and exits 1 on any miss, with Orca's whole log copied to orca-debug.log.

What differs between Orca's versions is taken from the Orca that runs (its version, for the
lines of its log) and from the accessibility layer (the role words, as Orca asks for them).
"""
import codecs
import json
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from atspi_tree import ATSPI_TREE, find_app

PROGRAM = sys.argv[1]
GNOME = sys.argv[2:] == ["--gnome"]
WORK = os.environ["SESSION_DIR"]
if GNOME:
    import gnome_shell
    from mutterinput import Input
    KEYBOARD = Input()  # keys through Mutter's remote desktop, on the seat before the game comes
else:
    from xkeys import Keyboard
    KEYBOARD = Keyboard()  # keys through XTest, by the display's own keymap
WAIT = 5.0  # seconds for a line to come; Orca answers within a fraction of that
# Orca's version, as "orca --version" gives it ("Orca version 48.1, ...").
_said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
_found = re.search(r"\b(\d+)\.\d+", _said)
if _found is None:
    sys.exit(f"could not read a version from orca --version: {_said!r}")
ORCA_VERSION = int(_found.group(1))
# Orca's log: the line that says it is listening, and the one that says a message was kept
# in its notification history.
if ORCA_VERSION >= 45:
    READY, SAVED = "ORCA: Starting Atspi main event loop", "NOTIFICATION PRESENTER: Adding"
else:
    READY, SAVED = "ORCA: Startup complete notification made", "saveMessage (queue length"

# A radio button's focus: Orca 43 says its name, then its state and role; later ones, all at once.
RADIO = r"^(Computer|Dig)(\.$| )"
CHOICES = ("Computer", "Dig")
# The radio buttons' group, named where the focus enters it. Moving between its buttons may
# name it once more: every Orca names a radio button's group on each button it focuses unless
# the button came from one its member-of relation names (Orca 43 speech_generator.py
# _generateNewRadioButtonGroup; Orca 48 and 51 _generate_new_radio_button_group), and Qt's
# AT-SPI bridge gives no member-of relation.
GROUP = "Vælg hvem der begynder"
MOVE = r"^Computeren tog (\d+) (tændstik|tændstikker) fra række (\d)\.$"
OPENING = [r"^Vælg spiller og tryk på start for at begynde\.$", r"^Tryk F1 for at høre reglerne og tasterne\.$"]
# F1: the four rule lines as one text, then the keys.
RULES = ("Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een af de 4 rækker, "
         "dog mindst en tændstik. Den som trækker den sidste tændstik har tabt. Du fjerner en "
         "tændstik ved at klikke på den med med musen. Afslut dit træk ved at trykke på \"Mit træk\".")
KEYS = ("Ctrl+Enter afslutter dit træk. Ctrl+B siger, hvor mange der er tilbage i hver række. "
        "Ctrl+R gentager computerens sidste træk og statuslinjen. Mellemrum eller Enter på en "
        "tændstik vælger først rækken og tager derefter tændstikker. Piletasterne flytter mellem "
        "tændstikkerne. F1 giver denne hjælp.")
HELP = [f"^{re.escape(RULES)}$", f"^{re.escape(KEYS)}$"]
# The message boxes' texts: each said once, wherever Orca puts it among what it says of the box.
TAKE_AT_LEAST_ONE = "Du skal trække mindst en tændstik!"
ONLY_ONE_ROW = "Du kan kun fjerne fra en række!"
# Every line the game says, as the one utterance it must be (speech adds a full stop to a
# line without one).
LINES = (r"Computeren tog \d+ tændstik(ker)? fra række \d|Række \d er valgt|Tilbage: .*|"
         r"Vælg spiller og tryk på start for at begynde|Tryk F1 for at høre reglerne og tasterne|"
         r"Lav dit første træk|Lav dit næste træk|Du har tabt!|OK Jeg tabte|"
         r"OK, du ville alligevel tabe!|" + re.escape(RULES) + "|" + re.escape(KEYS))
OURS = re.compile(rf"^({LINES})\.?$")
# One of those lines within an utterance, with or without more around it.
WITHIN = re.compile(LINES)


class Orca:
    """Orca's spoken lines, read from its debug output as they come.

    Orca writes its debug output through a block-buffered file, so a log on disk shows the
    last lines only once several kilobytes more have followed. Given a terminal instead,
    Python buffers by line: Orca's "debug file" is a pseudo-terminal, read here as it goes.
    """

    def __init__(self, log, environment):
        self.log = log
        settings = os.path.join(WORK, "orca-settings-" + os.path.basename(log))
        os.makedirs(settings, exist_ok=True)
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)  # no line-end translation
        self.lines = []  # every spoken line so far, filled by drain()
        self.braille = []  # every braille line so far: [text, saved in the notification history]
        self.pending = []  # spoken lines read but not yet waited through
        self.lock = threading.Lock()
        self.ready = threading.Event()
        threading.Thread(target=self.drain, daemon=True).start()
        self.process = subprocess.Popen(
            ["orca", "--enable", "speech", "--enable", "braille", "--user-prefs", settings,
             "--debug-file", os.ttyname(self.slave)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
        self.read_to = 0
        deadline = time.time() + 30
        while not self.ready.wait(0.2):
            if self.process.poll() is not None:
                sys.exit("Orca ended at start-up (is another Orca running for this user?)")
            if time.time() > deadline:
                sys.exit(f"Orca {ORCA_VERSION} did not log {READY!r} within 30 s")

    def drain(self):
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        partial = ""
        with open(self.log, "w", encoding="utf-8") as log:
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                text = partial + decoder.decode(chunk)
                *complete, partial = text.split("\n")
                log.write("".join(line + "\n" for line in complete))
                log.flush()
                for line in complete:
                    if READY in line:
                        self.ready.set()
                    found = re.search(r"SPEECH OUTPUT: '(.*)'(\s*\{.*|\s*voice=\S+)?\s*$", line)
                    if found:
                        with self.lock:
                            self.lines.append(found.group(1).strip())
                    found = re.search(r"BRAILLE LINE:  '(.*)'$", line)
                    if found:
                        with self.lock:
                            self.braille.append([found.group(1), False])
                    # A notification's flash message is saved right after it is shown.
                    if SAVED in line:
                        with self.lock:
                            if self.braille:
                                self.braille[-1][1] = True

    def read(self):
        """Moves the lines spoken since the last read to pending."""
        with self.lock:
            self.pending.extend(self.lines[self.read_to:])
            self.read_to = len(self.lines)

    def wait_for(self, pattern, heard):
        """Waits for a spoken line matching pattern; everything spoken up to it goes to heard."""
        expression = re.compile(pattern)
        deadline = time.time() + WAIT
        while True:
            self.read()
            while self.pending:
                line = self.pending.pop(0)
                heard.append(line)
                match = expression.search(line)
                if match:
                    return match
            if time.time() > deadline:
                return None
            time.sleep(0.05)

    def stop(self):
        """Ends Orca and reaps it: Orca refuses to start while it finds an Orca process of
        the user, and one killed but not reaped is still one. (Orca 48 in GNOME takes some
        40 s to end after SIGTERM.)"""
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Player:
    def __init__(self, orca, button, role_words, history):
        self.orca = orca
        self.button = button  # the push button's role word, as Orca says it
        self.role_words = role_words  # every role word of the window's objects
        self.history = history  # whether the lines come as notifications, kept in the history
        self.stick = re.compile(rf"^Tændstik (\d+), række (\d) {re.escape(button)}")
        self.misses = []
        # The group named too often or not at all: kept apart, so the games play on to the end.
        self.group_misses = []
        self.focus = None  # (stick, row) of the focused stick, or the name of a control
        self.counts = [7, 5, 3, 1]
        self.last_move = None  # the computer's last move as it was spoken
        self.brailled_to = 0  # braille lines already matched to what was spoken

    def control(self, name):
        """The pattern of a push button's focus line."""
        return rf"^{re.escape(name)} {re.escape(self.button)}"

    def key(self, keys, expect, what, moves=True, settle=0.3):
        """Presses keys; waits for each expected pattern in order, and prints what was heard.
        With moves false, a computer move heard is a repeat and leaves the board as it is.
        What was heard and brailled is kept in last_heard and last_braille."""
        KEYBOARD.press(keys)
        heard, matches = [], []
        for pattern in expect:
            match = self.orca.wait_for(pattern, heard)
            if match is None:
                self.misses.append(f"after {keys} ({what}): nothing matching {pattern!r}")
            matches.append(match)
        time.sleep(settle)  # what follows at once, a focus change after a take, belongs here too
        self.heard(keys, what, heard, moves)
        if any(m is None for m in matches):
            print(f"{'':<12}   MISSED: {[p for p, m in zip(expect, matches) if m is None]}")
        return matches

    def heard(self, keys, what, heard, moves=True):
        """Takes in what Orca said after keys, with whatever followed it at once."""
        self.orca.read()
        while self.orca.pending:
            heard.append(self.orca.pending.pop(0))
        self.check_words(heard)
        before = self.focus
        self.track(heard, moves)
        self.last_heard, self.last_braille = heard, self.check_braille(heard)
        show(keys, what, heard, self.last_braille)
        self.check_group(keys, what, heard, self.last_braille, before)

    def message(self, keys, text, what, window, focus):
        """Presses keys that open a message box: its text must be said once and shown in
        braille. Then closes it, and the focus goes back to the window, as a window manager
        gives it: the focus line must be spoken, and nothing of the opening again."""
        # A second saying of the text would come within the second after the first.
        self.key(keys, [re.escape(text)], what, settle=1.0)
        said = sum(line.count(text) for line in self.last_heard)
        if said > 1:
            self.misses.append(f"after {keys} ({what}): the message was said {said} times")
        if not any(text in line for line in self.last_braille):
            self.misses.append(f"after {keys} ({what}): the message {text!r} was not shown in braille")
        if GNOME:
            # GNOME gives the focus back to the window that the closed message belonged to; a
            # wrong opening line would come within the second after.
            self.key("Return", [focus], "closes the message; the shell gives the window the focus", settle=1.0)
            heard = self.last_heard
        else:
            # No window manager runs under Xvfb: do what one does.
            self.key("Return", [], "closes the message")
            heard = []
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
            if self.orca.wait_for(focus, heard) is None:
                self.misses.append(f"after the message closed, the focus ({focus!r}) was not spoken")
            time.sleep(1)  # room for a wrong opening line to come again
            self.orca.read()
            heard.extend(self.orca.pending)
            self.orca.pending.clear()
            self.heard("(refocus)", "the window again, as a window manager would", heard)
        if any("Tryk F1" in line for line in heard):
            self.misses.append("the opening line was spoken again when the focus came back")

    def check_words(self, heard):
        """Each of the game's lines is its own utterance: nothing of Orca's before it."""
        for line in heard:
            for word in self.role_words:
                if line.rstrip(".") == word or line.startswith(word + " "):
                    self.misses.append(f"a role word was said: {line!r}")
            if "påmindelse" in line:
                self.misses.append(f"the Danish role word was said: {line!r}")
            if WITHIN.search(line) and not OURS.match(line):
                self.misses.append(f"a line of the game's was not said alone: {line!r}")

    def check_group(self, keys, what, heard, brailled, before):
        """The radio buttons' group is named once where the focus enters it, at the opening
        too, and never more than once after any key, nor in any one braille line."""
        said = sum(line.count(GROUP) for line in heard)
        where = "after it"
        if self.focus in CHOICES and any(re.match(RADIO, line) for line in heard):
            where = "on moving in the group" if before in CHOICES else "on entering the group"
            print(f"{'':<12}   the group's name, {where}: said {said} time{'s' if said != 1 else ''}")
            if before not in CHOICES and said == 0:
                self.group_misses.append(f"after {keys} ({what}): the group's name {GROUP!r} was not said {where}")
        if said > 1:
            self.group_misses.append(f"after {keys} ({what}): the group's name {GROUP!r} was said {said} times "
                                     f"{where}")
        for line in brailled:
            if line.count(GROUP) > 1:
                self.group_misses.append(f"after {keys} ({what}): the group's name shown {line.count(GROUP)} times "
                                         f"in braille: {line!r}")

    def check_braille(self, heard):
        """Each of the game's lines spoken must have been flashed in braille, whole, and, where
        it came as a notification, saved in Orca's notification history. Returns the braille
        lines shown since the last check."""
        time.sleep(0.1)  # the braille line follows its speech within the same event
        with self.orca.lock:
            shown = [line[:] for line in self.orca.braille[self.brailled_to:]]
            self.brailled_to = len(self.orca.braille)
        flashes = [text for text, saved in shown if saved or not self.history]
        for line in heard:
            if OURS.match(line):
                # Speech adds a full stop where the line has none.
                if line not in flashes and line.rstrip(".") not in flashes:
                    kept = " and kept in the history" if self.history else ""
                    self.misses.append(f"not shown in braille{kept}: {line!r}")
                else:
                    flashes.remove(line if line in flashes else line.rstrip("."))
        return [text for text, _ in shown]

    def track(self, heard, moves=True):
        for i, line in enumerate(heard):
            stick = self.stick.match(line)
            if stick:
                self.focus = (int(stick.group(1)), int(stick.group(2)))
                # A stick is said by its name and role alone: the keys are F1's to tell.
                if not re.fullmatch(rf"Tændstik \d+, række \d {re.escape(self.button)}\.?", line) or (
                        i + 1 < len(heard) and heard[i + 1].startswith("Ctrl+")):
                    self.misses.append(f"the stick was said with more than its name: {heard[i:i + 2]}")
            elif re.match(RADIO, line):
                self.focus = re.match(RADIO, line).group(1)
            elif line.rstrip(".").endswith(" " + self.button):
                self.focus = line.rstrip(".").removesuffix(" " + self.button)
            move = re.match(MOVE, line)
            if move and moves:
                taken, row = int(move.group(1)), int(move.group(3))
                self.counts[row - 1] -= taken
                self.last_move = line

    def any_focus(self):
        return rf" {re.escape(self.button)}\.?$|{RADIO}"

    def back_to(self, focus):
        """Shift+Tab until the given control has the focus."""
        for _ in range(8):
            if self.focus == focus:
                return
            self.key("shift+Tab", [self.any_focus()], f"back to {focus}")
        self.misses.append(f"Shift+Tab never reached {focus}")

    def play_out(self, choose, ending):
        """Plays turns chosen from the board as heard until the game ends as expected."""
        result = "next"
        while result == "next" and not self.misses:
            result = self.take(*choose(self.counts))
        if result != ending:
            self.misses.append(f"the game should have ended {ending}, but ended: {result}")

    def focus_row(self, row):
        """Moves the focus onto a standing stick of the row, by Tab and the arrow keys."""
        for _ in range(8):
            if isinstance(self.focus, tuple):
                break
            self.key("Tab", [self.any_focus()], "on to the sticks")
        for _ in range(4):
            if not isinstance(self.focus, tuple) or self.focus[1] == row:
                break
            self.key("Down" if row > self.focus[1] else "Up", [self.stick.pattern], f"towards row {row}")
        if not (isinstance(self.focus, tuple) and self.focus[1] == row):
            self.misses.append(f"could not bring the focus to row {row}, where {self.counts[row - 1]} stand")
            return False
        return True

    def take(self, row, count):
        """One turn: bind the row, take count sticks, end the turn with Ctrl+Enter.
        Returns the status that ended the turn."""
        if not self.focus_row(row):
            return None
        self.key("space", [rf"^Række {row} er valgt\.$"], f"first press in row {row}")
        left = sum(self.counts) - count
        for i in range(count):
            last = i == count - 1
            if last and left == 0:
                self.counts[row - 1] -= 1
                self.key("space", [r"^Du har tabt!$"], "takes the last stick")
                return "lost"
            self.key("space", [self.stick.pattern], f"takes a stick of row {row}")
            self.counts[row - 1] -= 1
        return self.end_turn()

    def end_turn(self):
        """Ctrl+Enter after a take: the computer's move and the status. Returns how the turn
        ended: "won", or "next"."""
        before = sum(self.counts)
        matches = self.key("ctrl+Return", [MOVE, r"^(Lav dit næste træk|OK Jeg tabte)\.?$"], "ends the turn")
        if matches[0]:
            taken = int(matches[0].group(1))
            word = matches[0].group(2)
            if (taken == 1) != (word == "tændstik"):
                self.misses.append(f"'{word}' said for {taken}")
        if sum(self.counts) == 0:
            if matches[1] and matches[1].group(1) != "OK Jeg tabte":
                self.misses.append("the computer took the last stick but the status was not 'OK Jeg tabte '")
            return "won"
        if matches[1] and before == sum(self.counts):
            self.misses.append("the status came but no move was heard")
        return "next"

    def standing_row(self):
        """A row with sticks left, as heard: the first."""
        return next(r for r, c in enumerate(self.counts, 1) if c)


def show(keys, what, heard, brailled=()):
    print(f"{keys:<12} {what}")
    for line in heard:
        print(f"{'':<12}   said: {line}")
    for line in brailled:
        print(f"{'':<12}   braille: {line}")


def winning_move(counts):
    """The move that leaves a lost position for the mover in last-stick-loses Nim."""
    for row, count in enumerate(counts, 1):
        for take in range(count, 0, -1):
            after = counts[:]
            after[row - 1] -= take
            if lost_for_mover(after):
                return row, take
    row = next(r for r, c in enumerate(counts, 1) if c)
    return row, 1


def lost_for_mover(counts):
    if max(counts) <= 1:
        return sum(counts) % 2 == 1
    x = 0
    for c in counts:
        x ^= c
    return x == 0


def opening(player, orca, window):
    """The window's first focus, then, unasked, the status line and how to hear the rules."""
    if not GNOME:  # GNOME gives a new window the focus
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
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


def role_words(environment):
    """The role word of a push button, and the role words of the objects the game shows, as
    the running Orca names them in its language (tools/atspi_tree.py roles)."""
    said = subprocess.run(["/usr/bin/python3", ATSPI_TREE, "roles", str(ORCA_VERSION)], env=environment, capture_output=True, text=True, check=True).stdout
    roles = json.loads(said)
    return roles["push button"], set(roles["all"])


def session(language, environment, games):
    """Starts Orca in the language, then the game, plays the games; returns the misses."""
    print(f"\n==== Orca {ORCA_VERSION}, {language}{', GNOME Shell on Wayland' if GNOME else ''}")
    orca = Orca(os.path.join(WORK, f"orca-{language}.log"), environment)
    game = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = find_app("pirokel")
        if GNOME:
            window = gnome_shell.window("Pirokel")["title"]
        else:
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pirokel$"],
                                    check=True, capture_output=True, text=True, timeout=20).stdout.split()[0]
        button, words = role_words(environment)
        # Qt 6.8 announces its lines, which Orca keeps out of its notification history.
        history = tuple(int(n) for n in app.get_toolkit_version().split(".")[:2]) < (6, 8)
        player = Player(orca, button, words, history)
        opening(player, orca, window)
        player.key("F1", HELP, "the help, on the radio group")
        for play in games:
            print(f"\n== {play.__doc__}")
            play(player, window, orca)
    finally:
        game.terminate()
        game.wait()
        orca.stop()
    misses = player.misses + player.group_misses
    if misses:
        shutil.copy(orca.log, "orca-debug.log")
    return misses


def main():
    english = dict(os.environ, LANG="C.UTF-8", LANGUAGE="")
    danish = dict(os.environ, LANG="da_DK.UTF-8", LANGUAGE="", LOCPATH=os.path.join(WORK, "locale"))
    misses = session("English", english, [player_wins, player_loses, player_gives_up])
    if not misses:
        misses = session("Danish", danish, [player_wins, player_loses])
    if misses:
        print("\nMISSED:")
        for miss in misses:
            print(f"  {miss}")
        print(f"Orca's whole debug log: {os.path.abspath('orca-debug.log')}")
        sys.exit(1)
    print("\nEvery line was spoken at its moment, once, and alone.")


if __name__ == "__main__":
    main()
