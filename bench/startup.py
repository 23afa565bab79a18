#!/usr/bin/python3
"""First paint, CPU, memory and idle CPU of Pirokel beside bare Qt windows.

Runs under an X server of its own (bench/measure-startup starts Xvfb). For each start it
times the span from spawning the program to the X server's MapNotify for its window and to
the first drawing into that window the server reports (the Damage extension, watching the
root window and all below it): the first paint on screen. At that moment it reads the CPU
time the program has used (all its threads, from /proc/PID/task/*/schedstat); once the
window has settled, its resident memory (VmRSS, and RssAnon: its heap and other private
memory); and on the first start of each, the CPU time it uses while it sits idle for five
seconds. The starts take turns between the programs, so whatever drifts on the machine
hits all alike, and each ratio is taken within a round; each program runs once first,
unmeasured, so caches are warm for all.

Usage: startup.py FOLDER RUNS NAME=PROGRAM...  (the first program is Pirokel, compared
with each of the others)
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

from startenv import cpu_seconds, environment, overlaps

IDLE_SECONDS = 5
SETTLE_SECONDS = 0.5
TIMEOUT_SECONDS = 20


def next_event(d, deadline):
    while not d.pending_events():
        left = deadline - time.perf_counter()
        if left <= 0:
            raise RuntimeError("the window was not shown and painted in time")
        select.select([d.fileno()], [], [], left)
    return d.next_event()


def drain(d):
    d.sync()
    while d.pending_events():
        d.next_event()


def memory_kib(pid):
    found = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon"):
                found[key] = int(value.split()[0])
    return found["VmRSS"], found["RssAnon"]


def measure(program, env, d, idle):
    drain(d)
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT_SECONDS
        while True:
            event = next_event(d, deadline)
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                g = event.window.get_geometry()
                window = (g.x, g.y, g.width, g.height)
                break
        while True:
            event = next_event(d, deadline)
            if event.type == d.extension_event.DamageNotify and overlaps(
                    (event.area.x, event.area.y, event.area.width, event.area.height), window):
                painted = time.perf_counter()
                cpu = cpu_seconds(process.pid)
                break
        time.sleep(SETTLE_SECONDS)
        rss, anon = memory_kib(process.pid)
        idle_cpu = None
        if idle:
            before = cpu_seconds(process.pid)
            time.sleep(IDLE_SECONDS)
            idle_cpu = (cpu_seconds(process.pid) - before) / IDLE_SECONDS
        return {"mapped": mapped - start, "painted": painted - start, "cpu": cpu, "rss": rss, "anon": anon,
                "idle": idle_cpu}
    finally:
        process.terminate()
        process.wait()
        # The server repaints the root where the window was; that is no one's first paint.
        time.sleep(0.1)


def main():
    folder, runs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    programs = [argument.split("=", 1) for argument in sys.argv[3:]]
    env = environment(folder)
    d = display.Display()
    if not d.has_extension("DAMAGE"):
        raise RuntimeError("the X server has no Damage extension")
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    root.damage_create(damage.DamageReportRawRectangles)

    for _, program in programs:
        measure(program, env, d, False)
    results = {name: [] for name, _ in programs}
    idle = {}
    for run in range(runs):
        for name, program in programs:
            result = measure(program, env, d, run == 0)
            results[name].append(result)
            if result["idle"] is not None:
                idle[name] = result["idle"]

    def median(name, key):
        return statistics.median(r[key] for r in results[name])

    print(f"runs: {runs} each, median")
    print(f"{'':16}{'mapped':>9}{'painted':>10}{'CPU then':>10}{'resident':>10}{'RssAnon':>10}{'idle CPU':>10}")
    for name, _ in programs:
        print(f"{name:16}{median(name, 'mapped') * 1000:7.1f}ms{median(name, 'painted') * 1000:8.1f}ms"
              f"{median(name, 'cpu') * 1000:8.1f}ms{median(name, 'rss') / 1024:8.1f}MB"
              f"{median(name, 'anon') / 1024:8.1f}MB{idle[name] * 100:9.2f}%")

    # A ratio is the median over the rounds of the ratio within a round, where the programs
    # started one right after the other, so what drifts between rounds cancels out; the
    # middle half of the rounds' ratios shows how far the machine let them scatter.
    def paired(name, key):
        ratios = [p[key] / o[key] for p, o in zip(results[first], results[name])]
        quartiles = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
        return f"{statistics.median(ratios):.3f} ({quartiles[0]:.2f} to {quartiles[-1]:.2f})"

    first = programs[0][0]
    print("ratios: the median of the rounds' ratios (the middle half of them)")
    for name, _ in programs[1:]:
        print(f"{first} / {name}: first paint {paired(name, 'painted')}  CPU {paired(name, 'cpu')}  "
              f"resident {paired(name, 'rss')}  RssAnon {paired(name, 'anon')}")


if __name__ == "__main__":
    main()
