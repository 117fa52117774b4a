#!/usr/bin/env python3
"""CPython's pickle.loads / pickle.dumps on the edit-data benchmark file, next to our load and save.

    python3 bench/python_pickle_bench.py [--bench build/bench/edit_data_bench] [--file F.mvdata]

Times CPython's C pickle, then runs the C++ benchmark on the same file, and prints both figures
and their ratio. Both sides count CPU time and keep the best of several repeats, so that other
work on a busy machine disturbs the comparison as little as possible. Without a built benchmark
it prints CPython's figures only.
"""
import argparse
import json
import os
import pickle
import subprocess
import sys
import time
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def best_ms(fn, number):
    timer = timeit.Timer(fn, timer=time.process_time)
    return min(timer.repeat(number=number, repeat=20)) / number * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--file", default=os.path.join(ROOT, "tests/data/pickle/bench_80x32.mvdata"))
    parser.add_argument("--bench", default=os.path.join(ROOT, "build/bench/edit_data_bench"))
    args = parser.parse_args()

    with open(args.file, "rb") as f:
        data = f.read()
    value = pickle.loads(data)
    windows = sum(len(r["layout"]["window"]) for r in value.values())
    print("file: %s (%d bytes, %d layouts, %d windows)" % (args.file, len(data), len(value), windows))
    py_load = best_ms(lambda: pickle.loads(data), 200)
    py_save = best_ms(lambda: pickle.dumps(value, protocol=4), 200)

    ours = {}
    if os.access(args.bench, os.X_OK):
        out = subprocess.run(
            [args.bench, "--file=" + args.file, "--benchmark_format=json",
             "--benchmark_repetitions=20", "--benchmark_min_time=0.05",
             "--benchmark_filter=BM_(Load|Save)$"],
            check=True, capture_output=True, text=True).stdout
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
            ms = b["cpu_time"] * scale
            ours[b["run_name"]] = min(ms, ours.get(b["run_name"], ms))
    else:
        print("(no C++ benchmark at %s: build the edit_data_bench target)" % args.bench)

    print("CPU time per call, best of 20 repeats")
    print("%-6s %14s %14s %8s" % ("", "CPython (ms)", "ours (ms)", "ratio"))
    for name, py in (("load", py_load), ("save", py_save)):
        mine = ours.get("BM_" + name.capitalize())
        if mine:
            print("%-6s %14.4f %14.4f %7.1fx" % (name, py, mine, py / mine))
        else:
            print("%-6s %14.4f %14s %8s" % (name, py, "-", "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
