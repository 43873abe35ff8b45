# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel.pandas and qorvel.dask: the products of a table's columns, row by row, with the
table's index, on one machine and on a cluster of worker processes."""
import csv
import io
import subprocess

import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster, wait

import qorvel
import qorvel.dask
import qorvel.pandas
from conftest import bits, doubles_from_bits, qorvel_program

X = ["X1", "X1~", "Xi", "Xi~"]
Y = ["Y1", "Y1~", "Yi", "Yi~"]
NAMES = ["1", "1~", "i", "i~"]


def table(rng, rows, index=None):
    values = rng.normal(size=(rows, 8)) * 10.0 ** rng.integers(-5, 5, size=(rows, 8))
    return pd.DataFrame(values, columns=X + Y, index=index)


@pytest.mark.parametrize("index", [
    None,
    pd.Index(list("qwertyuiop"), name="key"),
    pd.date_range("2026-01-01", periods=10, freq="H"),
    pd.Index([9, 3, 3, 0, -1, 7, 7, 7, 2, 5]),
])
def test_pandas_product_keeps_the_index(rng, index):
    df = table(rng, 10, index)
    product = qorvel.pandas.multiply(df, x=X, y=Y)
    assert list(product.columns) == NAMES
    assert (product.dtypes == np.float64).all()
    assert product.index.equals(df.index)
    assert np.array_equal(product.to_numpy(),
                          qorvel.multiply(df[X].to_numpy(), df[Y].to_numpy()))


def test_pandas_columns_in_any_order_and_of_any_numeric_kind(rng):
    df = table(rng, 20)
    df["Y1"] = rng.integers(-50, 50, size=20)
    df["Xi"] = df["Xi"].astype(np.float32)
    df["note"] = "text beside the numbers"
    shuffled = df[["note", "Yi~", "X1", "Y1", "Xi~", "Xi", "Y1~", "X1~", "Yi"]]
    expected = qorvel.multiply(df[X].to_numpy(np.float64), df[Y].to_numpy(np.float64))
    assert np.array_equal(qorvel.pandas.multiply(shuffled, x=X, y=Y).to_numpy(), expected)
    # A missing value is NaN, as in pandas' own arithmetic; the other rows are untouched.
    df.loc[3, "X1"] = np.nan
    product = qorvel.pandas.multiply(df, x=X, y=Y)
    assert np.isnan(product.loc[3, ["1", "i"]]).all()
    assert np.array_equal(product.drop(index=3).to_numpy(), np.delete(expected, 3, axis=0))


def test_pandas_check_names_the_rows_label(rng):
    df = table(rng, 5, pd.Index(["a", "b", "c", "d", "e"]))
    df.loc["d", ["X1~", "Y1~"]] = 1e200
    with pytest.raises(OverflowError) as raised:
        qorvel.pandas.multiply(df, x=X, y=Y, check=True)
    assert str(raised.value) == "row 'd': the product's component 1~ is too large for a double"
    assert raised.value.index == "d"


@pytest.mark.parametrize("x, y, error, message", [
    (X[:3], Y, ValueError, "x names 3 columns, not 4 (1, 1~, i, i~)"),
    (X, ["Y1"], ValueError, "y names 1 column, not 4 (1, 1~, i, i~)"),
    ("X1X1~XiXi~", Y, TypeError, "x must be four column names, not one str"),
    (X, Y[:2] + ["Yi", "nope"], KeyError, "y names columns the DataFrame lacks: ['nope']"),
    (X[:3] + ["note"], Y, TypeError, "column 'note' holds object values, not numbers"),
])
def test_pandas_wrong_columns_say_what_is_wrong(rng, x, y, error, message):
    df = table(rng, 3)
    df["note"] = "words"
    with pytest.raises(error) as raised:
        qorvel.pandas.multiply(df, x=x, y=y)
    assert message in str(raised.value)


def test_dask_product_is_lazy_with_the_right_meta_and_divisions(rng):
    df = table(rng, 1000, pd.Index(np.arange(1000) * 3))
    ddf = dd.from_pandas(df, npartitions=7)
    product = qorvel.dask.multiply(ddf, x=X, y=Y)
    assert isinstance(product, dd.DataFrame)
    assert product.npartitions == 7 and product.divisions == ddf.divisions
    assert list(product.columns) == NAMES and (product.dtypes == np.float64).all()
    with dask.config.set(scheduler="sync"):
        computed = product.compute()
    pd.testing.assert_frame_equal(computed, qorvel.pandas.multiply(df, x=X, y=Y))
    # The meta is what a partition really gives, so Dask has nothing to correct.
    pd.testing.assert_frame_equal(product._meta, computed.iloc[:0])


def test_dask_refuses_what_is_not_a_dask_frame_or_four_names(rng):
    with pytest.raises(TypeError, match="must be a Dask DataFrame, not DataFrame"):
        qorvel.dask.multiply(table(rng, 2), x=X, y=Y)
    ddf = dd.from_pandas(table(rng, 8), npartitions=2)
    with pytest.raises(TypeError, match="y must be four column names, not one str"):
        qorvel.dask.multiply(ddf, x=X, y="abcd")
    # Names from an iterator serve every partition, not only the first.
    product = qorvel.dask.multiply(ddf, x=iter(X), y=(name for name in Y))
    with dask.config.set(scheduler="sync"):
        assert len(product.compute()) == 8


def test_a_cluster_of_two_worker_processes_multiplies_a_csv_file_as_qorvel_does(rng, tmp_path):
    rows = 40_000
    values = doubles_from_bits(rng, rows * 8).reshape(rows, 8)
    # Tame the magnitudes so that most rows have a product, then make every 97th overflow.
    values = np.where(np.abs(values) > 1e150, values * 1e-160, values)
    values[::97, [0, 4]] = 1e200
    path = tmp_path / "numbers.csv"
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file)
        writer.writerow(X + Y)
        writer.writerows([repr(float(v)) for v in row] for row in values)

    done = subprocess.run([qorvel_program(), "--csv", "--header", str(path)],
                          capture_output=True, text=True, encoding="utf-8", check=False)
    answers = list(csv.reader(io.StringIO(done.stdout)))
    assert answers[0] == NAMES
    answers = answers[1:]
    assert len(answers) == rows

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        # pandas' default reader may miss the nearest double by one unit in the last place.
        ddf = dd.read_csv(path, blocksize=path.stat().st_size // 5, dtype=np.float64,
                          float_precision="round_trip")
        assert ddf.npartitions >= 4
        product = client.persist(qorvel.dask.multiply(ddf, x=X, y=Y))
        wait(product)
        holders = {worker for workers in client.who_has(product).values()
                   for worker in workers}
        assert len(holders) == 2, "both workers should hold partitions of the product"
        result = product.compute()

    assert len(result) == rows
    failed = 0
    for n, (answer, got) in enumerate(zip(answers, result.to_numpy())):
        if answer == ["", "", "", ""]:
            failed += 1
            assert not np.isfinite(got).all(), f"record {n + 1}"
            assert f"qorvel: {path}:{n + 2}: the product's component" in done.stderr
        else:
            # qorvel writes negative zero as "0": a zero's sign is not in its text.
            assert [bits(float(t)) for t in answer] == [bits(float(v) + 0.0) for v in got], \
                f"record {n + 1}"
    assert 0 < failed < rows // 2

