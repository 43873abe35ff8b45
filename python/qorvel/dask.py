# SPDX-License-Identifier: GPL-3.0-or-later
"""Products of Vantoric numbers held in the columns of a Dask DataFrame, partition by
partition, on any Dask scheduler (a distributed cluster included)."""

from __future__ import annotations

from typing import Hashable as _Hashable, Sequence as _Sequence

import dask.dataframe as _dd

import qorvel.pandas as _qorvel_pandas

__all__ = ["multiply"]


def multiply(ddf: _dd.DataFrame, x: _Sequence[_Hashable], y: _Sequence[_Hashable], *,
             check: bool = False) -> _dd.DataFrame:
    """qorvel.pandas.multiply on every partition of a Dask DataFrame.

    ddf: a dask.dataframe.DataFrame. x, y: four column names each, the components 1, 1~, i, i~
    of the left and the right factor. Returns a lazy Dask DataFrame with the columns "1", "1~",
    "i", "i~" (float64), ddf's index and divisions; nothing is computed until it is asked for.
    With check, the first failing row of a partition raises when that partition is computed.
    """
    if not isinstance(ddf, _dd.DataFrame):
        raise TypeError(f"ddf must be a Dask DataFrame, not {type(ddf).__name__}")
    # The names once, as a list each (an iterator would be used up by the first partition);
    # the empty frame of the right columns, dtypes and index, made by the same function.
    x = x if isinstance(x, str) else list(x)
    y = y if isinstance(y, str) else list(y)
    meta = _qorvel_pandas.multiply(ddf._meta, x, y)
    return ddf.map_partitions(_qorvel_pandas.multiply, x=x, y=y, check=check, meta=meta,
                              align_dataframes=False)
