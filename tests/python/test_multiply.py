# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel.multiply: the same doubles as qorvel and as Python's own floats, in every layout
NumPy hands it, and the errors a user gets."""
import math
import re
import threading

import numpy as np
import pytest

import qorvel
from conftest import bits, doubles_from_bits, run_qorvel


def python_product(x, y):
    """Python's floats, each operation rounded on its own: the oracle."""
    return [x[0] * y[0] - x[2] * y[2], x[1] * y[1] - x[3] * y[3],
            x[0] * y[2] + x[2] * y[0], x[1] * y[3] + x[3] * y[1]]


def same_double(a, b):
    return (math.isnan(a) and math.isnan(b)) or bits(a) == bits(b)


def test_random_doubles_give_the_oracles_and_qorvels_products(rng):
    count = 3000
    x = doubles_from_bits(rng, count * 4).reshape(count, 4)
    y = doubles_from_bits(rng, count * 4).reshape(count, 4)
    product = qorvel.multiply(x, y)

    for n in range(count):
        expected = python_product([float(v) for v in x[n]], [float(v) for v in y[n]])
        assert all(same_double(a, float(b)) for a, b in zip(expected, product[n])), (
            f"row {n}: {x[n].tolist()} times {y[n].tolist()}")

    lines = ["\t".join(repr(float(v)) for v in row) for row in np.hstack([x, y])]
    answers, errors, _ = run_qorvel([], lines)
    assert len(answers) == count
    failed = {int(m) for m in re.findall(r"^qorvel: line (\d+): the product's component",
                                          errors, re.M)}
    finite_rows = np.isfinite(product).all(axis=1)
    assert failed == {n + 1 for n in np.flatnonzero(~finite_rows)}
    assert 0 < len(failed) < count, "the sample should hold both kinds of rows"
    for n, answer in enumerate(answers):
        if not finite_rows[n]:
            assert answer == ""
            continue
        # qorvel writes negative zero as "0": a zero's sign is the oracle's to judge.
        got = [float(text) for text in answer.split("\t")]
        assert [bits(v) for v in got] == [bits(float(v) + 0.0) for v in product[n]], (
            f"line {n + 1}: {lines[n]}")


@pytest.mark.parametrize("x_shape, y_shape, result", [
    ((4,), (4,), (4,)),
    ((1000, 4), (4,), (1000, 4)),
    ((4,), (3, 4), (3, 4)),
    ((5, 1, 4), (1, 3, 4), (5, 3, 4)),
    ((2, 3, 4), (3, 4), (2, 3, 4)),
    ((0, 4), (4,), (0, 4)),
])
def test_shapes_broadcast_as_numpy_broadcasts(rng, x_shape, y_shape, result):
    x = rng.normal(size=x_shape)
    y = rng.normal(size=y_shape)
    product = qorvel.multiply(x, y)
    assert product.shape == result and product.dtype == np.float64
    xb, yb = np.broadcast_to(x, result), np.broadcast_to(y, result)
    for index in np.ndindex(result[:-1]):
        assert product[index].tolist() == python_product(xb[index].tolist(), yb[index].tolist())


def layouts(rng):
    """The same 6 × 5 numbers as arrays NumPy hands out: views with steps, transposed,
    Fortran order, broadcast, read-only, from lists, as int and float32."""
    base = rng.normal(size=(6, 5, 4))
    wide = np.zeros((12, 5, 9))
    wide[::2, :, 1:9:2] = base
    fortran = np.asfortranarray(base)
    transposed = np.ascontiguousarray(base.transpose(1, 0, 2)).transpose(1, 0, 2)
    readonly = base.copy()
    readonly.flags.writeable = False
    yield "contiguous", base, base
    yield "strided view", wide[::2, :, 1:9:2], base
    yield "Fortran order", fortran, base
    yield "transposed axes", transposed, base
    yield "read-only", readonly, base
    yield "nested lists", base.tolist(), base
    ints = rng.integers(-1000, 1000, size=(6, 5, 4))
    yield "int64", ints, ints.astype(np.float64)
    small = base.astype(np.float32)
    yield "float32", small, small.astype(np.float64)
    yield "reversed", base[::-1, ::-1][::-1, ::-1], base


def test_every_layout_gives_the_contiguous_products(rng):
    other = rng.normal(size=(6, 5, 4))
    for name, given, values in layouts(rng):
        expected = qorvel.multiply(np.ascontiguousarray(values), other)
        assert np.array_equal(qorvel.multiply(given, other), expected), name
        assert np.array_equal(qorvel.multiply(other, given),
                              qorvel.multiply(other, np.ascontiguousarray(values))), name


def test_out_is_written_and_returned(rng):
    x, y = rng.normal(size=(50, 4)), rng.normal(size=(50, 4))
    expected = qorvel.multiply(x, y)
    out = np.full((50, 4), np.nan)
    assert qorvel.multiply(x, y, out=out) is out
    assert np.array_equal(out, expected)

    # A strided out, and an out larger than both operands that they broadcast into.
    holder = np.zeros((50, 8))
    qorvel.multiply(x, y, out=holder[:, ::2])
    assert np.array_equal(holder[:, ::2], expected) and not holder[:, 1::2].any()
    grid = np.empty((3, 50, 4))
    qorvel.multiply(x, y, out=grid)
    assert all(np.array_equal(layer, expected) for layer in grid)


def test_out_may_be_an_operand(rng):
    x, y = rng.normal(size=(40, 4)), rng.normal(size=(40, 4))
    expected = qorvel.multiply(x, y)
    xx = x.copy()
    qorvel.multiply(xx, y, out=xx)
    assert np.array_equal(xx, expected)
    yy = y.copy()
    qorvel.multiply(x, yy, out=yy)
    assert np.array_equal(yy, expected)
    # Overlapping otherwise than number for number: read as if copied first, as NumPy does.
    buffer = np.concatenate([x, y]).copy()
    qorvel.multiply(buffer[:40], buffer[40:], out=buffer[1:41])
    assert np.array_equal(buffer[1:41], expected)
    row = x[0].copy()
    shifted = np.tile(row, (40, 1))
    qorvel.multiply(shifted[0], y, out=shifted)
    assert np.array_equal(shifted, qorvel.multiply(row, y))


def test_infinities_and_nans_follow_ieee_as_numpy_does():
    x = np.array([[np.inf, 0, 0, 0], [np.nan, 1, 1, 1], [1e300, 0, 1e300, 0], [1, 2, 3, 4]])
    y = np.array([[1, 0, 1, 0], [1, 1, 1, 1], [1e300, 0, 1e300, 0], [1, 1, 1, 1]])
    product = qorvel.multiply(x, y)
    expected = np.stack([x[:, 0] * y[:, 0] - x[:, 2] * y[:, 2],
                         x[:, 1] * y[:, 1] - x[:, 3] * y[:, 3],
                         x[:, 0] * y[:, 2] + x[:, 2] * y[:, 0],
                         x[:, 1] * y[:, 3] + x[:, 3] * y[:, 1]], axis=1)
    with np.errstate(invalid="ignore", over="ignore"):
        np.testing.assert_array_equal(product, expected)


@pytest.mark.parametrize("x, y, error, message, index", [
    ([[1, 2, 3, 4], [1e200, 0, 0, 0], [0, 0, 1e300, 0]], [1e200, 1, 1, 1], OverflowError,
     "index 1: the product's component 1 is too large for a double", 1),
    ([[1, 2, 3, 4], [0, 1e300, 0, 0]], [[1, 2, 3, 4], [0, 0, 0, 1e300]], OverflowError,
     "index 1: the product's component i~ is too large for a double", 1),
    ([[1, 2, 3, 4], [1, 2, np.inf, 4]], [1, 1, 1, 1], ValueError,
     'index 1: Xi is no number: "inf"', 1),
    ([1, 2, 3, 4], [1, np.nan, 3, 4], ValueError, 'Y1~ is no number: "nan"', ()),
    (np.full((2, 3, 4), 10.0), np.where(np.arange(24).reshape(2, 3, 4) == 17, 1e308, 2.0),
     OverflowError, "index (1, 1): the product's component 1~ is too large for a double",
     (1, 1)),
])
def test_check_names_the_first_failing_number(x, y, error, message, index):
    with pytest.raises(error) as raised:
        qorvel.multiply(x, y, check=True)
    assert str(raised.value) == message
    assert raised.value.index == index
    # Without check the same products are IEEE's infinities and NaNs, and nothing is raised.
    with np.errstate(all="ignore"):
        assert not np.isfinite(qorvel.multiply(x, y)).all()


def test_check_passes_finite_products(rng):
    x = rng.normal(size=(100, 4))
    assert np.array_equal(qorvel.multiply(x, x, check=True), qorvel.multiply(x, x))


@pytest.mark.parametrize("call, error, message", [
    (lambda: qorvel.multiply([1, 2, 3], [1, 2, 3, 4]), ValueError,
     "x has shape (3,): its last axis must hold the four components 1, 1~, i and i~"),
    (lambda: qorvel.multiply(np.ones((4, 3)), np.ones(4)), ValueError,
     "x has shape (4, 3): its last axis must hold the four components 1, 1~, i and i~"),
    (lambda: qorvel.multiply(np.ones(4), 2.0), ValueError,
     "y has shape (): its last axis must hold the four components 1, 1~, i and i~"),
    (lambda: qorvel.multiply(np.ones((2, 4)), np.ones((3, 4))), ValueError,
     "x of shape (2, 4) and y of shape (3, 4) do not broadcast together"),
    (lambda: qorvel.multiply(np.ones((2, 4)), np.ones(4), out=np.empty((3, 4))), ValueError,
     "x of shape (2, 4) and y of shape (4,) do not broadcast together into out of shape (3, 4)"),
    (lambda: qorvel.multiply(np.ones((2, 4)), np.ones(4), out=np.empty((1, 4))), ValueError,
     "out has shape (1, 4), the product has (2, 4)"),
    (lambda: qorvel.multiply(np.ones(4), np.ones(4), out=np.empty(4, np.float32)), TypeError,
     "out holds float32 values, not float64"),
    (lambda: qorvel.multiply(np.ones(4), np.ones(4), out=np.broadcast_to(np.empty(4), (2, 4))),
     ValueError,
     "out is read-only"),
    (lambda: qorvel.multiply(np.ones(4), np.ones(4), out=[0.0] * 4), TypeError,
     "out must be a NumPy array, not list"),
    (lambda: qorvel.multiply(np.ones(4, complex), np.ones(4)), TypeError,
     "x holds complex128 values, not real numbers that fit a double"),
    (lambda: qorvel.multiply(np.ones(4), ["1", "2", "3", "4"]), TypeError,
     "y holds <U1 values, not real numbers that fit a double"),
])
def test_wrong_arguments_say_what_is_wrong(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert str(raised.value) == message


def test_threads_multiplying_parts_of_one_array_give_one_calls_products(rng):
    # The loop runs unlocked: it must keep no state between calls and hold no Python object.
    x, y = rng.normal(size=(200_000, 4)), rng.normal(size=(200_000, 4))
    out = np.empty_like(x)
    halves = [slice(0, 100_000), slice(100_000, None)]
    threads = [threading.Thread(target=qorvel.multiply, args=(x[h], y[h]),
                                kwargs={"out": out[h]}) for h in halves]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert np.array_equal(out, qorvel.multiply(x, y))
