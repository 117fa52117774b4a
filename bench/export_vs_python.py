#!/usr/bin/env python3
"""Whole-process `mvlayout export` next to the Pillow + zipfile reference, run side by side.

    python3 bench/export_vs_python.py [--mvlayout build/src/cli/mvlayout] [--file F.mvdata]
                                      [--runs 30] [--dump SMALL.mvdata]

Runs the two exports of the same edit-data file (80 layouts x 32 windows by default) one after
the other, alternating, each in a fresh process with its own TEMP, and prints the medians of their
wall time and of their CPU time (user + system) and the ratios. Alternating spreads the noise of a
busy machine evenly over both sides; the CPU time is the steadier figure where other work competes
for the processors. With --dump it also times `mvlayout dump` of that file. Run it with a python3
that has Pillow (Debian's /usr/bin/python3 after scripts/install-deps).
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REFERENCE = os.path.join(ROOT, "bench", "python_export_reference.py")


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(cmd, env):
    """Wall and CPU milliseconds of one run of `cmd`."""
    cpu = cpu_seconds()
    start = time.perf_counter()
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000.0, (cpu_seconds() - cpu) * 1000.0


def medians(runs):
    return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mvlayout", default=os.path.join(ROOT, "build/src/cli/mvlayout"))
    parser.add_argument("--file", default=os.path.join(ROOT, "tests/data/pickle/bench_80x32.mvdata"))
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--dump", help="also time `mvlayout dump` of this file")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, TEMP=scratch)
        ours_cmd = [args.mvlayout, "export", args.file, os.path.join(scratch, "Lobby.mvpak")]
        python_cmd = [sys.executable, REFERENCE, args.file, os.path.join(scratch, "Lobby_py.mvpak")]
        # One untimed run of each warms the page cache.
        timed(ours_cmd, env)
        timed(python_cmd, env)
        ours, python = [], []
        for _ in range(args.runs):
            ours.append(timed(ours_cmd, env))
            python.append(timed(python_cmd, env))
        dump = []
        if args.dump:
            for _ in range(args.runs):
                dump.append(timed([args.mvlayout, "dump", args.dump], env))

    print("file: %s, %d alternating runs, medians per process" % (args.file, args.runs))
    print("%-26s %10s %10s" % ("", "wall ms", "CPU ms"))
    rows = [("python reference export", medians(python)), ("mvlayout export", medians(ours))]
    if dump:
        rows.append(("mvlayout dump", medians(dump)))
    for name, (wall, cpu) in rows:
        print("%-26s %10.1f %10.1f" % (name, wall, cpu))
    (py_wall, py_cpu), (our_wall, our_cpu) = rows[0][1], rows[1][1]
    print("%-26s %9.1fx %9.1fx" % ("ratio python / mvlayout", py_wall / our_wall, py_cpu / our_cpu))
    return 0


if __name__ == "__main__":
    sys.exit(main())
