"""The Formatter's fonts: a family map, font folders, fontconfig lookup,
standard fonts left unembedded, subsetting and compression, judged by
pdffonts, pdftotext and qpdf. The DejaVu and Liberation files the test
command installs are required: a missing one fails the test."""

import random
import re
import struct
import subprocess
import threading
import zlib
from pathlib import Path

import pytest

import lorp

FO_NS = "http://www.w3.org/1999/XSL/Format"
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
SANS = DEJAVU / "DejaVuSans.ttf"
SANS_BOLD = DEJAVU / "DejaVuSans-Bold.ttf"
SERIF_ITALIC = DEJAVU / "DejaVuSerif-Italic.ttf"
MIXED = "Grüße, Привет, Ελληνικά, ½ €"


def document(*blocks):
    """One page holding a block per (attributes, text) pair."""
    flow = "".join(f"<fo:block {attributes}>{text}</fo:block>" for attributes, text in blocks)
    return (f'<fo:root xmlns:fo="{FO_NS}"><fo:layout-master-set>'
            '<fo:simple-page-master master-name="p" page-width="400pt" page-height="300pt">'
            '<fo:region-body margin="20pt"/></fo:simple-page-master></fo:layout-master-set>'
            '<fo:page-sequence master-reference="p"><fo:flow flow-name="xsl-region-body">'
            f"{flow}</fo:flow></fo:page-sequence></fo:root>")


def run(tool, *args):
    return subprocess.run([tool, *map(str, args)], capture_output=True, text=True,
                          check=True).stdout


def fonts_of(pdf, tmp_path):
    """pdffonts' rows as (name, type, embedded, subset)."""
    path = tmp_path / "fonts.pdf"
    path.write_bytes(pdf)
    rows = run("pdffonts", path).splitlines()[2:]
    found = []
    for row in rows:
        cells = row.split()
        # name, type (one or two words), encoding, emb, sub, uni, object, generation
        found.append((cells[0], " ".join(cells[1:-6]), cells[-5] == "yes", cells[-4] == "yes"))
    return found


def text_of(pdf, tmp_path):
    path = tmp_path / "text.pdf"
    path.write_bytes(pdf)
    return run("pdftotext", path, "-")


def checked(pdf, tmp_path):
    path = tmp_path / "checked.pdf"
    path.write_bytes(pdf)
    assert "No syntax or stream encoding errors" in run("qpdf", "--check", path)
    return pdf


def sfnt(data, extra=None, rename=None):
    """A copy of a TrueType file with tables added and the family name in its
    name table replaced by one of the same length."""
    version, count = struct.unpack(">IH", data[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[offset:offset + length]
    if rename:
        old, new = rename
        assert len(old) == len(new)
        name = tables[b"name"]
        for encoding in ("latin-1", "utf-16-be"):
            name = name.replace(old.encode(encoding), new.encode(encoding))
        tables[b"name"] = name
    tables.update(extra or {})
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        table = tables[tag]
        padded = table + b"\0" * (-len(table) % 4)
        checksum = sum(struct.unpack(f">{len(padded) // 4}I", padded)) & 0xFFFFFFFF
        directory += struct.pack(">4sIII", tag, checksum, offset + len(body), len(table))
        body += padded
    return struct.pack(">IHHHH", version, len(tags), 0, 0, 0) + directory + body


def test_mapped_families_embed_as_subsets_and_read_back(tmp_path):
    formatter = lorp.Formatter(fonts={
        "Body": {"normal": SANS, "bold": str(SANS_BOLD)},
        "Quote": SERIF_ITALIC,
    })
    pdf = checked(formatter.pdf(document(
        ('font-family="Body"', MIXED),
        ('font-family="Body" font-weight="bold"', "Bold words"),
        ('font-family="&apos;Quote&apos;, serif"', "Quoted words"),
    )), tmp_path)
    found = fonts_of(pdf, tmp_path)
    embedded = {name.split("+")[1]: (kind, sub, name) for name, kind, emb, sub in found if emb}
    assert set(embedded) == {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif-Italic"}
    for kind, sub, name in embedded.values():
        assert kind == "CID TrueType" and sub
        assert len(name.split("+")[0]) == 6 and name.split("+")[0].isupper()
    assert text_of(pdf, tmp_path).split("\n")[:3] == [MIXED, "Bold words", "Quoted words"]
    # The same document gives the same bytes, subset names included.
    assert formatter.pdf(document(
        ('font-family="Body"', MIXED),
        ('font-family="Body" font-weight="bold"', "Bold words"),
        ('font-family="&apos;Quote&apos;, serif"', "Quoted words"),
    )) == pdf


def test_font_files_are_read_once_when_the_formatter_is_made(tmp_path):
    copy = tmp_path / "Body.ttf"
    copy.write_bytes(SANS.read_bytes())
    formatter = lorp.Formatter(fonts={"Body": copy})
    copy.unlink()
    pdf = formatter.pdf(document(('font-family="Body"', "Still here")))
    assert [name.split("+")[-1] for name, _, emb, _ in fonts_of(pdf, tmp_path) if emb] == [
        "DejaVuSans"]
    assert text_of(pdf, tmp_path).strip() == "Still here"


@pytest.mark.parametrize("family, expected", [
    ("Helvetica", ("Helvetica", "Type 1", False)),
    ("Arial", ("Helvetica", "Type 1", False)),
    ("Times New Roman", ("Times-Roman", "Type 1", False)),
    ("serif", ("Times-Roman", "Type 1", False)),
    ("monospace", ("Courier", "Type 1", False)),
    ("DejaVu Serif", ("DejaVuSerif", "CID TrueType", True)),
    ("No Such Family Anywhere", ("Helvetica", "Type 1", False)),
])
def test_families_the_map_lacks(family, expected, tmp_path):
    # Standard names stay unembedded, installed families are found through
    # fontconfig and embedded, unknown ones fall back to Helvetica.
    pdf = lorp.Formatter(fonts={"Body": SANS}).pdf(document((f'font-family="{family}"', "Words")))
    found = [(name.split("+")[-1], kind, emb) for name, kind, emb, _ in fonts_of(pdf, tmp_path)]
    assert expected in found
    assert any(emb for _, _, emb in found) == expected[2]
    assert text_of(pdf, tmp_path).strip() == "Words"


def test_the_map_overrides_an_installed_family(tmp_path):
    pdf = lorp.Formatter(fonts={"DejaVu Serif": SANS}).pdf(
        document(('font-family="DejaVu Serif"', "Words")))
    assert [name.split("+")[-1] for name, _, emb, _ in fonts_of(pdf, tmp_path) if emb] == [
        "DejaVuSans"]


def test_font_dirs_add_families_fontconfig_did_not_know(tmp_path):
    folder = tmp_path / "fonts"
    folder.mkdir()
    (folder / "lorp-test.ttf").write_bytes(
        sfnt(SANS.read_bytes(), rename=("DejaVu Sans", "Lorpish Bio")))
    fo = document(('font-family="Lorpish Bio"', "Found in a folder"))
    without = fonts_of(lorp.Formatter().pdf(fo), tmp_path)
    assert not any(emb for _, _, emb, _ in without)
    pdf = lorp.Formatter(font_dirs=[folder]).pdf(fo)
    assert any(emb and kind == "CID TrueType" for _, kind, emb, _ in fonts_of(pdf, tmp_path))
    assert text_of(pdf, tmp_path).strip() == "Found in a folder"


def test_a_subset_is_far_smaller_than_its_font(tmp_path):
    # 20 MB of incompressible data in a table of its own make a big font;
    # its subset keeps the drawn glyphs alone.
    big = tmp_path / "Big.ttf"
    noise = random.Random(12).randbytes(20 * 1024 * 1024)
    big.write_bytes(sfnt(SANS.read_bytes(), extra={b"zzzz": noise}))
    assert big.stat().st_size > 20_000_000
    fo = document(('font-family="Big"', MIXED))
    pdf = checked(lorp.Formatter(fonts={"Big": big}).pdf(fo), tmp_path)
    assert len(pdf) < 40_000
    assert text_of(pdf, tmp_path).strip() == MIXED
    # Uncompressed, the streams are larger but the font is still a subset.
    plain = checked(lorp.Formatter(fonts={"Big": big}, compress=False).pdf(fo), tmp_path)
    assert b"/FlateDecode" not in plain and b"/FlateDecode" in pdf
    assert len(pdf) < len(plain) < 100_000


def test_compression_keeps_the_content(tmp_path):
    fo = document(('font-family="Helvetica"', "Plain words"), ('font-family="Body"', MIXED))
    formatter = lorp.Formatter(fonts={"Body": SANS})
    pdf, plain = formatter.pdf(fo), lorp.Formatter(fonts={"Body": SANS}, compress=False).pdf(fo)
    assert b"BT" not in pdf and b"(Plain words) Tj" in plain
    assert text_of(checked(pdf, tmp_path), tmp_path) == text_of(checked(plain, tmp_path), tmp_path)
    # Each compressed stream inflates to its uncompressed twin.
    streams = [zlib.decompress(s) for s in
               re.findall(rb"/FlateDecode\n/Length \d+(?:\n/Length1 \d+)?\n>>\n"
                                        rb"stream\n(.*?)\nendstream", pdf, flags=re.S)]
    assert any(b"(Plain words) Tj" in s for s in streams)


def test_threads_share_one_formatter():
    formatter = lorp.Formatter(fonts={"Body": SANS, "Bold": SANS_BOLD})
    documents = [document(('font-family="Body"', f"{MIXED} {n}"),
                          ('font-family="Bold"', "x" * n), ('font-family="DejaVu Serif"', "s"))
                 for n in range(4)]
    expected = [formatter.pdf(fo) for fo in documents]
    results = [None] * 16
    barrier = threading.Barrier(len(results))

    def convert(slot):
        barrier.wait()
        results[slot] = formatter.pdf(documents[slot % 4])

    threads = [threading.Thread(target=convert, args=(slot,)) for slot in range(len(results))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected[slot % 4] for slot in range(len(results))]


def test_the_simple_layout_keeps_the_conversions_bytes():
    fo = document(('font-family="Body"', "Words"))
    assert lorp.Formatter(layout="simple", fonts={"Body": SANS}).pdf(fo) == \
        lorp.LorpConverter().convert_to_pdf(fo)


def test_font_file_errors_name_the_file(tmp_path):
    text_file = tmp_path / "notes.ttf"
    text_file.write_text("not a font")
    cut = tmp_path / "cut.ttf"
    cut.write_bytes(SANS.read_bytes()[:300])
    missing = tmp_path / "missing.ttf"
    with pytest.raises(FileNotFoundError) as error:
        lorp.Formatter(fonts={"Body": missing})
    assert error.value.filename == missing
    with pytest.raises(IsADirectoryError):
        lorp.Formatter(fonts={"Body": {"bold": tmp_path}})
    for bad in (text_file, cut):
        with pytest.raises(ValueError, match=str(bad)):
            lorp.Formatter(fonts={"Body": {"normal": SANS, "italic": bad}})
    with pytest.raises(FileNotFoundError) as error:
        lorp.Formatter(font_dirs=[tmp_path, tmp_path / "nowhere"])
    assert error.value.filename == tmp_path / "nowhere"
    with pytest.raises(NotADirectoryError):
        lorp.Formatter(font_dirs=[text_file])


@pytest.mark.parametrize("options, error, message", [
    ({"fonts": [("Body", str(SANS))]}, TypeError, "'fonts' must be a mapping or None"),
    ({"fonts": "Body"}, TypeError, "'fonts' must be a mapping or None"),
    ({"fonts": {1: str(SANS)}}, TypeError, "'fonts' must be a mapping with str keys"),
    ({"fonts": {"Body": 3}}, TypeError, "'fonts' must be str, bytes or os.PathLike"),
    ({"fonts": {" ": str(SANS)}}, ValueError, "'fonts' has an empty family name"),
    ({"fonts": {"Body": {}}}, ValueError, "gives no faces for 'Body'"),
    ({"fonts": {"Body": {"heavy": str(SANS)}}}, ValueError, "not 'heavy'"),
    ({"fonts": {"Body": ""}}, ValueError, "'fonts' has an empty or NUL-holding path"),
    ({"font_dirs": "/usr/share/fonts"}, TypeError, "'font_dirs' must be a list of folders"),
    ({"font_dirs": 5}, TypeError, "'font_dirs' must be a list of folders"),
    ({"font_dirs": [None]}, TypeError, "'font_dirs' must be str, bytes or os.PathLike"),
    ({"compress": 1}, TypeError, "'compress' must be bool"),
])
def test_bad_font_options(options, error, message):
    with pytest.raises(error, match=message):
        lorp.Formatter(**options)
