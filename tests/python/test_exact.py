# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel.multiply_exact against Python's decimal at unbounded precision."""
import decimal
from decimal import Decimal

import pytest

import qorvel
from conftest import run_qorvel

EXACT = decimal.Context(prec=decimal.MAX_PREC, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN,
                        traps=[decimal.Inexact, decimal.Rounded, decimal.InvalidOperation])


def oracle(x, y):
    x = [Decimal(v) for v in x]
    y = [Decimal(v) for v in y]
    m, a, s = EXACT.multiply, EXACT.add, EXACT.subtract
    return (s(m(x[0], y[0]), m(x[2], y[2])), s(m(x[1], y[1]), m(x[3], y[3])),
            a(m(x[0], y[2]), m(x[2], y[0])), a(m(x[1], y[3]), m(x[3], y[1])))


def random_decimal(rng):
    digits = "".join(str(d) for d in rng.integers(0, 10, int(rng.choice([1, 3, 17, 19, 40, 300]))))
    sign = str(rng.choice(["", "-", "+"]))
    point = int(rng.integers(0, len(digits) + 1))
    text = sign + digits[:point] + "." + digits[point:] if point < len(digits) else sign + digits
    if rng.random() < 0.5:
        text += str(rng.choice(["e", "E"])) + str(int(rng.integers(-400, 400)))
    return text


def test_random_decimals_multiply_exactly(rng):
    for _ in range(400):
        x = [random_decimal(rng) for _ in range(4)]
        y = [random_decimal(rng) for _ in range(4)]
        product = qorvel.multiply_exact(x, y)
        assert all(isinstance(c, Decimal) for c in product)
        assert [EXACT.compare(a, b) for a, b in zip(product, oracle(x, y))] == [0] * 4, (x, y)


@pytest.mark.parametrize("digits", [None, 3, 17])
def test_the_same_exact_products_as_qorvel(rng, digits):
    rows = [[random_decimal(rng) for _ in range(8)] for _ in range(200)]
    args = ["--exact"] + ([] if digits is None else [f"--digits={digits}"])
    answers, errors, status = run_qorvel(args, ["\t".join(row) for row in rows])
    assert (status, errors) == (0, "")
    for row, answer in zip(rows, answers):
        assert qorvel.multiply_exact(row[:4], row[4:], digits=digits) == \
            tuple(Decimal(text) for text in answer.split("\t"))


@pytest.mark.parametrize("digits", [1, 2, 15, 17])
def test_digits_round_the_exact_value_half_to_even(rng, digits):
    rounding = decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_EVEN,
                               Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)
    cases = [(["0.5", "0", "0", "0"], ["5", "0", "0", "0"]),     # 2.5: a tie
             (["0.5", "0", "0", "0"], ["7", "0", "0", "0"])]     # 3.5: a tie the other way
    cases += [([random_decimal(rng) for _ in range(4)], [random_decimal(rng) for _ in range(4)])
              for _ in range(100)]
    for x, y in cases:
        product = qorvel.multiply_exact(x, y, digits=digits)
        expected = [rounding.plus(v) for v in oracle(x, y)]
        assert [EXACT.compare(a, b) for a, b in zip(product, expected)] == [0] * 4, (x, y)


def test_decimals_and_ints_are_read_as_their_exact_values():
    huge = Decimal("1234567890123456789012345678901234567890e-70")
    product = qorvel.multiply_exact([huge, 3, Decimal("-0"), "0.1"], [Decimal("0.1"), 1, 7, -2])
    assert product == oracle([huge, 3, Decimal("-0"), "0.1"], ["0.1", 1, 7, -2])
    # The context's precision does not cut the result.
    with decimal.localcontext() as context:
        context.prec = 5
        assert qorvel.multiply_exact(["1.23456789", 0, 0, 0], ["1", 0, 0, 0])[0] == \
            Decimal("1.23456789")


@pytest.mark.parametrize("x, y, error, message", [
    (["1", "two", "3", "4"], ["1"] * 4, ValueError, 'X1~ is no number: "two"'),
    (["1"] * 4, ["1", "1", "1", "1e100001"], ValueError,
     'Yi~ is out of range for multiply_exact (beyond 1e+100000): "1e100001"'),
    (["1", "1", "1", "-1e-100001"], ["1"] * 4, ValueError,
     'Xi~ is out of range for multiply_exact (beyond 1e+100000): "-1e-100001"'),
    (["1"] * 4, [Decimal("NaN"), "1", "1", "1"], ValueError, 'Y1 is no number: "NaN"'),
    (["1"] * 4, ["1", "1", Decimal("-Infinity"), "1"], ValueError,
     'Yi is no number: "-Infinity"'),
    (["1"] * 4, ["1", "1", "1 ", "1"], ValueError, 'Yi is no number: "1 "'),
    ([0.1, "1", "1", "1"], ["1"] * 4, TypeError,
     "X1 is a float: give a str or a Decimal, the number as written "
     "(Decimal(value) if the float's own binary value is meant)"),
    (["1"] * 3, ["1"] * 4, ValueError, "x has 3 components, not 4"),
    ("1234", ["1"] * 4, TypeError, "x must be four components, not one str"),
])
def test_what_is_no_exact_decimal_is_named(x, y, error, message):
    with pytest.raises(error) as raised:
        qorvel.multiply_exact(x, y)
    assert str(raised.value) == message
