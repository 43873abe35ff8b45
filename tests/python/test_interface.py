# SPDX-License-Identifier: GPL-3.0-or-later
"""What a user reads about the module: help(qorvel), and the stub of its compiled part."""
import ast
import inspect
import pathlib
import pydoc

import qorvel
from qorvel import _qorvel


def test_help_describes_every_function_and_the_frame_modules():
    text = pydoc.render_doc(qorvel, renderer=pydoc.plaintext)
    for name in qorvel.__all__:
        member = getattr(qorvel, name)
        if callable(member):
            doc = inspect.getdoc(member)
            assert doc and len(doc.splitlines()) > 3, f"{name} has no real docstring"
            assert doc.splitlines()[0] in text
    assert "qorvel.pandas and qorvel.dask" in text
    for module in (qorvel.pandas, qorvel.dask):
        assert "x, y: four column names each" in inspect.getdoc(module.multiply)


def test_the_stub_declares_what_the_compiled_module_defines():
    stub = pathlib.Path(_qorvel.__file__).with_name("_qorvel.pyi")
    tree = ast.parse(stub.read_text(encoding="utf-8"))
    declared = {node.name: [a.arg for a in node.args.args]
                for node in tree.body if isinstance(node, ast.FunctionDef)}
    defined = {name for name in dir(_qorvel) if not name.startswith("_")}
    assert set(declared) == defined
    for name, arguments in declared.items():
        # pybind11 writes each function's signature as the first line of its docstring.
        signature = getattr(_qorvel, name).__doc__.splitlines()[0]
        assert signature.startswith(f"{name}(" + ", ".join(arguments[:1]) + ":"), signature
        assert all(f"{a}:" in signature for a in arguments), signature
