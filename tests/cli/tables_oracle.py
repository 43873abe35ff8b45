#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel's tables, JSON and exact decimals against Python's own csv, json and decimal modules:
random tables written by csv.writer read through --csv, --header, --fields and --append, and
qorvel's CSV and JSON read back; --exact against decimal at unbounded precision.
Usage: tables_oracle.py PATH/TO/qorvel"""
import csv
import io
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "core"))
from exact_oracle import product as exact_product, random_text, written  # noqa: E402

QORVEL = sys.argv[1]
NAMES = ["1", "1~", "i", "i~"]
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def qorvel(arguments, data, status=None):
    done = subprocess.run([QORVEL, *arguments], input=data.encode(), capture_output=True,
                          check=False)
    if status is not None:
        check(f"{arguments} status", done.returncode == status,
              f"{done.returncode}, stderr {done.stderr[:300]!r}")
    return done.stdout.decode(), done.stderr.decode()


def float_product(x, y):
    """Each product, difference and sum rounded on its own: Python's floats never fuse."""
    result = [0.0] * 4
    for k in (0, 1):
        i = k + 2
        result[k] = x[k] * y[k] - x[i] * y[i]
        result[i] = x[k] * y[i] + x[i] * y[k]
    return [v + 0.0 for v in result]  # -0 is written 0


def formulas(s):
    """The Alphabetic mode's rule: a term with a factor of exactly "0" is left out."""
    def formula(a, b, joiner, c, d):
        first, second = "0" not in (a, b), "0" not in (c, d)
        if not first and not second:
            return "0"
        if not second:
            return a + b
        if not first:
            return joiner + c + d if joiner == " - " else c + d
        return a + b + joiner + c + d
    return [formula(s[0], s[4], " - ", s[2], s[6]), formula(s[1], s[5], " - ", s[3], s[7]),
            formula(s[0], s[6], " + ", s[2], s[4]), formula(s[1], s[7], " + ", s[3], s[5])]


def random_double(rng):
    if rng.random() < 0.3:
        return rng.randint(-1000, 1000) / 8
    return rng.uniform(-1, 1) * 10.0 ** rng.randint(-150, 150)


def random_text_field(rng):
    pieces = ["a", "b", " ", ",", ";", '"', '""', "\n", "\r\n", "é", "Müller", "x,y", "1.5"]
    return "".join(rng.choice(pieces) for _ in range(rng.randint(0, 5)))


def tables(rng):
    """A 12-column table with a header, its eight operand columns anywhere, by number and by
    name, in every quoting and line end csv.writer has; some records fail and keep their
    fields."""
    for run in range(12):
        columns = rng.sample(range(12), 8)
        header = [f"c{n}" for n in range(12)]
        header[3] = 'name, "quoted"'
        names = [f"x{n}" for n in NAMES] + [f"y{n}" for n in NAMES]
        for name, column in zip(names, columns):
            header[column] = name
        rows, expected, failing = [], [], set()
        for r in range(200):
            values = [random_double(rng) for _ in range(8)]
            row = [random_text_field(rng) for _ in range(12)]
            for value, column in zip(values, columns):
                row[column] = repr(value)
            if rng.random() < 0.05:
                row[columns[rng.randrange(8)]] = rng.choice(["", "x", "1,5", " "])
                failing.add(r)
            rows.append(row)
            expected.append(float_product(values[:4], values[4:]))
        text = io.StringIO()
        writer = csv.writer(text, quoting=rng.choice([csv.QUOTE_MINIMAL, csv.QUOTE_ALL]),
                            lineterminator=rng.choice(["\n", "\r\n"]))
        writer.writerow(header)
        writer.writerows(rows)
        by_name = run % 2 == 0
        fields = ",".join(names) if by_name else ",".join(str(c + 1) for c in columns)
        out, err = qorvel(["--csv", "--header", "--append", "-f", fields], text.getvalue(),
                          1 if failing else 0)
        got = list(csv.reader(io.StringIO(out, newline="")))
        what = f"table {run} (--fields by {'name' if by_name else 'number'})"
        check(what + " header", got[:1] == [header + NAMES], got[:1])
        check(what + " record count", len(got) == len(rows) + 1, len(got))
        check(what + " messages", err.count("\n") == len(failing), err)
        for r, (row, want) in enumerate(zip(rows, expected)):
            record = got[r + 1] if r + 1 < len(got) else []
            check(f"{what} record {r} fields", record[:12] == row, (record[:12], row))
            if r in failing:
                check(f"{what} record {r} failed", record[12:] == ["", "", "", ""], record)
            else:
                check(f"{what} record {r} product", [float(v) for v in record[12:]] == want,
                      (record[12:], want))


def malformed():
    """What Python's csv refuses in strict mode is one failed record; the others are answered."""
    good = "1,2,3,4,5,6,7,8"
    for bad, why in [('1,"2"x,3,4,5,6,7,8', "text after a closing quote in field 2"),
                     ('1,2,3,4,5,6,7,"8', "a quote that is not closed in field 8")]:
        try:
            list(csv.reader(io.StringIO(bad, newline=""), strict=True))
            check(f"{bad}: Python accepts it", False)
        except csv.Error:
            pass
        data = good + "\n" + bad + ("\n" + good if "x" in bad else "")
        out, err = qorvel(["--csv"], data, 1)
        lines = out.split("\n")
        check(f"{bad} answers", lines[0] == "-16,-20,22,40" and lines[1] == ",,,", out)
        check(f"{bad} message", err == f"qorvel: line 2: {why}\n", err)


def quoting_cases():
    """Records with quoted commas, doubled quotes, a line break inside quotes and CRLF, each
    read as Python's csv reads it (the Alphabetic mode writes the fields back)."""
    records = ['a,"b,1","c""2",d,"e\nf",g,h,"i"', '"",x,"""",y,z,"w,\r\nv",u,t']
    data = "\r\n".join(records) + "\r\n"
    expected = list(csv.reader(io.StringIO(data, newline="")))
    out, err = qorvel(["--csv", "-a", "--append"], data, 0)
    got = list(csv.reader(io.StringIO(out, newline="")))
    check("quoted fields", [r[:8] for r in got] == expected, (got, expected))
    for row, fields in zip(got, expected):
        check("quoted formulas", row[8:] == formulas(fields), row)


def german_and_delimiters(rng):
    values = [[random_double(rng) for _ in range(8)] for _ in range(300)]
    german = lambda v: repr(v).replace(".", ",")  # noqa: E731
    data = "".join(";".join(german(v) for v in row) + "\n" for row in values)
    out, _ = qorvel(["-d", ";", "--locale=de_DE"], data, 0)
    got = list(csv.reader(io.StringIO(out, newline=""), delimiter=";"))
    plain = lambda t: float(t.replace(",", ".").replace("\u2212", "-"))  # noqa: E731
    check("-d ';' --locale=de_DE",
          [[plain(t) for t in r] for r in got] == [float_product(v[:4], v[4:]) for v in values],
          got[:3])
    # Commas in German numbers are quoted in comma-separated output.
    out, _ = qorvel(["--csv", "--locale=de_DE", "--digits=3"], "0.5,0,0,0,3,0,0,0\n", 1)
    out, _ = qorvel(["-d", ";", "--locale=de_DE", "--output-delimiter=,", "--digits=3"],
                    "0,5;0;0;0;3;0;0;0\n", 0)
    check("German numbers quoted", out == '"1,5",0,0,0\n', out)
    out, _ = qorvel(["--output-delimiter= | "], "1 2 3 4 5 6 7 8\n", 0)
    check("--output-delimiter", out.rstrip("\n").split(" | ") == ["-16", "-20", "22", "40"], out)


def json_lines(rng):
    values = [[random_double(rng) for _ in range(8)] for _ in range(500)]
    lines = ["\t".join(repr(v) for v in row) for row in values]
    lines[7] = "1\tx\t3\t4\t5\t6\t7\t8"
    out, _ = qorvel(["--json"], "\n".join(lines) + "\n", 1)
    objects = [json.loads(line) for line in out.splitlines()]
    check("json count", len(objects) == len(values), len(objects))
    for n, (got, row) in enumerate(zip(objects, values)):
        if n == 7:
            check("json error", got == {"error": 'line 8: X1~ is no number: "x"'}, got)
        else:
            want = float_product(row[:4], row[4:])
            check(f"json {n}", list(got) == NAMES and list(got.values()) == want, (got, want))
    symbols = ['"q"', "back\\slash", "tab\x01", "é", "0", "a b", "\u202e", "x"]
    out, _ = qorvel(["--json", "-a", "--csv"], ",".join(
        '"' + s.replace('"', '""') + '"' for s in symbols) + "\n", 0)
    got = json.loads(out)
    check("json strings", got == dict(zip(NAMES, formulas(symbols))), got)


def exact(rng):
    """--exact against decimal at unbounded precision, in the plain and the German form, every
    digit and rounded to N digits, ties to even."""
    for digits in (0, 0, 1, 3, 17, 30):
        operands = [[random_text(rng, 60, 400) for _ in range(8)] for _ in range(300)]
        want = ["\t".join(written(v, digits) for v in exact_product(o[:4], o[4:]))
                for o in operands]
        options = ["--exact"] + ([f"--digits={digits}"] if digits else [])
        out, err = qorvel(options, "".join("\t".join(o) + "\n" for o in operands), 0)
        check(f"--exact {digits}", out.splitlines() == want,
              next(((o, g, w) for o, g, w in zip(operands, out.splitlines(), want) if g != w),
                   err))
        german = [[t.replace(".", ",") for t in o] for o in operands]
        out, err = qorvel(options + ["--locale=de_DE"],
                          "".join("\t".join(o) + "\n" for o in german), 0)
        back = [line.replace(",", ".").replace("\u2212", "-").replace("E", "e")
                for line in out.splitlines()]
        check(f"--exact --locale=de_DE {digits}", back == want, err[:300])


def main():
    rng = random.Random(28)
    tables(rng)
    malformed()
    quoting_cases()
    german_and_delimiters(rng)
    json_lines(rng)
    exact(rng)
    for failure in failures[:20]:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
