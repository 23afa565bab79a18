#!/usr/bin/python3
"""Start-up, memory and idle CPU of Pirokel beside bare Qt windows of the same size, one
empty and one with a line of text.

Runs under an X server (the wrapper script starts Xvfb). For each start it times the
span from spawning the program to the X server's MapNotify for its window, then reads
the resident memory once shown and, on the first start of each, the CPU time it uses
while sitting idle for five seconds.
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

IDLE_SECONDS = 5


def wait_for_map(d, root, timeout):
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify:
                return time.perf_counter()
        time.sleep(0.0005)
    raise RuntimeError("no window was mapped")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(program, d, root, idle):
    d.sync()
    while d.pending_events():
        d.next_event()
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = wait_for_map(d, root, 20)
        time.sleep(0.3)  # let the first paint settle
        rss = rss_kib(process.pid)
        idle_cpu = None
        if idle:
            before = cpu_seconds(process.pid)
            time.sleep(IDLE_SECONDS)
            idle_cpu = (cpu_seconds(process.pid) - before) / IDLE_SECONDS
        return mapped - start, rss, idle_cpu
    finally:
        process.terminate()
        process.wait()


def main():
    pirokel, minimal, text = sys.argv[1], sys.argv[2], sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    programs = [("bare Qt window", minimal), ("bare window with text", text), ("Pirokel", pirokel)]
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)

    results = {program: [] for _, program in programs}
    idle = {}
    for _, program in programs:  # warm the file cache for all
        measure(program, d, root, False)
    for run in range(runs):
        for _, program in programs:  # in turn, so drift hits all alike
            seconds, rss, idle_cpu = measure(program, d, root, run == 0)
            results[program].append((seconds, rss))
            if idle_cpu is not None:
                idle[program] = idle_cpu

    def median(program, index):
        return statistics.median(r[index] for r in results[program])

    print(f"runs: {runs} each, median")
    print(f"{'':24}{'to mapped':>11}{'resident':>11}{'idle CPU':>10}")
    for name, program in programs:
        print(f"{name:24}{median(program, 0) * 1000:9.1f}ms{median(program, 1) / 1024:9.1f}MB"
              f"{idle[program] * 100:9.2f}%")
    for name, program in programs[:2]:
        print(f"{'Pirokel / ' + name:36}time {median(pirokel, 0) / median(program, 0):.2f}"
              f"  memory {median(pirokel, 1) / median(program, 1):.2f}")


if __name__ == "__main__":
    main()
