#!/usr/bin/python3
"""Click-to-screen time of "Mit træk": from the release of the mouse button on it until the
computer's whole move is on screen.

Runs under an X server of its own (bench/measure-move starts Xvfb). It starts Pirokel and
plays rounds with the XTEST extension's mouse: "Dig", "Start", the one stick of row 4 twice
(the first click picks the row, the second takes it), then "Mit træk", and "Nyt Spil" for
the next round. The button of "Mit træk" is pressed first and its pressed look allowed to
reach the screen; then the clock starts and the button is released. The Damage extension
reports each drawing into the window: the move is on screen with the last drawing before
the window stays still for QUIET_SECONDS, which must have touched the rows of sticks. Beside
that wall time, which a busy machine stretches, it reports the CPU time the program used
from the release until then (all its threads, from /proc/PID/task/*/schedstat).

Usage: movetime.py FOLDER PROGRAM ROUNDS
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

from startenv import cpu_seconds, environment, overlaps

QUIET_SECONDS = 0.2
TIMEOUT_SECONDS = 20
FRAME_SECONDS = 1 / 60
# Window coordinates: the centres of the controls as designed, and the rows of sticks.
DESIGNED_SIZE = (335, 532)
# The designed face, as ui/DesignFont.h names it; the designed size is the size it gives.
DESIGN_FONT_FILE = "/usr/share/wine/fonts/ms_sans_serif.ttf"
SKIPPED = 77
DIG = (103, 137)
START = (175, 136)
STICK_16 = (161, 490)
MIT_TRAEK = (231, 135)
NYT_SPIL = (292, 515)
STICK_ROWS = (0, 167, 335, 433 - 167)  # x, y, width, height: rows 1 to 3


class TWindowWatch:
    def __init__(self, d):
        self.Display = d
        self.Geometry = None

    def Next(self, timeout):
        d = self.Display
        deadline = time.perf_counter() + timeout
        while not d.pending_events():
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([d.fileno()], [], [], left)
        return d.next_event()

    def Drawings(self, timeout, quiet):
        """The times and areas (window coordinates) of the drawings into the window, from
        now until the window has stayed still for `quiet` seconds; at most `timeout`."""
        drawings = []
        end = time.perf_counter() + timeout
        while time.perf_counter() < end:
            event = self.Next(quiet if drawings else end - time.perf_counter())
            if event is None:
                break
            if event.type == self.Display.extension_event.DamageNotify:
                g = self.Geometry
                area = (event.area.x - g.x, event.area.y - g.y, event.area.width, event.area.height)
                if overlaps(area, (0, 0, g.width, g.height)):
                    drawings.append((time.perf_counter(), area))
        return drawings


def main():
    folder, program, rounds = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    d = display.Display()
    for extension in ("DAMAGE", "XTEST"):
        if not d.has_extension(extension):
            raise RuntimeError(f"the X server has no {extension} extension")
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    root.damage_create(damage.DamageReportRawRectangles)
    watch = TWindowWatch(d)

    process = subprocess.Popen([program], env=environment(folder), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            event = watch.Next(TIMEOUT_SECONDS)
            if event is None:
                raise RuntimeError("no window was shown")
            if event.type == X.MapNotify and not event.override:
                watch.Geometry = event.window.get_geometry()
                break
        if watch.Drawings(TIMEOUT_SECONDS, QUIET_SECONDS) == []:
            raise RuntimeError("the window was never painted")
        size = (watch.Geometry.width, watch.Geometry.height)
        if size != DESIGNED_SIZE and not os.path.exists(DESIGN_FONT_FILE):
            # Where the archive has no fonts-wine (Debian testing at times), there is nothing
            # to measure as designed: skipped, with the reason, as CTest's skip status.
            print(f"skipped: the designed face ({DESIGN_FONT_FILE}, from fonts-wine) is not installed, "
                  f"and with the stand-in the window is {size[0]} x {size[1]}, its controls not where this "
                  "script clicks")
            sys.exit(SKIPPED)
        if size != DESIGNED_SIZE:
            raise RuntimeError(f"the window is {size[0]} x {size[1]}, not as designed: the designed face is "
                               "missing and the controls are not where this script clicks")

        def move_to(place):
            xtest.fake_input(d, X.MotionNotify, x=watch.Geometry.x + place[0], y=watch.Geometry.y + place[1])

        def click(place, what):
            move_to(place)
            xtest.fake_input(d, X.ButtonPress, 1)
            xtest.fake_input(d, X.ButtonRelease, 1)
            d.sync()
            if what and not watch.Drawings(TIMEOUT_SECONDS, QUIET_SECONDS):
                raise RuntimeError(f"nothing was drawn after clicking {what}")

        times = []
        cpu = []
        for _ in range(rounds):
            click(DIG, "")
            click(START, "Start")
            click(STICK_16, "")
            click(STICK_16, "the stick of row 4")
            move_to(MIT_TRAEK)
            xtest.fake_input(d, X.ButtonPress, 1)
            d.sync()
            watch.Drawings(TIMEOUT_SECONDS, QUIET_SECONDS)  # the pressed button
            before = cpu_seconds(process.pid)
            start = time.perf_counter()
            xtest.fake_input(d, X.ButtonRelease, 1)
            d.flush()
            drawings = watch.Drawings(TIMEOUT_SECONDS, QUIET_SECONDS)
            if not any(overlaps(area, STICK_ROWS) for _, area in drawings):
                raise RuntimeError("the computer's move was not drawn: no stick of rows 1 to 3 changed")
            times.append(drawings[-1][0] - start)
            cpu.append(cpu_seconds(process.pid) - before)
            click(NYT_SPIL, "Nyt Spil")
    finally:
        process.terminate()
        process.wait()

    times.sort()
    late = sum(t > FRAME_SECONDS for t in times)
    print(f'"Mit træk", click to the computer\'s whole move on screen, {rounds} rounds:')
    print(f"  median {statistics.median(times) * 1000:.2f} ms, slowest {times[-1] * 1000:.2f} ms, "
          f"fastest {times[0] * 1000:.2f} ms; {late} of {rounds} over one frame at 60 Hz "
          f"({FRAME_SECONDS * 1000:.1f} ms)")
    print(f"  CPU time of the program for it: median {statistics.median(cpu) * 1000:.2f} ms, "
          f"most {max(cpu) * 1000:.2f} ms")


if __name__ == "__main__":
    main()
