#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel.multiply on 10,000,000 products against the best plain NumPy expressions with
preallocated outputs and against the memory floor (one np.add pass over the same arrays), side
by side in one run; then each one's peak memory, in a process of its own.

    PYTHONPATH=build/default/python bench/python_numpy.py [products] [rounds]
"""
import statistics
import subprocess
import sys
import threading
import time

import numpy as np

import qorvel


def arrays(count):
    rng = np.random.default_rng(2026)
    x = rng.normal(size=(count, 4))
    y = rng.normal(size=(count, 4))
    out = np.zeros((count, 4))  # written once, so that no run pays for its pages
    return x, y, out


def numpy_columns(x, y, out, scratch):
    """Each component from column views, one scratch column: the fewest passes over memory."""
    for k, i, difference in ((0, 2, True), (1, 3, True)):
        np.multiply(x[:, k], y[:, k], out=out[:, k])
        np.multiply(x[:, i], y[:, i], out=scratch)
        np.subtract(out[:, k], scratch, out=out[:, k])
    for k, i in ((0, 2), (1, 3)):
        np.multiply(x[:, k], y[:, i], out=out[:, i])
        np.multiply(x[:, i], y[:, k], out=scratch)
        np.add(out[:, i], scratch, out=out[:, i])


def numpy_halves(x, y, out, scratch2):
    """Both pairs at once on half-width views: six calls."""
    left, right = slice(0, 2), slice(2, 4)
    np.multiply(x[:, left], y[:, left], out=out[:, left])
    np.multiply(x[:, right], y[:, right], out=scratch2)
    np.subtract(out[:, left], scratch2, out=out[:, left])
    np.multiply(x[:, left], y[:, right], out=out[:, right])
    np.multiply(x[:, right], y[:, left], out=scratch2)
    np.add(out[:, right], scratch2, out=out[:, right])


def cases(x, y, out):
    count = len(x)
    scratch = np.zeros(count)
    scratch2 = np.zeros((count, 2))

    def two_threads():
        half = count // 2
        parts = [threading.Thread(target=qorvel.multiply, args=(x[s], y[s]), kwargs={"out": out[s]})
                 for s in (slice(0, half), slice(half, None))]
        for part in parts:
            part.start()
        for part in parts:
            part.join()

    return {
        "qorvel.multiply(x, y, out=o)": lambda: qorvel.multiply(x, y, out=out),
        "qorvel.multiply(x, y, out=o, check=True)": lambda: qorvel.multiply(x, y, out=out,
                                                                           check=True),
        "NumPy, column views, one scratch column": lambda: numpy_columns(x, y, out, scratch),
        "NumPy, half-width views, one scratch pair": lambda: numpy_halves(x, y, out, scratch2),
        "memory floor: np.add(x, y, out=o)": lambda: np.add(x, y, out=out),
        "qorvel.multiply, two threads of half each": two_threads,
    }


def high_water_mark():
    """This process's peak resident memory in KiB. Not getrusage's: a child started by fork
    keeps the parent's peak in it across exec."""
    with open("/proc/self/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc/self/status")


def peak(name, count):
    """How far this process's peak memory grows beyond the inputs and the output, written
    once, while one case runs once, in MiB."""
    x, y, out = arrays(count)
    out[...] = 0.0
    case = cases(x, y, out)[name]
    before = high_water_mark()
    case()
    return (high_water_mark() - before) / 1024


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--peak":
        print(peak(sys.argv[2], int(sys.argv[3])))
        return
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    x, y, out = arrays(count)
    expected = qorvel.multiply(x, y)
    table = cases(x, y, out)
    for name in ("NumPy, column views, one scratch column",
                 "NumPy, half-width views, one scratch pair"):
        table[name]()
        assert np.array_equal(out, expected), f"{name} differs from qorvel.multiply"
    times = {name: [] for name in table}
    for _ in range(rounds):  # interleaved, so that a busy moment hits every case alike
        for name, case in table.items():
            start = time.perf_counter()
            case()
            times[name].append(time.perf_counter() - start)
    sizes = (x.nbytes + y.nbytes + out.nbytes) / 2**20
    print(f"{count:,} products, {rounds} interleaved rounds; inputs and output {sizes:.0f} MiB")
    floor = statistics.median(times["memory floor: np.add(x, y, out=o)"])
    mine = statistics.median(times["qorvel.multiply(x, y, out=o)"])
    best_numpy = min(statistics.median(times[n]) for n in table if n.startswith("NumPy"))
    print(f"| Case | Median | Best | Per product | Peak memory beyond the arrays |")
    print(f"|---|---|---|---|---|")
    for name, values in times.items():
        grown = subprocess.run([sys.executable, __file__, "--peak", name, str(count)],
                               capture_output=True, text=True, check=True).stdout.strip()
        median = statistics.median(values)
        print(f"| {name} | {median * 1e3:.1f} ms | {min(values) * 1e3:.1f} ms "
              f"| {median / count * 1e9:.2f} ns | {float(grown):.1f} MiB |")
    print(f"qorvel against the best NumPy: {best_numpy / mine:.2f}x faster; "
          f"against the floor: {mine / floor:.2f}x its time")


if __name__ == "__main__":
    main()
