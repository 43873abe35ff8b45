# SPDX-License-Identifier: GPL-3.0-or-later
"""Products of Vantoric numbers held in the columns of a pandas DataFrame."""

from __future__ import annotations

from typing import Hashable as _Hashable, Sequence as _Sequence

import numpy as _np
import pandas as _pd

import qorvel as _qorvel

__all__ = ["multiply"]


def _columns(df, names, argument):
    if isinstance(names, str):
        raise TypeError(f"{argument} must be four column names, not one str")
    names = list(names)
    if len(names) != 4:
        counted = f"{len(names)} column" + ("" if len(names) == 1 else "s")
        raise ValueError(f"{argument} names {counted}, not 4 (1, 1~, i, i~)")
    missing = [name for name in names if name not in df.columns]
    if missing:
        raise KeyError(f"{argument} names columns the DataFrame lacks: {missing}")
    for name in names:
        kind = df[name].dtype.kind
        if kind not in "biuf":
            raise TypeError(f"column {name!r} holds {df[name].dtype} values, not numbers")
    return df[names].to_numpy(dtype=_np.float64)


def multiply(df: _pd.DataFrame, x: _Sequence[_Hashable], y: _Sequence[_Hashable], *,
             check: bool = False) -> _pd.DataFrame:
    """The products of the numbers in columns x and the numbers in columns y, row by row.

    df: a pandas DataFrame. x, y: four column names each, the components 1, 1~, i, i~ of the
    left and the right factor. Returns a DataFrame with the columns "1", "1~", "i", "i~"
    (float64) and df's index, the same doubles as qorvel.multiply. Missing values (NaN) give
    NaN, as pandas' own arithmetic does.

    check: if true, the first row whose product is not finite raises OverflowError (or
    ValueError for an operand that is not finite) naming the row's label, as qorvel fails that
    line; the error's `index` is the label.
    """
    xs = _columns(df, x, "x")
    ys = _columns(df, y, "y")
    product = _np.empty((len(df), 4))
    try:
        _qorvel.multiply(xs, ys, out=product, check=check)
    except (OverflowError, ValueError) as error:
        if not hasattr(error, "index"):
            raise
        label = df.index[error.index]
        reason = str(error).split(": ", 1)[1]
        raised = type(error)(f"row {label!r}: {reason}")
        raised.index = label
        raise raised from None
    return _pd.DataFrame(product, index=df.index, columns=list(_qorvel.COMPONENTS))
