#!/usr/bin/python3
"""Instructions from exec until the painted window idles, for Pirokel and the bare windows.

Runs under an X server of its own (bench/count-startup starts Xvfb). Each program runs under
valgrind's callgrind with the PaintedIdle hook preloaded, which ends it once its window has
been painted and a round trip to the display brings nothing more; the count is callgrind's
total of instructions over all threads. Runs take turns between the programs; each program
first runs once without valgrind, so caches (fontconfig's among them) are warm for all.

Usage: startup_count.py HOOK OUTDIR RUNS NAME=PROGRAM...  (the first program is Pirokel,
measured against each of the others)
"""
import os
import re
import statistics
import subprocess
import sys

from startenv import environment

TIMEOUT_SECONDS = 300


def run(command, env, program):
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            timeout=TIMEOUT_SECONDS, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{program} ended with status {result.returncode}:\n{result.stderr}")


def count(hook, program, out, env):
    run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
         "--dump-line=no", "--compress-strings=no", program], dict(env, LD_PRELOAD=hook), program)
    with open(out) as data:
        for line in data:
            found = re.match(r"(?:summary|totals): (\d+)", line)
            if found:
                return int(found.group(1))
    raise RuntimeError(f"no total in {out}")


def main():
    hook, outdir, runs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    programs = [argument.split("=", 1) for argument in sys.argv[4:]]
    env = environment(outdir)
    for _, program in programs:
        run([program], dict(env, LD_PRELOAD=hook), program)

    counts = {name: [] for name, _ in programs}
    for number in range(runs):
        for name, program in programs:  # in turn, so whatever drifts hits all alike
            out = os.path.join(outdir, f"callgrind.{os.path.basename(program)}.{number}")
            counts[name].append(count(hook, program, out, env))

    median = {name: statistics.median(values) for name, values in counts.items()}
    print(f"instructions from exec until the painted window idles (callgrind, median of {runs})")
    for name, values in counts.items():
        spread = (max(values) - min(values)) / median[name] * 100
        print(f"  {name:16}{median[name] / 1e6:8.1f} M   (runs {min(values) / 1e6:.1f} to "
              f"{max(values) / 1e6:.1f} M, {spread:.2f} %)")
    first = programs[0][0]
    for name, _ in programs[1:]:
        print(f"  {first} / {name}: {median[first] / median[name]:.3f}")
    print(f"(callgrind's files are in {outdir}, for callgrind_annotate)")


if __name__ == "__main__":
    main()
