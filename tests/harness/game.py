# SPDX-License-Identifier: MIT
"""The game as a check starts it: in one place, with its standard output and error kept in a log
of the check's, and its end read. A check fails where the game crashed, ended otherwise than it
should, or where a sanitizer reported, even where everything the check looked at was right.
"""
import os
import re
import signal
import subprocess

from harness import processes

# What the sanitizers of the sanitizer build write where they find a fault.
SANITIZER = re.compile(r"(ERROR|WARNING): \w+Sanitizer|runtime error:")


class GameFailed(Exception):
    """The game crashed, ended with another status than it should, or a sanitizer reported."""


class Game:
    """One run of the game, from entering to leaving. Left while it runs, it is asked to end
    (SIGTERM, which ends it at once); ended by itself, as a closed window ends it, its status must
    be expected (0 unless said). Its output is then printed into the check's log, where it is
    kept, and GameFailed is raised on any fault, unless the check is failing already."""

    count = 0

    def __init__(self, program, arguments=(), folder=None, environment=None, expected=0, name="game"):
        Game.count += 1
        self.command = [program, *arguments]
        self.environment = environment
        self.expected = expected
        self.log = os.path.join(folder or os.environ.get("SESSION_DIR", "/tmp"), f"{name}-{Game.count}.log")
        self.process = None
        self.status = None

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def __enter__(self):
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(self.command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                            env=self.environment)
        return self

    def __exit__(self, kind, error, trace):
        asked = self.running()
        self.status = processes.stop(self.process)
        with open(self.log, errors="replace") as log:
            output = log.read()
        if output:
            print(f"the game's output ({' '.join(self.command)}):")
            print("".join(f"  | {line}\n" for line in output.splitlines()), end="")
        faults = []
        if asked and self.status not in (-signal.SIGTERM, self.expected):
            faults.append(f"it ended with status {self.status} when asked to end")
        elif not asked and self.status != self.expected:
            how = (f"by signal {signal.Signals(-self.status).name}" if self.status < 0 else
                   f"with status {self.status}")
            faults.append(f"it ended {how}, not with status {self.expected}")
        if SANITIZER.search(output):
            faults.append("a sanitizer reported (its output is above)")
        if faults and kind is None:
            raise GameFailed(f"the game ({' '.join(self.command)}): " + "; ".join(faults))
        return False
