# SPDX-License-Identifier: MIT
"""The player of the screen-reader check (tests/checks/screen_reader.py): the game's lines as
Orca must say them, and a player who presses keys on the desktop it is handed and knows only
what Orca said.

The board is kept from the spoken computer moves, and where the focus is from the spoken
focus changes. After every key the line it must bring is awaited; a line that never comes is
a miss. Each of the game's lines must be one utterance, the line and nothing else: no
utterance may be a role word alone or begin with one. Every line must also reach braille as a
flash message, which Orca keeps in its notification history where the line came as a
notification. A message box's text must be said once, among what Orca says of the box, and
shown in braille. The radio buttons' group must be named once where the focus enters it, at
the opening and by Tab and Shift+Tab, and never more than once after a key or in a braille
line.
"""
import re

from harness.patience import wait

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
        "tændstikkerne. Ctrl+Q afslutter spillet. F1 giver denne hjælp.")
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


class Player:
    """Plays by the keys of the desktop it is handed, and checks what Orca says after each."""

    def __init__(self, orca, desktop, button, role_words, history):
        self.orca = orca
        self.desktop = desktop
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
        """Presses keys; waits for each expected pattern in order, then for settle seconds in
        which Orca says nothing new, and prints what was heard. With moves false, a computer
        move heard is a repeat and leaves the board as it is. What was heard and brailled is
        kept in last_heard and last_braille."""
        self.desktop.press(keys)
        heard, matches = [], []
        for pattern in expect:
            match = self.orca.wait_for(pattern, heard)
            if match is None:
                self.misses.append(f"after {keys} ({what}): nothing matching {pattern!r}")
            matches.append(match)
        self.orca.quiet(settle)  # what follows at once, a focus change after a take, belongs here too
        self.heard(keys, what, heard, moves)
        if any(m is None for m in matches):
            print(f"{'':<12}   MISSED: {[p for p, m in zip(expect, matches) if m is None]}")
        return matches

    def heard(self, keys, what, heard, moves=True):
        """Takes in what Orca said after keys, with whatever followed it at once."""
        heard.extend(self.orca.take_pending())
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
        if said == 2 and self.heard_key_late(text):
            # Orca took the key from the desktop only after the window had answered it with the
            # message, and says a message again where the focus moves into it after a key of the
            # player's: a race of Orca's own, between the key it hears and the window's events,
            # which a loaded machine's Orca loses (seen on i386 in GNOME, in one game of five).
            print(f"{'':<12}   Orca echoed the key after the message had come, and said it again: Orca's race")
        elif said > 1:
            self.misses.append(f"after {keys} ({what}): the message was said {said} times")
        if not any(text in line for line in self.last_braille):
            self.misses.append(f"after {keys} ({what}): the message {text!r} was not shown in braille")
        if self.desktop.gives_focus:
            # The desktop gives the focus back to the window that the closed message belonged
            # to; a wrong opening line would come within the second after.
            self.key("Return", [focus], "closes the message; the shell gives the window the focus", settle=1.0)
            heard = self.last_heard
        else:
            # Nothing gives the window its focus back: do what a window manager does.
            self.key("Return", [], "closes the message")
            heard = []
            self.desktop.focus(window)
            if self.orca.wait_for(focus, heard) is None:
                self.misses.append(f"after the message closed, the focus ({focus!r}) was not spoken")
            self.orca.quiet(1)  # room for a wrong opening line to come again
            heard.extend(self.orca.take_pending())
            self.heard("(refocus)", "the window again, as a window manager would", heard)
        if any("Tryk F1" in line for line in heard):
            self.misses.append("the opening line was spoken again when the focus came back")

    def heard_key_late(self, text):
        """Whether the message was said, then only Orca's echo of a key (a word alone, none of
        the game's), then the message again: Orca heard the key after the message came."""
        sayings = [i for i, line in enumerate(self.last_heard) if text in line]
        between = self.last_heard[sayings[0] + 1:sayings[1]]
        return bool(between) and all(len(line.split()) == 1 and not WITHIN.search(line) for line in between)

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
        lines shown since the last check. The braille line follows its speech within the same
        event, and the history's record of it follows that, a loaded machine's Orca may log them
        late: each is awaited, as long as Orca's lines are (harness/orca_log.py)."""
        ours = [line for line in heard if OURS.match(line)]
        shown, upto, missing = [], self.brailled_to, []

        def all_shown():
            nonlocal shown, upto, missing
            shown, upto = self.orca.braille_since(self.brailled_to)
            flashes = [text for text, saved in shown if saved or not self.history]
            missing = []
            for line in ours:
                # Speech adds a full stop where the line has none.
                if line not in flashes and line.rstrip(".") not in flashes:
                    missing.append(line)
                else:
                    flashes.remove(line if line in flashes else line.rstrip("."))
            return not missing
        wait(all_shown, self.orca.wait, 0.05)
        self.brailled_to = upto
        kept = " and kept in the history" if self.history else ""
        self.misses += [f"not shown in braille{kept}: {line!r}" for line in missing]
        if missing:
            self.orca.failing()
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
