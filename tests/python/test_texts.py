# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel.format writes what qorvel writes; qorvel.multiply_symbolic gives the window's
formulas."""
import numpy as np
import pytest

import qorvel
from conftest import doubles_from_bits, run_qorvel


@pytest.mark.parametrize("digits", [None, 1, 6, 15, 17])
def test_format_writes_qorvels_texts(rng, digits):
    count = 1500
    x = doubles_from_bits(rng, count * 4).reshape(count, 4)
    y = doubles_from_bits(rng, count * 4).reshape(count, 4)
    with np.errstate(all="ignore"):
        product = qorvel.multiply(x, y)
    finite = np.isfinite(product).all(axis=1)
    lines = ["\t".join(repr(float(v)) for v in row) for row in np.hstack([x, y])[finite]]
    args = [] if digits is None else [f"--digits={digits}"]
    answers, _, status = run_qorvel(args, lines)
    assert status == 0
    texts = qorvel.format(product[finite], digits=digits)
    assert texts.shape == (len(lines), 4) and texts.dtype == object
    assert ["\t".join(row) for row in texts] == answers


@pytest.mark.parametrize("value, digits, text", [
    (0.1, None, "0.1"),
    (-0.0, None, "0"),
    (1e21, None, "1e+21"),
    (5e-324, None, "5e-324"),
    (1.7976931348623157e308, 15, "1.79769313486231e+308"),
    (2.5, 1, "2"),
    (np.float32(0.1), None, "0.10000000149011612"),
    (7, None, "7"),
])
def test_format_of_one_number_is_one_text(value, digits, text):
    assert qorvel.format(value, digits=digits) == text


def test_format_keeps_the_shape():
    texts = qorvel.format(np.arange(24.0).reshape(2, 3, 4)[:, ::2])
    assert texts.shape == (2, 2, 4)
    assert texts[1, 1].tolist() == ["20", "21", "22", "23"]


@pytest.mark.parametrize("values, digits, error, message", [
    ([1.0, np.inf], None, ValueError, "index 1: inf is not finite: qorvel writes finite "
                                      "numbers only"),
    ([[1.0, 2.0], [np.nan, 3.0]], None, ValueError,
     "index (1, 0): nan is not finite: qorvel writes finite numbers only"),
    (1.0, 0, ValueError, "invalid number of digits '0' (1 to 17)"),
    (1.0, 18, ValueError, "invalid number of digits '18' (1 to 17)"),
    (1.0, True, ValueError, "invalid number of digits 'True' (1 to 17)"),
    (["1"], None, TypeError, "values holds <U1 values, not real numbers that fit a double"),
])
def test_format_refuses_what_qorvel_never_writes(values, digits, error, message):
    with pytest.raises(error) as raised:
        qorvel.format(values, digits=digits)
    assert str(raised.value) == message


DEFAULT_X = ["a", "b", "c", "d"]
DEFAULT_Y = ["a'", "b'", "c'", "d'"]


@pytest.mark.parametrize("x, y, product", [
    (DEFAULT_X, DEFAULT_Y, ["aa' - cc'", "bb' - dd'", "ac' + ca'", "bd' + db'"]),
    (["a", "0", "c", "d"], DEFAULT_Y, ["aa' - cc'", " - dd'", "ac' + ca'", "db'"]),
    (["a", "b", "0", "d"], DEFAULT_Y, ["aa'", "bb' - dd'", "ac'", "bd' + db'"]),
    (["0", "b", "0", "d"], DEFAULT_Y, ["0", "bb' - dd'", "0", "bd' + db'"]),
    (DEFAULT_X, ["0", "0", "0", "0"], ["0", "0", "0", "0"]),
    (["2", "0", "0", "0"], ["3", "0", "0", "0"], ["23", "0", "0", "0"]),
    (["a", "b", "-c", "d"], DEFAULT_Y, ["aa' - -cc'", "bb' - dd'", "ac' + -ca'", "bd' + db'"]),
    (["", "b", "c", "d"], DEFAULT_Y, ["a' - cc'", "bb' - dd'", "c' + ca'", "bd' + db'"]),
    (["00", " 0", "0 ", "0.0"], DEFAULT_Y,
     ["00a' - 0 c'", " 0b' - 0.0d'", "00c' + 0 a'", " 0d' + 0.0b'"]),
    (["α", "β", "γ", "δ"], ["x²", "y", "z", "w"], ["αx² - γz", "βy - δw", "αz + γx²", "βw + δy"]),
])
def test_symbolic_formulas(x, y, product):
    assert qorvel.multiply_symbolic(x, y) == tuple(product)


def test_symbolic_formulas_are_qorvels(rng):
    symbols = ["a", "0", "b'", "-c", "x y", "", "ω", "0.0", "1"]
    rows = [[symbols[i] for i in rng.integers(0, len(symbols), 8)] for _ in range(300)]
    answers, _, status = run_qorvel(["-a"], ["\t".join(row) for row in rows])
    assert status == 0
    for row, answer in zip(rows, answers):
        assert "\t".join(qorvel.multiply_symbolic(row[:4], row[4:])) == answer


@pytest.mark.parametrize("x, y, error, message", [
    (["a", "b", "c"], DEFAULT_Y, ValueError, "x has 3 components, not 4"),
    (DEFAULT_X, "abcd", TypeError, "y must be four texts, not one str"),
    (DEFAULT_X, ["a", "b", 3, "d"], TypeError, "Yi is int, not str"),
])
def test_symbolic_refuses_what_is_not_four_texts(x, y, error, message):
    with pytest.raises(error) as raised:
        qorvel.multiply_symbolic(x, y)
    assert str(raised.value) == message
