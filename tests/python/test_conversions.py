"""The conversions and convert_file as Python sees them: result types, the
file written, and which failures become RuntimeError and which OSError."""

import os

import pytest

from conftest import MALFORMED, MINIMAL, OUTPUT_NAMES

import lorp


# (name, result type)
CONVERSIONS = [("convert_to_pdf", bytes), ("convert_to_svg", str), ("convert_to_text", str)]


@pytest.mark.parametrize("name, result_type", CONVERSIONS)
def test_conversion_results_ignore_verbose_and_match_the_module_function(name, result_type):
    quiet, chatty = lorp.LorpConverter(), lorp.LorpConverter()
    chatty.verbose = True
    result = getattr(quiet, name)(MINIMAL)
    assert type(result) is result_type and result
    assert getattr(chatty, name)(fo_xml=MINIMAL) == result
    if hasattr(lorp, name):
        assert getattr(lorp, name)(MINIMAL) == result


@pytest.mark.parametrize("name", [name for name, _ in CONVERSIONS])
def test_conversion_failure_is_runtime_error_with_the_message(name):
    converter = lorp.LorpConverter()
    with pytest.raises(RuntimeError) as raised:
        getattr(converter, name)(MALFORMED)
    assert not isinstance(raised.value, OSError)
    (message,) = raised.value.args
    assert message == converter.validate(MALFORMED)[2]


@pytest.fixture
def files(tmp_path):
    source = tmp_path / "in.fo"
    source.write_text(MINIMAL, encoding="utf-8")
    return tmp_path, str(source)


@pytest.mark.parametrize("output_name, method", OUTPUT_NAMES)
def test_convert_file_writes_the_format_of_the_extension(converter, files, output_name, method):
    tmp_path, source = files
    output = tmp_path / output_name
    assert converter.convert_file(source, str(output)) is None
    expected = getattr(converter, method)(MINIMAL)
    assert output.read_bytes() == (expected if type(expected) is bytes else expected.encode())


def test_convert_file_failures_map_to_their_exceptions(converter, files):
    tmp_path, source = files
    missing = str(tmp_path / "missing.fo")
    output = tmp_path / "out.pdf"

    with pytest.raises(IOError) as raised:
        converter.convert_file(missing, str(output))
    assert raised.value.args == (f"Failed to read {missing}: No such file or directory (os error 2)",)
    assert not output.exists()

    latin1 = tmp_path / "latin1.fo"
    latin1.write_bytes(MINIMAL.replace("Hello", "caf\xe9").encode("latin-1"))
    with pytest.raises(OSError) as raised:
        converter.convert_file(str(latin1), str(output))
    assert raised.value.args == (f"Failed to read {latin1}: stream did not contain valid UTF-8",)

    with pytest.raises(OSError) as raised:
        converter.convert_file("in\0.fo", str(output))
    assert raised.value.args == (
        "Failed to read in\0.fo: file name contained an unexpected NUL byte",)

    malformed = tmp_path / "malformed.fo"
    malformed.write_text(MALFORMED, encoding="utf-8")
    with pytest.raises(RuntimeError):
        converter.convert_file(str(malformed), str(output))
    assert not output.exists()

    unwritable = str(tmp_path / "no" / "dir" / "out.pdf")
    with pytest.raises(OSError) as raised:
        converter.convert_file(source, unwritable)
    assert raised.value.args == (
        f"Failed to write {unwritable}: No such file or directory (os error 2)",)

    with pytest.raises(OSError) as raised:
        converter.convert_file(source, "out\0.pdf")
    assert raised.value.args == (
        "Failed to write out\0.pdf: file name contained an unexpected NUL byte",)


def test_convert_file_takes_undecodable_file_names_as_python_gives_them(converter, files):
    tmp_path, _ = files
    raw = os.fsencode(str(tmp_path)) + b"/caf\xe9.fo"  # not UTF-8
    with open(raw, "w", encoding="utf-8") as source:
        source.write(MINIMAL)
    name = os.fsdecode(raw)  # the surrogate-escaped str os.listdir would give
    converter.convert_file(name, str(tmp_path / "out.pdf"))
    assert (tmp_path / "out.pdf").read_bytes() == converter.convert_to_pdf(MINIMAL)

    missing = name.replace(".fo", ".gone")
    with pytest.raises(OSError) as raised:
        converter.convert_file(missing, str(tmp_path / "out.pdf"))
    assert raised.value.args == (f"Failed to read {missing}: No such file or directory (os error 2)",)


def in_flow(blocks):
    return MINIMAL.replace("<fo:block>Hello</fo:block>", blocks)


# (blocks, text): white space trimmed off the runs of a block still parts
# their words in the text, once; runs written together stay together.
SEPARATED_RUNS = [
    ("<fo:block>Hello <fo:inline>World</fo:inline></fo:block>", "Hello World\n"),
    ("<fo:block>Page <fo:page-number/> of 3</fo:block>", "Page 1 of 3\n"),
    ("<fo:block><fo:inline>A</fo:inline>\n  <fo:inline>B</fo:inline>C<fo:inline> D</fo:inline>"
     "</fo:block>", "A BC D\n"),
    ("<fo:block>Contents <fo:leader leader-pattern='dots' leader-pattern-width='100pt'/> 5"
     "</fo:block>", "Contents .... 5\n"),
    ("<fo:block>a <fo:leader/>b<fo:page-number/>c</fo:block>", "a b1c\n"),
    ("<fo:block> one </fo:block>\n<fo:block> two <fo:inline/></fo:block>", "one\ntwo\n"),
]


@pytest.mark.parametrize("blocks, text", SEPARATED_RUNS)
def test_text_parts_runs_where_the_source_had_white_space(converter, blocks, text):
    assert converter.convert_to_text(in_flow(blocks)) == text
    # Only the text shows it: the drawn outputs are those of the runs written
    # without the white space.
    glued = in_flow(" ".join(blocks.split()).replace("> ", ">").replace(" <", "<"))
    assert converter.convert_to_pdf(in_flow(blocks)) == converter.convert_to_pdf(glued)
    assert converter.convert_to_svg(in_flow(blocks)) == converter.convert_to_svg(glued)


def test_font_weight_and_style_keywords_reach_the_svg_not_the_pdf_font(converter):
    document = in_flow(
        "<fo:block font-weight='bold' font-style='italic'>a"
        "<fo:inline font-weight='bolder'>b</fo:inline>"
        "<fo:inline font-weight='lighter' font-style='oblique'>c</fo:inline></fo:block>"
        "<fo:block font-weight='bolder'>d<fo:inline font-style='normal'>e</fo:inline></fo:block>")
    texts = [line.split(">")[0] for line in converter.convert_to_svg(document).splitlines()
             if "<text " in line]
    attributes = [(' font-weight="900"' in t, ' font-weight="700"' in t, "font-style" in t)
                  for t in texts]
    assert attributes == [
        (False, True, True),    # bold italic
        (True, False, True),    # bolder than bold
        (False, False, True),   # lighter than bold: 400, which is not written; oblique as italic
        (False, True, False),   # bolder than the initial normal
        (False, True, False),   # the block's weight, not stepped again by what inherits it
    ]
    plain = in_flow("<fo:block>a<fo:inline>b</fo:inline><fo:inline>c</fo:inline></fo:block>"
                    "<fo:block>d<fo:inline>e</fo:inline></fo:block>")
    assert converter.convert_to_pdf(document) == converter.convert_to_pdf(plain)
