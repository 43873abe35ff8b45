#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The kernel's exact products and roundings against Python's decimal at unbounded precision, on
random operands of 1 to 60 digits with exponents from -400 to +400 (and a few of 1,000 digits
up to 10^±5000), each number in the spellings the plain form allows.
Usage: exact_oracle.py PATH/TO/exact_products"""
import random
import subprocess
import sys
from decimal import MAX_EMAX, MAX_PREC, MIN_EMIN, ROUND_HALF_EVEN, Context, Decimal

EXACT = Context(prec=MAX_PREC, Emax=MAX_EMAX, Emin=MIN_EMIN)


def random_text(rng, max_digits, max_exponent):
    """A plain decimal text: sign, digits with a point anywhere or none, an exponent or none."""
    if rng.random() < 0.06:
        return rng.choice(["0", "-0", "0.000", "+0e5", "-.0E-400", "000"])
    count = rng.randint(1, max_digits if rng.random() < 0.5 else min(max_digits, 6))
    digits = "".join(rng.choice("0123456789") for _ in range(count))
    if rng.random() < 0.7:
        digits = rng.choice("123456789") + digits[1:]
    point = rng.randint(0, count) if rng.random() < 0.6 else None
    mantissa = digits if point is None else digits[:point] + "." + digits[point:]
    if mantissa == ".":
        mantissa = "0."
    text = rng.choice(["", "", "-", "+"]) + mantissa
    if rng.random() < 0.6:
        exponent = rng.randint(-max_exponent, max_exponent)
        sign = "-" if exponent < 0 else rng.choice(["", "+"])
        text += rng.choice("eE") + sign + rng.choice(["", "0"]) + str(abs(exponent))
    return text


def written(value, digits):
    """The exact form: every digit, the shorter of plain and scientific (plain on a tie); or
    rounded to `digits`, ties to even, with an exponent below 1e-04 and from 1e+<digits>."""
    if digits:
        value = Context(prec=digits, rounding=ROUND_HALF_EVEN, Emax=MAX_EMAX,
                        Emin=MIN_EMIN).plus(value)
    if value.is_zero():
        return "0"
    sign, coefficient, exponent = value.as_tuple()
    full = "".join(map(str, coefficient))
    significant = full.rstrip("0")
    exponent += len(full) - len(significant)
    count = len(significant)
    power = exponent + count - 1
    mantissa = significant[0] + ("." + significant[1:] if count > 1 else "")
    scientific = f"{mantissa}e{'-' if power < 0 else '+'}{abs(power):02d}"
    if power >= count - 1:
        plain = significant + "0" * (power - count + 1)
    elif power >= 0:
        plain = significant[:power + 1] + "." + significant[power + 1:]
    else:
        plain = "0." + "0" * (-power - 1) + significant
    if digits:
        chosen = scientific if power < -4 or power >= digits else plain
    else:
        chosen = scientific if len(scientific) < len(plain) else plain
    return ("-" if sign else "") + chosen


def product(x, y):
    x = [Decimal(t) for t in x]
    y = [Decimal(t) for t in y]
    result = [None] * 4
    for k in (0, 1):
        i = k + 2
        result[k] = EXACT.subtract(EXACT.multiply(x[k], y[k]), EXACT.multiply(x[i], y[i]))
        result[i] = EXACT.add(EXACT.multiply(x[k], y[i]), EXACT.multiply(x[i], y[k]))
    return result


def run(program, mode, digits, lines):
    done = subprocess.run([program, mode, str(digits)], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"{mode} {digits}: status {done.returncode}\n{done.stderr}")
    return done.stdout.splitlines()


def compare(what, lines, got, expected):
    bad = [(l, g, e) for l, g, e in zip(lines, got, expected) if g != e]
    if len(got) != len(expected):
        bad.append(("(line count)", len(got), len(expected)))
    for line, g, e in bad[:5]:
        print(f"{what}: {line}\n  got      {g}\n  expected {e}", file=sys.stderr)
    return not bad


def main():
    program = sys.argv[1]
    rng = random.Random(20261231)
    ok = True
    groups = [(0, 60, 400, 1500), (0, 1000, 5000, 20)]
    # Up to 18 digits, the 128-bit path: terms whose digits overlap, and far apart.
    groups += [(0, 18, 20, 500), (0, 18, 400, 300), (7, 18, 20, 200)]
    groups += [(d, 60, 400, 150) for d in (1, 2, 3, 5, 17, 18, 25, 40, 100)]
    groups += [(d, 3, 3, 150) for d in (1, 2, 3)]  # short operands: many ties
    for digits, max_digits, max_exponent, count in groups:
        operands = [[random_text(rng, max_digits, max_exponent) for _ in range(8)]
                    for _ in range(count)]
        lines = [" ".join(o) for o in operands]
        expected = ["\t".join(written(v, digits) for v in product(o[:4], o[4:]))
                    for o in operands]
        ok &= compare(f"product to {digits} digits", lines,
                      run(program, "product", digits, lines), expected)

    # Ties and near ties where the digits are cut.
    for digits in (1, 4, 19, 37):
        texts = []
        for _ in range(100):
            head = rng.choice("123456789") + "".join(rng.choice("0123456789")
                                                     for _ in range(digits - 1))
            tail = rng.choice(["5", "50000", "5000001", "4999999", "49", "51"])
            texts.append(rng.choice(["", "-"]) + head + tail + f"e{rng.randint(-400, 400)}")
        ok &= compare(f"rounding to {digits} digits", texts, run(program, "write", digits, texts),
                      [written(Decimal(t), digits) for t in texts])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
