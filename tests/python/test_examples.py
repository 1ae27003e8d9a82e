"""The bundled example documents, converted the way users convert them, and
checked by real readers where they are installed."""

import pathlib
import re
import shutil
import subprocess

import pytest

import lorp

EXAMPLES = sorted((pathlib.Path(__file__).resolve().parents[2] / "examples").glob("*.fo"))


def tool(name):
    path = shutil.which(name)
    if path is None:
        pytest.skip(f"{name} is not installed")
    return path


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done


def test_there_are_examples():
    assert EXAMPLES


@pytest.mark.parametrize("document", EXAMPLES, ids=lambda p: p.name)
def test_example_validates_and_converts_to_every_format(document, tmp_path):
    converter = lorp.LorpConverter()
    valid, nodes, error = converter.validate(document.read_text(encoding="utf-8"))
    assert (valid, error) == (True, None) and nodes > 0
    for suffix in (".pdf", ".svg", ".txt"):
        converter.convert_file(str(document), str(tmp_path / ("out" + suffix)))
    assert (tmp_path / "out.txt").read_text(encoding="utf-8").strip()


@pytest.mark.parametrize("document", EXAMPLES, ids=lambda p: p.name)
def test_example_pdf_passes_qpdf_and_renders(document, tmp_path):
    pdf = tmp_path / "out.pdf"
    lorp.LorpConverter().convert_file(str(document), str(pdf))
    checked = run(tool("qpdf"), "--check", str(pdf))
    assert "No syntax or stream encoding errors" in checked.stdout
    assert "WARNING" not in checked.stdout + checked.stderr
    run(tool("mutool"), "draw", "-q", "-o", str(tmp_path / "page%d.png"), str(pdf))


@pytest.mark.parametrize("document", EXAMPLES, ids=lambda p: p.name)
def test_example_svg_is_well_formed_and_renders(document, tmp_path):
    svg = tmp_path / "out.svg"
    lorp.LorpConverter().convert_file(str(document), str(svg))
    run(tool("xmllint"), "--noout", str(svg))
    run(tool("rsvg-convert"), "-o", str(tmp_path / "out.png"), str(svg))
    assert (tmp_path / "out.png").stat().st_size > 0


@pytest.mark.parametrize("document", EXAMPLES, ids=lambda p: p.name)
def test_example_laid_out_on_pages_reads_back(document, tmp_path):
    formatter = lorp.Formatter(layout="paged", base_dir=document.parent)
    pdf, svg = tmp_path / "out.pdf", tmp_path / "out.svg"
    formatter.write(document, pdf)
    formatter.write(document, svg)
    checked = run(tool("qpdf"), "--check", str(pdf))
    assert "No syntax or stream encoding errors" in checked.stdout
    assert "WARNING" not in checked.stdout + checked.stderr
    pages = int(next(line.split()[1] for line in run(tool("pdfinfo"), str(pdf)).stdout.splitlines()
                     if line.startswith("Pages:")))
    text = run(tool("pdftotext"), "-layout", str(pdf), "-").stdout
    assert text.count("\f") == pages
    # Every word the text output shows, the PDF shows (the text output's
    # header and footer rules, and words that run into dot leaders, aside).
    words = {w for w in formatter.text(document.read_bytes()).split()
             if w.strip("-") and "...." not in w}
    assert words <= set(text.split())
    run(tool("xmllint"), "--noout", str(svg))
    run(tool("rsvg-convert"), "-o", str(tmp_path / "out.png"), str(svg))


def test_handbook_contents_cite_the_pages_its_chapters_start_on(tmp_path):
    handbook = next(p for p in EXAMPLES if p.name == "handbook.fo")
    pdf = tmp_path / "out.pdf"
    lorp.Formatter(layout="paged").write(handbook, pdf)
    pages = run(tool("pdftotext"), "-layout", str(pdf), "-").stdout.split("\f")
    entries = (re.match(r"\s*(\d+)\. .*?\.{4,}\s*(\d+)\s*$", line) for line in pages[2].splitlines())
    cited = {m.group(1): int(m.group(2)) for m in entries if m}
    assert len(cited) == 5
    for chapter, folio in cited.items():
        # Folios count from the body's first page, the third of the file.
        assert any(line.strip().startswith(chapter + ". ") for line in pages[folio + 1].splitlines())
        assert f"Page {folio} of " in pages[folio + 1]
