# SPDX-License-Identifier: GPL-3.0-or-later
"""Products of Vantoric numbers, as the Qorvel Calc window and the qorvel command make them.

A Vantoric number has four real components, in the order 1, 1~, i, i~; the pairs (1, i) and
(1~, i~) each multiply as complex numbers and never mix. An array of numbers is an array whose
last axis has length 4, those components.

multiply         the products of two arrays of numbers, float64, bit for bit the window's and
                 qorvel's doubles: each product, difference and sum rounded on its own
format           the texts qorvel writes for doubles (shortest round trip, or N digits)
multiply_exact   the exact product of decimal texts or Decimals, as four Decimals
multiply_symbolic  the window's formulas for two numbers of four symbols each

qorvel.pandas and qorvel.dask multiply the columns of a DataFrame.
"""

from __future__ import annotations

from typing import Any as _Any, Sequence as _Sequence

import decimal as _decimal
import numbers as _numbers_abc

import numpy as _np
import numpy.typing as _npt

from . import _qorvel

__all__ = ["COMPONENTS", "multiply", "format", "multiply_exact", "multiply_symbolic"]

#: The components' names, in the order of the last axis.
COMPONENTS = ("1", "1~", "i", "i~")

_FIELD_NAMES = {"x": ("X1", "X1~", "Xi", "Xi~"), "y": ("Y1", "Y1~", "Yi", "Yi~")}


def _numbers(value, name):
    """`value` as a float64 array of numbers, copied only where it must be."""
    array = _np.asarray(value)
    if array.dtype.kind not in "biuf" or (array.dtype.kind == "f" and array.dtype.itemsize > 8):
        raise TypeError(f"{name} holds {array.dtype} values, not real numbers that fit a double")
    if array.ndim == 0 or array.shape[-1] != 4:
        raise ValueError(
            f"{name} has shape {array.shape}: its last axis must hold the four components "
            "1, 1~, i and i~")
    array = array.astype(_np.float64, copy=False)
    if not array.flags.aligned:
        array = array.copy()
    return array


def _position(flat, shape):
    """A C-order position as NumPy writes an index: an int for one axis, else a tuple."""
    index = tuple(int(i) for i in _np.unravel_index(flat, shape))
    return index[0] if len(index) == 1 else index


def _failure(flat, x, y, product):
    """The error for the first product that is not finite, worded as qorvel words it."""
    leading = product.shape[:-1]
    index = _position(flat, leading) if leading else ()
    at = f"index {index}: " if leading else ""
    where = _np.unravel_index(flat, leading) if leading else ()
    for name, operand in (("x", x), ("y", y)):
        values = operand[where]
        for k in range(4):
            if not _np.isfinite(values[k]):
                error = ValueError(f"{at}{_FIELD_NAMES[name][k]} is no number: "
                                   f"\"{float(values[k])!r}\"")
                error.index = index
                return error
    values = product[where]
    k = next(k for k in range(4) if not _np.isfinite(values[k]))
    error = OverflowError(f"{at}the product's component {COMPONENTS[k]} is too large for a double")
    error.index = index
    return error


def multiply(x: _npt.ArrayLike, y: _npt.ArrayLike, out: _npt.NDArray[_np.float64] | None = None,
             *, check: bool = False) -> _npt.NDArray[_np.float64]:
    """The products x·y of arrays of Vantoric numbers.

    x, y: array-likes of shape (..., 4), the components 1, 1~, i, i~ on the last axis; x is the
    left factor. The leading axes broadcast as NumPy broadcasts, so one number multiplies a
    million. Integers and floats are read as float64.

    Returns float64 of the broadcast shape (..., 4), bit for bit the doubles that the window
    and qorvel compute: each product, difference and sum rounded on its own, never a fused
    multiply-add. Infinities and NaNs follow IEEE arithmetic, as NumPy's operators do.

    out: a float64 array of the result's shape to write into (it may be x or y itself). It is
    returned.

    check: if true, raise OverflowError ("the product's component 1 is too large for a double")
    for the first product, in C order, that left the range of a double, and ValueError for one
    whose operand is not finite, as qorvel fails that line; the error's `index` is the
    product's index. The other products are written all the same.

    The interpreter's lock is released while the products are computed.
    """
    x = _numbers(x, "x")
    y = _numbers(y, "y")
    shapes = [x.shape[:-1], y.shape[:-1]]
    if out is not None:
        if not isinstance(out, _np.ndarray):
            raise TypeError(f"out must be a NumPy array, not {type(out).__name__}")
        if out.dtype != _np.float64:
            raise TypeError(f"out holds {out.dtype} values, not float64")
        if not out.flags.writeable:
            raise ValueError("out is read-only")
        if out.ndim == 0 or out.shape[-1] != 4:
            raise ValueError(
                f"out has shape {out.shape}: its last axis must hold the four components "
                "1, 1~, i and i~")
        shapes.append(out.shape[:-1])
    try:
        leading = _np.broadcast_shapes(*shapes)
    except ValueError:
        raise ValueError(
            f"x of shape {x.shape} and y of shape {y.shape} do not broadcast together"
            + (f" into out of shape {out.shape}" if out is not None else "")) from None
    if out is None:
        out = _np.empty(leading + (4,))
    elif out.shape[:-1] != leading:
        raise ValueError(f"out has shape {out.shape}, the product has {leading + (4,)}")
    elif not out.flags.aligned:
        raise ValueError("out is not aligned for float64")
    # An operand that shares memory with out otherwise than number for number is read from
    # a copy, so that no product reads what another wrote.
    xs = _np.broadcast_to(x, out.shape)
    ys = _np.broadcast_to(y, out.shape)
    if _np.may_share_memory(out, xs) and not _same_layout(out, xs):
        xs = _np.broadcast_to(x.copy(), out.shape)
    if _np.may_share_memory(out, ys) and not _same_layout(out, ys):
        ys = _np.broadcast_to(y.copy(), out.shape)
    first = _qorvel.multiply_into(xs, ys, out, bool(check))
    if first >= 0:
        raise _failure(first, xs, ys, out)
    return out


def _same_layout(a, b):
    return (a.__array_interface__["data"][0] == b.__array_interface__["data"][0]
            and a.strides == b.strides)


def format(values: _npt.ArrayLike, digits: int | None = None) -> _Any:
    """The texts qorvel writes for doubles.

    values: a number or an array-like of numbers, any shape. digits: None for the shortest text
    that reads back to the same double, or 1 to 17 for at most that many significant digits
    (round half to even), as `qorvel --digits=N` writes.

    Returns a str for a single number, else an object array of str of the same shape. The
    texts are plain ("-", ".", "e"), the same in every locale; negative zero is written "0".
    A value that is not finite is a ValueError: qorvel writes finite numbers only.
    """
    count = _digits(digits)
    array = _np.asarray(values)
    if array.dtype.kind not in "biuf" or (array.dtype.kind == "f" and array.dtype.itemsize > 8):
        raise TypeError(f"values holds {array.dtype} values, not real numbers that fit a double")
    array = _np.ascontiguousarray(array, dtype=_np.float64)
    finite = _np.isfinite(array)
    if not finite.all():
        flat = int(_np.argmin(finite.reshape(-1)))
        value = float(array.reshape(-1)[flat])
        at = f"index {_position(flat, array.shape)}: " if array.ndim else ""
        raise ValueError(f"{at}{value!r} is not finite: qorvel writes finite numbers only")
    texts = _qorvel.format_values(array.reshape(-1), count)
    if array.ndim == 0:
        return texts[0]
    result = _np.empty(array.size, dtype=object)
    result[:] = texts
    return result.reshape(array.shape)


def _digits(digits):
    """qorvel's digit count for `digits`: 0 for None (every digit, or the shortest text)."""
    if digits is None:
        return 0
    if isinstance(digits, bool) or not isinstance(digits, (int, _np.integer)) \
            or not 1 <= digits <= 17:
        raise ValueError(f"invalid number of digits '{digits}' (1 to 17)")
    return int(digits)


def _decimal_text(value, field):
    """The plain decimal text of a str, a Decimal or an int."""
    if isinstance(value, str):
        return value
    if isinstance(value, _decimal.Decimal):
        if not value.is_finite():
            raise ValueError(f"{field} is no number: \"{value}\"")
        return str(value)
    if isinstance(value, _numbers_abc.Integral) and not isinstance(value, bool):
        return str(int(value))
    if isinstance(value, float):
        raise TypeError(f"{field} is a float: give a str or a Decimal, the number as written "
                        "(Decimal(value) if the float's own binary value is meant)")
    raise TypeError(f"{field} is {type(value).__name__}, not a str or a Decimal")


def multiply_exact(x: _Sequence[str | _decimal.Decimal | int],
                   y: _Sequence[str | _decimal.Decimal | int],
                   digits: int | None = None) -> tuple[_decimal.Decimal, _decimal.Decimal,
                                                       _decimal.Decimal, _decimal.Decimal]:
    """The exact product x·y of two numbers of four decimals each.

    x, y: four components each (1, 1~, i, i~): texts in the plain form ("-1.25", "3e-7": an
    optional sign, digits with an optional ".", an optional exponent), Decimals or ints; any
    number of digits. A float is refused: its binary value is seldom the number that was meant.

    Returns four Decimals, each component re = x1·y1 − xi·yi or im = x1·yi + xi·y1 computed
    exactly, whatever the decimal context's precision. digits: None for every digit, or 1 to 17
    to round each component to that many significant digits (ties to even), as qorvel does.

    A text that is no number, or a magnitude beyond 1e+100000 (or a nonzero one below
    1e-100000), is a ValueError naming its field (X1 … Yi~), as `qorvel --exact` words it. The interpreter's lock is released while the product is computed.
    """
    count = _digits(digits)
    operands = []
    for name, operand in (("x", x), ("y", y)):
        if isinstance(operand, (str, bytes)):
            raise TypeError(f"{name} must be four components, not one {type(operand).__name__}")
        values = list(operand)
        if len(values) != 4:
            raise ValueError(f"{name} has {len(values)} components, not 4")
        operands.append([_decimal_text(v, _FIELD_NAMES[name][k]) for k, v in enumerate(values)])
    field, error, texts = _qorvel.multiply_exact(*operands, count)
    if field >= 0:
        name = _FIELD_NAMES["x" if field < 4 else "y"][field % 4]
        text = operands[field // 4][field % 4]
        shown = text if len(text) <= 40 else text[:40] + "..."
        if error == 1:
            raise ValueError(f"{name} is no number: \"{shown}\"")
        raise ValueError(f"{name} is out of range for multiply_exact (beyond 1e+100000): "
                         f"\"{shown}\"")
    return tuple(_decimal.Decimal(text) for text in texts)


def multiply_symbolic(x: _Sequence[str], y: _Sequence[str]) -> tuple[str, str, str, str]:
    """The window's formulas for the product x·y of two numbers of symbols.

    x, y: four texts each (1, 1~, i, i~). Each component of the product is a formula of the
    symbols, such as "aa' - cc'", leaving out every term with a factor of exactly "0"; no text
    is read as a number. Returns a tuple of four str, byte for byte what the window shows and
    `qorvel -a` writes.
    """
    operands = []
    for name, operand in (("x", x), ("y", y)):
        if isinstance(operand, str):
            raise TypeError(f"{name} must be four texts, not one str")
        texts = list(operand)
        if len(texts) != 4:
            raise ValueError(f"{name} has {len(texts)} components, not 4")
        for k, text in enumerate(texts):
            if not isinstance(text, str):
                raise TypeError(
                    f"{_FIELD_NAMES[name][k]} is {type(text).__name__}, not str")
        operands.append(texts)
    return tuple(_qorvel.multiply_symbolic(*operands))


def __getattr__(name: str) -> _Any:
    """qorvel.pandas and qorvel.dask, imported (with pandas and Dask) on first use."""
    if name in ("pandas", "dask"):
        import importlib

        return importlib.import_module(f"{__name__}.{name}")
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
