# SPDX-License-Identifier: MIT
"""Orca, the screen reader, started for a check with speech and braille on, and what it says
and shows read from its debug output as it comes.

Orca writes its debug output through a block-buffered file, so a log on disk shows the last
lines only once several kilobytes more have followed. Given a terminal instead, Python buffers
by line: Orca's "debug file" is a pseudo-terminal, read here as it goes, and copied to a log.
What differs between Orca's versions (the lines of its log) is taken from the Orca that runs.
"""
import codecs
import os
import pty
import re
import subprocess
import threading
import time
import tty

from harness.patience import PATIENCE, wait


def version():
    """Orca's major version, as "orca --version" gives it ("Orca version 48.1, ...")."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
    found = re.search(r"\b(\d+)\.\d+", said)
    if found is None:
        raise RuntimeError(f"could not read a version from orca --version: {said!r}")
    return int(found.group(1))


class Orca:
    """One Orca with its own settings folder, until stop(): the session's last stage, a context
    manager too, which stops it on leaving."""

    def __init__(self, log, settings, environment, orca_version, wait=PATIENCE):
        self.log = log
        self.version = orca_version
        self.wait = wait  # seconds for a line to come; Orca answers within a fraction of a second
        # Orca's log: the line that says it is listening, and the one that says a message was
        # kept in its notification history.
        if orca_version >= 45:
            self.ready_line, self.saved_line = "ORCA: Starting Atspi main event loop", "NOTIFICATION PRESENTER: Adding"
        else:
            self.ready_line, self.saved_line = "ORCA: Startup complete notification made", "saveMessage (queue length"
        os.makedirs(settings, exist_ok=True)
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)  # no line-end translation
        self.lines = []  # every spoken line so far, filled by drain()
        self.braille = []  # every braille line so far: [text, saved in the notification history]
        self.pending = []  # spoken lines read but not yet waited through
        self.lock = threading.Lock()
        self.ready = threading.Event()
        threading.Thread(target=self.drain, daemon=True).start()
        self.read_to = 0
        # Orca refuses to start where pgrep finds another process named orca of the user. On
        # a busy machine it can meet its own child, forked and not yet turned into the program
        # it runs; where no other Orca is there, it is started once more.
        for attempt in (1, 2):
            said = self.start(settings, environment, orca_version)
            if said is None:
                return
            others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                                    text=True).stdout.split()
            if others or attempt == 2:
                raise RuntimeError(f"Orca ended at start-up (other Orcas of this user: {others or 'none'});"
                                   f" it said: {said.strip()!r}")
            print(f"Orca ended at start-up with no other Orca of this user running; it said {said.strip()!r}."
                  " Started again.")

    def start(self, settings, environment, orca_version):
        """Starts Orca and waits until it is listening; returns None then, or what it printed
        where it ended before."""
        with open(self.log + ".out", "w+", encoding="utf-8") as printed:
            self.process = subprocess.Popen(
                ["orca", "--enable", "speech", "--enable", "braille", "--user-prefs", settings,
                 "--debug-file", os.ttyname(self.slave)],
                stdout=printed, stderr=subprocess.STDOUT, env=environment)
            if not wait(lambda: self.ready.is_set() or self.process.poll() is not None, PATIENCE, 0.2):
                self.stop()
                raise RuntimeError(f"Orca {orca_version} did not log {self.ready_line!r} within {PATIENCE:g} s")
            if not self.ready.is_set():
                printed.seek(0)
                return printed.read()
        return None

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
                    if self.ready_line in line:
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
                    if self.saved_line in line:
                        with self.lock:
                            if self.braille:
                                self.braille[-1][1] = True

    def read(self):
        """Moves the lines spoken since the last read to pending."""
        with self.lock:
            self.pending.extend(self.lines[self.read_to:])
            self.read_to = len(self.lines)

    def quiet(self, seconds):
        """Waits until Orca has said nothing new for the seconds, within its patience: a loaded
        machine's Orca says the lines of one event with pauses between them."""
        heard, since = len(self.lines), time.monotonic()

        def silent():
            nonlocal heard, since
            with self.lock:
                now = len(self.lines)
            if now != heard:
                heard, since = now, time.monotonic()
            return time.monotonic() - since >= seconds
        wait(silent, self.wait, 0.05)

    def take_pending(self):
        """The lines spoken and not yet waited through, now read."""
        self.read()
        taken, self.pending = self.pending, []
        return taken

    def wait_for(self, pattern, heard):
        """Waits for a spoken line matching pattern; everything spoken up to it goes to heard."""
        expression = re.compile(pattern)

        def matched():
            self.read()
            while self.pending:
                line = self.pending.pop(0)
                heard.append(line)
                match = expression.search(line)
                if match:
                    return match
            return None
        match = wait(matched, self.wait, 0.05)
        if match is None:
            self.failing()
        return match

    def failing(self):
        """Once something awaited has not come, the check fails already: what it awaits after
        that is waited for briefly, so that it reports every miss within its time-out."""
        self.wait = min(self.wait, 5.0)

    def braille_since(self, start):
        """A copy of the braille lines from index start on, and the index after them."""
        with self.lock:
            return [line[:] for line in self.braille[start:]], len(self.braille)

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.stop()
        return False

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
