# SPDX-License-Identifier: MIT
"""How long a check waits for what it expects to come (a window to show, the focus to land, the
zoom to follow, a line to be said), and the one way it waits. Every wait ends as soon as the
thing comes, so a passing check never waits this out; it is long because a loaded machine (CI's
releases side by side, a sanitizer build) answers many times slower than an idle one, and a
check must fail for what the program does, never for the machine's load. The checks' time-outs
in CTest, which catch a hang, are longer still."""
import time

PATIENCE = 60.0  # seconds


def wait(probe, seconds=PATIENCE, interval=0.1):
    """probe()'s value once it is true, looked at every interval seconds; its last value where
    it is still false after seconds (at least one look, however short the time)."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def steady(look, accept=lambda value: True, seconds=PATIENCE, interval=0.3):
    """(value, steadied): look()'s value once two looks in a row, interval seconds apart, give the
    same value and accept takes it, what a busy machine draws or lays out in steps being whole
    then; or its last value, and False, where that does not come within seconds."""
    last = None

    def alike():
        nonlocal last
        value = look()
        same = value == last and accept(value)
        last = value
        return same
    steadied = wait(alike, seconds, interval)
    return last, steadied
