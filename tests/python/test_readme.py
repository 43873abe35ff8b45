# SPDX-License-Identifier: GPL-3.0-or-later
"""The README's Python examples run as written and print what the README shows."""
import os
import re
import subprocess
import sys

import pytest


def examples():
    path = os.environ.get("QORVEL_README")
    if not path:
        pytest.fail("QORVEL_README does not name the README")
    with open(path, encoding="utf-8") as file:
        text = file.read()
    section = re.search(r"^## From Python\n(.*?)^## ", text, re.S | re.M)
    assert section, "the README has no section \"From Python\""
    pairs = re.findall(r"```python\n(.*?)```\n\n```text\n(.*?)```", section.group(1), re.S)
    assert len(pairs) == 3, "a NumPy, a pandas and a Dask example, each with its output"
    return pairs


@pytest.mark.parametrize("code, output", examples(), ids=["NumPy", "pandas", "Dask"])
def test_example_prints_what_the_readme_shows(code, output, tmp_path):
    done = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True,
                          text=True, encoding="utf-8", timeout=600, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout == output
