"""A PDF of several megabytes is written straight into the bytes object
Python receives; it must be exactly the file the file-writing paths give. A large str document is read where it
lies when it is ASCII."""

import sys
import tracemalloc

import pytest

from conftest import MINIMAL

import lorp

# Some 6 MB of PDF in either layout: a content stream the writer copies in
# several steps, and not a whole number of them.
LARGE = MINIMAL.replace(
    "<fo:block>Hello</fo:block>",
    "".join(f"<fo:block>Paragraph {i} of a long document</fo:block>" for i in range(65_000)),
)


@pytest.mark.parametrize("kind", ["converter", "formatter"])
def test_large_pdf_is_the_file_written(kind, tmp_path):
    source, target = tmp_path / "large.fo", tmp_path / "large.pdf"
    source.write_text(LARGE, encoding="utf-8")
    if kind == "converter":
        pdf = lorp.convert_to_pdf(LARGE)
        lorp.LorpConverter().convert_file(str(source), str(target))
    else:
        formatter = lorp.Formatter(compress=False)  # large enough to fill in several steps
        pdf = formatter.pdf(LARGE)
        formatter.write(source, target)
    assert len(pdf) > 4 << 20
    assert pdf == target.read_bytes()
    assert pdf.endswith(b"%%EOF\n")


@pytest.mark.skipif(sys.version_info < (3, 10), reason="3.9 encodes every document")
@pytest.mark.parametrize(
    "document, encoded",
    [(LARGE, False), (LARGE.replace("Paragraph", "P\u00e1rrafo"), True)],
    ids=["ascii", "not-ascii"],
)
def test_str_document_is_encoded_only_when_not_ascii(document, encoded):
    tracemalloc.start()
    try:
        valid, _, error = lorp.LorpConverter().validate(document)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    assert (valid, error) == (True, None)
    assert (peak > len(document)) is encoded
