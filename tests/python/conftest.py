"""Shared documents and helpers for the lorp module tests.

The module under test is the built lorp.abi3.so, found through PYTHONPATH
(ctest points it at the build tree).
"""

import glob
import os
import sys

import pytest

import lorp

FO_NS = "http://www.w3.org/1999/XSL/Format"

# One page with one block of text: seven FO elements and one text node.
MINIMAL = (
    f'<fo:root xmlns:fo="{FO_NS}">'
    "<fo:layout-master-set>"
    '<fo:simple-page-master master-name="A4"><fo:region-body/></fo:simple-page-master>'
    "</fo:layout-master-set>"
    '<fo:page-sequence master-reference="A4">'
    '<fo:flow flow-name="xsl-region-body"><fo:block>Hello</fo:block></fo:flow>'
    "</fo:page-sequence>"
    "</fo:root>"
)

# Only elements of another namespace: no FO node at all.
FOREIGN_ONLY = '<doc xmlns="urn:example"><p id="a">text</p><p>more</p></doc>'

DUPLICATE_ID = (
    f'<fo:root xmlns:fo="{FO_NS}">'
    "<fo:layout-master-set>"
    '<fo:simple-page-master master-name="A4"><fo:region-body/></fo:simple-page-master>'
    "</fo:layout-master-set>"
    '<fo:page-sequence master-reference="A4">'
    '<fo:flow flow-name="xsl-region-body">'
    '<fo:block id="x">one</fo:block><fo:block id="x">two</fo:block>'
    "</fo:flow></fo:page-sequence></fo:root>"
)

MALFORMED = f'<fo:root xmlns:fo="{FO_NS}"><fo:block></fo:root>'

# Output file names and the conversion whose result convert_file writes there:
# the extension "svg" or "txt", exactly, chooses; anything else is PDF.
OUTPUT_NAMES = [
    ("out.pdf", "convert_to_pdf"),
    ("out", "convert_to_pdf"),
    ("out.SVG", "convert_to_pdf"),
    ("out.svg", "convert_to_svg"),
    ("out.tar.svg", "convert_to_svg"),
    ("out.txt", "convert_to_text"),
]


@pytest.fixture
def converter():
    return lorp.LorpConverter()


def python_candidates():
    """The CPython 3 interpreters on the machine, once each: the one running
    the tests, the system one and each pyenv version."""
    pyenv_root = os.environ.get("PYENV_ROOT", os.path.expanduser("~/.pyenv"))
    paths = [sys.executable, "/usr/bin/python3"]
    paths += sorted(glob.glob(os.path.join(pyenv_root, "versions", "*", "bin", "python3")))
    unique = {}
    for path in paths:
        if os.access(path, os.X_OK):
            unique.setdefault(os.path.realpath(path), path)
    return list(unique.values())
