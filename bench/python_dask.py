#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A CSV file of 20,000,000 rows multiplied by qorvel.dask on a distributed cluster of one and
of two worker processes, and by qorvel --csv on the same file; rows a second.

    PYTHONPATH=build/default/python bench/python_dask.py [rows] [csv file] [qorvel program]

The file is made once (numbers of four significant digits) and kept for the next run.
Dask reads, multiplies and sums the products (so that only a small answer travels); qorvel
reads, multiplies and writes every product, to /dev/null.
"""
import os
import statistics
import subprocess
import sys
import time

import numpy as np
import pandas as pd

X = ["x1", "x1~", "xi", "xi~"]
Y = ["y1", "y1~", "yi", "yi~"]


def make_csv(path, rows):
    rng = np.random.default_rng(20)
    chunk = 1_000_000
    with open(path + ".part", "w", encoding="ascii", newline="") as file:
        for start in range(0, rows, chunk):
            values = rng.integers(-9999, 10000, size=(min(chunk, rows - start), 8)) / 100
            pd.DataFrame(values, columns=X + Y).to_csv(file, index=False, header=start == 0)
    os.replace(path + ".part", path)


def timed(action, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times), min(times)


def dask_run(path, workers, rounds):
    import dask.dataframe as dd
    from distributed import Client, LocalCluster

    import qorvel.dask

    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        runs = iter(range(1_000_000))

        def table():
            # A block size a byte apart each time: new task names, so that no run is answered
            # from what the cluster still holds of the one before.
            return dd.read_csv(path, blocksize=64_000_000 + next(runs), dtype=np.float64,
                               float_precision="round_trip")

        def product():
            return qorvel.dask.multiply(table(), x=X, y=Y).sum().compute()

        def read_only():
            return table().sum().compute()

        product()  # the workers import pandas and qorvel once
        return timed(product, rounds), timed(read_only, rounds)


def main():
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 20_000_000
    path = sys.argv[2] if len(sys.argv) > 2 else f"build/bench-{rows}.csv"
    program = sys.argv[3] if len(sys.argv) > 3 else "build/default/cli/qorvel"
    rounds = 3
    if not os.path.exists(path):
        make_csv(path, rows)
    size = os.path.getsize(path) / 2**20
    print(f"{rows:,} rows, {size:.0f} MiB, {os.cpu_count()} cores, medians of {rounds}")
    print("| Run | Median | Best | Rows a second (median) |")
    print("|---|---|---|---|")

    def line(name, median, best):
        print(f"| {name} | {median:.2f} s | {best:.2f} s | {rows / median / 1e6:.2f} million |")

    def cli():
        with open(os.devnull, "wb") as sink:
            subprocess.run([program, "--csv", "--header", path], stdout=sink, check=True)

    line(f"qorvel --csv --header (one thread), to /dev/null", *timed(cli, rounds))
    for workers in (1, 2):
        (median, best), (read_median, read_best) = dask_run(path, workers, rounds)
        line(f"qorvel.dask.multiply, {workers} worker{'s' if workers > 1 else ''}", median, best)
        line(f"dd.read_csv alone, {workers} worker{'s' if workers > 1 else ''}", read_median,
             read_best)


if __name__ == "__main__":
    main()
