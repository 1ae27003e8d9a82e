"""lorp.Formatter: the second entry point, beside the design's surface. Its
options, the simple layout (byte for byte the converter's output), documents
as str or bytes in their declared encoding, path-like paths, the atomic write,
and the paged layout, whose tests wait for the paged engine."""

import os
import pathlib
import stat
import struct
import subprocess
import sys
import textwrap
import xml.etree.ElementTree as ElementTree
import zlib

import pytest

from conftest import MALFORMED, MINIMAL, OUTPUT_NAMES

import lorp

EXAMPLES = sorted((pathlib.Path(__file__).resolve().parents[2] / "examples").glob("*.fo"))

# Two page sequences: two pages with either engine.
TWO_PAGES = MINIMAL.replace(
    '<fo:page-sequence master-reference="A4">'
    '<fo:flow flow-name="xsl-region-body"><fo:block>Hello</fo:block></fo:flow>'
    "</fo:page-sequence>",
    "".join('<fo:page-sequence master-reference="A4">'
            f'<fo:flow flow-name="xsl-region-body"><fo:block>{word}</fo:block></fo:flow>'
            "</fo:page-sequence>" for word in ("one", "two")),
)
assert TWO_PAGES != MINIMAL

# Text outside ASCII, for the encodings.
CAFE = MINIMAL.replace("Hello", "Caf\u00e9 cr\u00e8me")

def simple():
    return lorp.Formatter(layout="simple")


# ---- the type and its options ------------------------------------------------

def test_formatter_stands_beside_the_published_names():
    assert "Formatter" not in lorp.__all__
    namespace = {}
    exec("from lorp import *", namespace)
    assert "Formatter" not in namespace
    # Older interpreters drop the signature of a type made from a spec.
    assert lorp.Formatter.__text_signature__ in (
        "(*, layout='paged', base_dir=None, max_pages=None, fonts=None, font_dirs=None, "
        "compress=True, title=None, author=None, subject=None, language=None, pdf_a=False, "
        "user_password=None, owner_password=None, permissions=None)", None)
    for method in ("pdf", "svg", "text"):
        assert getattr(lorp.Formatter, method).__text_signature__ == "($self, fo)"
    assert lorp.Formatter.write.__text_signature__ == "($self, input_path, output_path)"
    with pytest.raises(TypeError):
        type("Sub", (lorp.Formatter,), {})
    with pytest.raises(AttributeError):
        simple().layout = "paged"


@pytest.mark.parametrize("kwargs, expected", [
    ({}, "Formatter(layout='paged', base_dir=None, max_pages=None)"),
    ({"layout": "simple", "base_dir": None, "max_pages": None},
     "Formatter(layout='simple', base_dir=None, max_pages=None)"),
    ({"base_dir": "/", "max_pages": 1}, "Formatter(layout='paged', base_dir='/', max_pages=1)"),
    ({"base_dir": pathlib.Path("/tmp"), "max_pages": 2**32 - 1},
     "Formatter(layout='paged', base_dir='/tmp', max_pages=4294967295)"),
    ({"base_dir": b"/"}, "Formatter(layout='paged', base_dir='/', max_pages=None)"),
])
def test_repr_shows_the_options(kwargs, expected):
    assert repr(lorp.Formatter(**kwargs)) == expected


class FailingPath:
    def __fspath__(self):
        raise KeyError("no path today")


# (args, kwargs, exception, text the message holds)
BAD_OPTIONS = [
    (("simple",), {}, TypeError, "positional"),
    ((), {"engine": "simple"}, TypeError, "engine"),
    ((), {"layout": None}, TypeError, "'layout' must be str, not NoneType"),
    ((), {"layout": b"paged"}, TypeError, "'layout' must be str, not bytes"),
    ((), {"layout": "Paged"}, ValueError, "'layout' must be 'paged' or 'simple', not 'Paged'"),
    ((), {"base_dir": 1}, TypeError, "'base_dir' must be str, bytes or os.PathLike, not int"),
    ((), {"base_dir": ""}, ValueError, "'base_dir' must not be empty"),
    ((), {"base_dir": "/tmp\0x"}, ValueError, "'base_dir' must not contain a NUL character"),
    ((), {"base_dir": "/no/such/folder"}, ValueError, "'base_dir' is not a folder: '/no/such/folder'"),
    ((), {"base_dir": __file__}, ValueError, "'base_dir' is not a folder"),
    ((), {"base_dir": FailingPath()}, KeyError, "no path today"),
    ((), {"max_pages": 0}, ValueError, "'max_pages' must be at least 1, not 0"),
    ((), {"max_pages": -(2**70)}, ValueError, "'max_pages' must be at least 1"),
    ((), {"max_pages": 2**32}, ValueError, "'max_pages' must be at most 4294967295, not 4294967296"),
    ((), {"max_pages": 2**70}, ValueError, "'max_pages' must be at most 4294967295"),
    ((), {"max_pages": True}, TypeError, "'max_pages' must be int or None, not bool"),
    ((), {"max_pages": 2.0}, TypeError, "'max_pages' must be int or None, not float"),
    ((), {"max_pages": "3"}, TypeError, "'max_pages' must be int or None, not str"),
]


@pytest.mark.parametrize("args, kwargs, exception, text", BAD_OPTIONS)
def test_bad_options_are_refused_when_the_formatter_is_made(args, kwargs, exception, text):
    with pytest.raises(exception) as raised:
        lorp.Formatter(*args, **kwargs)
    assert text in str(raised.value)


# ---- the simple layout ---------------------------------------------------------

DOCUMENTS = [MINIMAL, TWO_PAGES, CAFE] + [path.read_text(encoding="utf-8") for path in EXAMPLES]
METHODS = [("pdf", "convert_to_pdf"), ("svg", "convert_to_svg"), ("text", "convert_to_text")]


@pytest.mark.parametrize("method, conversion", METHODS)
def test_simple_layout_gives_the_converters_bytes(method, conversion):
    converter, formatter = lorp.LorpConverter(), simple()
    for document in DOCUMENTS:
        expected = getattr(converter, conversion)(document)
        assert getattr(formatter, method)(document) == expected
        assert getattr(formatter, method)(fo=document.encode()) == expected


@pytest.fixture
def folder(tmp_path):
    (tmp_path / "in.fo").write_text(CAFE, encoding="utf-8")
    return tmp_path


@pytest.mark.parametrize("output_name, conversion", OUTPUT_NAMES)
def test_write_matches_convert_file(folder, output_name, conversion):
    written, converted = folder / output_name, folder / ("converted-" + output_name)
    assert simple().write(str(folder / "in.fo"), str(written)) is None
    lorp.LorpConverter().convert_file(str(folder / "in.fo"), str(converted))
    assert written.read_bytes() == converted.read_bytes()
    assert sorted(p.name for p in folder.iterdir()) == sorted(
        ["in.fo", written.name, converted.name])


def test_failures_raise_what_the_converter_raises(folder):
    formatter, converter = simple(), lorp.LorpConverter()
    for method, conversion in METHODS:
        with pytest.raises(RuntimeError) as raised:
            getattr(formatter, method)(MALFORMED)
        assert raised.value.args == (converter.validate(MALFORMED)[2],)

    (folder / "latin1.fo").write_bytes(CAFE.encode("latin-1"))  # no declaration: not UTF-8
    (folder / "malformed.fo").write_text(MALFORMED, encoding="utf-8")
    output = str(folder / "out.pdf")
    cases = [  # (input, output, exception)
        (str(folder / "missing.fo"), output, OSError),
        (str(folder / "latin1.fo"), output, OSError),
        ("in\0.fo", output, OSError),
        (str(folder / "malformed.fo"), output, RuntimeError),
        (str(folder / "in.fo"), str(folder / "no" / "dir" / "out.pdf"), OSError),
        (str(folder / "in.fo"), "out\0.pdf", OSError),
    ]
    for input_path, output_path, exception in cases:
        with pytest.raises(exception) as written:
            formatter.write(input_path, output_path)
        with pytest.raises(exception) as converted:
            converter.convert_file(input_path, output_path)
        assert written.value.args == converted.value.args
        assert exception is OSError or not isinstance(written.value, OSError)
    assert not (folder / "out.pdf").exists()


@pytest.mark.parametrize("method, args, text", [
    ("text", (1,), "text() argument 'fo' must be str or bytes, not int"),
    ("pdf", (None,), "pdf() argument 'fo' must be str or bytes, not NoneType"),
    ("svg", (bytearray(b"<a/>"),), "svg() argument 'fo' must be str or bytes, not bytearray"),
    ("text", (), "'fo'"),
    ("text", ("", ""), "text()"),
    ("write", (1, "out.pdf"), "write() argument 'input_path' must be str, bytes or os.PathLike"),
    ("write", ("in.fo", None), "write() argument 'output_path' must be str, bytes or os.PathLike"),
    ("write", ("in.fo",), "'output_path'"),
])
def test_argument_errors_name_the_parameter(method, args, text):
    with pytest.raises(TypeError) as raised:
        getattr(simple(), method)(*args)
    assert text in str(raised.value)


def test_text_that_is_not_unicode_is_refused():
    with pytest.raises(UnicodeEncodeError):
        simple().text("<a>\ud800</a>")


# ---- documents as bytes --------------------------------------------------------

def declared(encoding, document=CAFE):
    return f'<?xml version="1.0" encoding="{encoding}"?>\n{document}'


# (label, document bytes): each reads as CAFE does.
ENCODED = [
    ("UTF-8 by default", CAFE.encode("utf-8")),
    ("UTF-8 with its byte order mark", CAFE.encode("utf-8-sig")),
    ("declared UTF-8", declared("UTF-8").encode("utf-8")),
    ("UTF-16 with its byte order mark", declared("UTF-16").encode("utf-16")),
    ("UTF-16BE with its byte order mark", b"\xfe\xff" + declared("UTF-16").encode("utf-16-be")),
    ("ISO-8859-1", declared("ISO-8859-1").encode("latin-1")),
    ("latin1 in lower case", declared("latin1").encode("latin-1")),
    ("US-ASCII with character references",
     declared("US-ASCII", CAFE.replace("\u00e9", "&#233;").replace("\u00e8", "&#xE8;"))
     .encode("ascii")),
]


@pytest.mark.parametrize("label, document", ENCODED, ids=[label for label, _ in ENCODED])
def test_bytes_are_read_in_their_declared_encoding(label, document, tmp_path):
    expected = simple().text(CAFE)
    assert "Caf\u00e9 cr\u00e8me" in expected
    assert simple().text(document) == expected
    # Files are read the same way.
    (tmp_path / "in.fo").write_bytes(document)
    simple().write(tmp_path / "in.fo", tmp_path / "out.txt")
    assert (tmp_path / "out.txt").read_text(encoding="utf-8") == expected


@pytest.mark.parametrize("document, text", [
    (declared("EBCDIC-US").encode(), "unsupported encoding 'EBCDIC-US'"),
    (declared("windows-1252").encode("cp1252"), "unsupported encoding 'windows-1252'"),
    (CAFE.encode("latin-1"), "stream did not contain valid UTF-8"),
    (declared("US-ASCII").encode("utf-8"), "stream did not contain valid US-ASCII"),
    (declared("UTF-16").encode("utf-8"), "stream did not contain valid UTF-16"),
    (CAFE.encode("utf-16")[:-1], "stream did not contain valid UTF-16"),
])
def test_bytes_in_other_encodings_are_refused(document, text, tmp_path):
    with pytest.raises(ValueError) as raised:
        simple().pdf(document)
    assert raised.value.args == (text,)
    # In a file, a read failure as the converter reports them.
    (tmp_path / "in.fo").write_bytes(document)
    with pytest.raises(OSError) as raised:
        simple().write(tmp_path / "in.fo", tmp_path / "out.pdf")
    assert raised.value.args == (f"Failed to read {tmp_path / 'in.fo'}: {text}",)


# ---- paths and the write -------------------------------------------------------

class PathLike:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


def test_paths_may_be_str_bytes_or_path_like(folder):
    expected = simple().pdf(CAFE)
    source = folder / "in.fo"
    for input_path, output_path in [
        (source, folder / "a.pdf"),
        (bytes(source), bytes(folder / "b.pdf")),
        (PathLike(str(source)), PathLike(bytes(folder / "c.pdf"))),
    ]:
        simple().write(input_path=input_path, output_path=output_path)
        assert pathlib.Path(os.fsdecode(os.fspath(output_path))).read_bytes() == expected
    with pytest.raises(OSError) as raised:
        simple().write(PathLike(str(folder / "missing.fo")), folder / "d.pdf")
    assert raised.value.args == (
        f"Failed to read {folder / 'missing.fo'}: No such file or directory (os error 2)",)


def test_write_keeps_the_old_file_until_the_new_one_is_complete(folder):
    output = folder / "out.pdf"
    output.write_bytes(b"old")
    output.chmod(0o640)
    (folder / "malformed.fo").write_text(MALFORMED, encoding="utf-8")
    with pytest.raises(RuntimeError):
        simple().write(folder / "malformed.fo", output)
    assert output.read_bytes() == b"old"

    simple().write(folder / "in.fo", output)
    assert output.read_bytes() == simple().pdf(CAFE)
    assert stat.S_IMODE(output.stat().st_mode) == 0o640
    assert sorted(p.name for p in folder.iterdir()) == ["in.fo", "malformed.fo", "out.pdf"]


# A child process whose files may not grow past 4 KiB: the PDF (some 14 KB)
# cannot be written, and the old output must survive whole. The converter's
# convert_file replaces its output the same way as the Formatter's write.
SIZE_LIMITED_WRITE = textwrap.dedent("""
    import resource, sys
    import lorp
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))
    try:
        {call}(sys.argv[1], sys.argv[2])
    except OSError as error:
        print(error.args[0])
""")


@pytest.mark.parametrize("call", ['lorp.Formatter(layout="simple").write',
                                  "lorp.LorpConverter().convert_file"])
def test_a_write_that_fails_half_way_leaves_the_old_file(folder, call):
    blocks = "".join(f"<fo:block>Paragraph {i}</fo:block>" for i in range(200))
    (folder / "in.fo").write_text(MINIMAL.replace("<fo:block>Hello</fo:block>", blocks),
                                  encoding="utf-8")
    assert len(simple().pdf((folder / "in.fo").read_text(encoding="utf-8"))) > 4096
    output = folder / "out.pdf"
    output.write_bytes(b"old")
    done = subprocess.run(
        [sys.executable, "-c", SIZE_LIMITED_WRITE.format(call=call), str(folder / "in.fo"),
         str(output)],
        capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout == f"Failed to write {output}: File too large (os error 27)\n"
    assert output.read_bytes() == b"old"
    assert sorted(p.name for p in folder.iterdir()) == ["in.fo", "out.pdf"]


# ---- the paged layout ----------------------------------------------------------

def test_paged_layout_is_the_default_and_gives_every_format():
    formatter = lorp.Formatter()
    assert formatter.pdf(MINIMAL).startswith(b"%PDF-")
    assert "Hello" in formatter.text(MINIMAL)
    assert ElementTree.fromstring(formatter.svg(MINIMAL).encode()).tag.endswith("svg")


def test_paged_pages_stack_in_svg_and_part_with_a_form_feed_in_text():
    formatter = lorp.Formatter(layout="paged")
    text = formatter.text(TWO_PAGES.encode("utf-16"))
    first, second = text.split("\f")
    assert "one" in first and "two" in second and "--- Page" not in text

    svg = ElementTree.fromstring(formatter.svg(TWO_PAGES).encode())
    width, height = float(svg.get("width")), float(svg.get("height"))
    assert svg.get("viewBox") == f"0 0 {svg.get('width')} {svg.get('height')}"
    assert height >= 2 * 841.89 + 10 and width >= 595.27
    groups = svg.findall("{http://www.w3.org/2000/svg}g")
    assert [g.get("transform") for g in groups] == ["translate(0 0)", "translate(0 851.89)"]


def test_paged_layout_stops_past_max_pages():
    assert lorp.Formatter(max_pages=2).text(TWO_PAGES)
    with pytest.raises(RuntimeError):
        lorp.Formatter(max_pages=1).text(TWO_PAGES)


def one_pixel_png():
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


def test_paged_images_resolve_against_base_dir_or_the_input_folder(tmp_path):
    (tmp_path / "pic.png").write_bytes(one_pixel_png())
    document = MINIMAL.replace("Hello", '<fo:external-graphic src="pic.png"/>')
    assert b"/Subtype /Image" in lorp.Formatter(base_dir=tmp_path).pdf(document)
    (tmp_path / "in.fo").write_text(document, encoding="utf-8")
    lorp.Formatter().write(tmp_path / "in.fo", tmp_path / "out.pdf")
    assert b"/Subtype /Image" in (tmp_path / "out.pdf").read_bytes()


# One transparent pixel as GIF, and a 2x1 black-and-white palette PNG.
ONE_PIXEL_GIF = "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"


def palette_png():
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 1, 3, 0, 0, 0))
            + chunk(b"PLTE", b"\x00\x00\x00\xff\xff\xff")
            + chunk(b"IDAT", zlib.compress(b"\x00\x40")) + chunk(b"IEND", b""))


def test_paged_images_take_gif_and_palette_png(tmp_path):
    (tmp_path / "palette.png").write_bytes(palette_png())
    graphics = (f'<fo:external-graphic src="data:image/gif;base64,{ONE_PIXEL_GIF}"/>'
                '<fo:external-graphic src="palette.png"/>')
    document = MINIMAL.replace("Hello", graphics)
    formatter = lorp.Formatter(base_dir=tmp_path)
    (tmp_path / "out.pdf").write_bytes(formatter.pdf(document))
    listing = subprocess.run(["pdfimages", "-list", str(tmp_path / "out.pdf")],
                             capture_output=True, text=True, check=True).stdout.splitlines()[2:]
    # page, num, type, width, height, color: the pixel and the pair, both RGB.
    assert [line.split()[3:6] for line in listing] == [["1", "1", "rgb"], ["2", "1", "rgb"]]
    svg = formatter.svg(document)
    assert svg.count('href="data:image/png;base64,') == 2
