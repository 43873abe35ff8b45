# SPDX-License-Identifier: GPL-3.0-or-later
"""What the module's tests share: the qorvel program beside the module, run as a user runs it,
and doubles chosen by their bits."""
import os
import struct
import subprocess

import numpy as np
import pytest


def qorvel_program():
    program = os.environ.get("QORVEL_CLI")
    if not program or not os.access(program, os.X_OK):
        pytest.fail("QORVEL_CLI does not name the built qorvel program")
    return program


def run_qorvel(args, lines):
    """qorvel's answer lines, its standard error and its exit status for input lines."""
    done = subprocess.run([qorvel_program(), *args], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, encoding="utf-8", check=False)
    return done.stdout.split("\n")[:-1], done.stderr, done.returncode


def bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def doubles_from_bits(rng, count):
    """Finite doubles from random bit patterns, each exponent range as likely as another, with
    the cases that go wrong most: signed zeros, subnormals, the smallest and largest doubles,
    and values whose squares are near the edge of the range."""
    sign = rng.integers(0, 2, count, dtype=np.uint64) << np.uint64(63)
    exponent = rng.integers(0, 2047, count, dtype=np.uint64) << np.uint64(52)
    mantissa = rng.integers(0, 1 << 52, count, dtype=np.uint64)
    values = (sign | exponent | mantissa).view(np.float64).copy()
    specials = np.array([0.0, -0.0, 5e-324, -5e-324, 2.2250738585072009e-308,
                         2.2250738585072014e-308, 1.7976931348623157e308,
                         -1.7976931348623157e308, 1.3407807929942596e154,
                         1.3407807929942597e154, -1.0e154, 1.0, -1.0, 0.1, 3.0])
    picks = rng.integers(0, 3, count)
    values[picks == 0] = rng.choice(specials, int((picks == 0).sum()))
    # Near overflow and near underflow, where a product leaves the range or keeps it by a bit.
    edge = picks == 1
    values[edge] = (rng.choice([-1.0, 1.0], int(edge.sum()))
                    * np.ldexp(rng.uniform(1, 2, int(edge.sum())),
                               rng.choice([-1075, -540, -537, 510, 511, 512, 1023],
                                          int(edge.sum()))))
    assert np.isfinite(values).all()
    return values


@pytest.fixture
def rng():
    return np.random.default_rng(20261231)
