"""Block-containers, inline-containers and right-to-left text in the paged
layout, judged by real readers: word boxes from pdftotext, pixels from
pdftoppm, the SVG parsed and drawn by rsvg-convert, and the text output."""

import re
import subprocess
from xml.etree import ElementTree

import pytest

import lorp
from test_paged_inline import document, first, pixels, tool, words

SVG_NS = "http://www.w3.org/2000/svg"
FLOW_BODY = 'margin-left="20pt" margin-top="10pt"'


def container(attributes, content="<fo:block>Inside</fo:block>"):
    return f"<fo:block-container {attributes}>{content}</fo:block-container>"


# ---- positioned containers ------------------------------------------------------

@pytest.mark.parametrize("attributes, left, top", [
    # against the region's content, which starts at (20, 10) on the page
    ('absolute-position="absolute" left="30pt" top="50pt"', 50, 60),
    ('absolute-position="absolute" right="30pt" bottom="20pt" width="100pt" height="40pt"',
     300 - 30 - 100, 200 - 20 - 40),
    ('absolute-position="absolute" left="10%" top="10pt"', 20 + 28, 20),
    ('position="absolute" left="30pt" top="50pt"', 50, 60),
    # against the page
    ('absolute-position="fixed" left="30pt" top="50pt"', 30, 50),
    ('absolute-position="fixed" right="0pt" bottom="0pt" width="60pt" height="24pt"',
     300 - 60, 200 - 24),
])
def test_positioned_containers_stand_out_of_the_flow(attributes, left, top, tmp_path):
    fo = document("<fo:block>Before</fo:block>" + container(attributes)
                  + "<fo:block>After</fo:block>", body=FLOW_BODY)
    found, _ = words(fo, tmp_path)
    inside, before, after = first(found, "Inside"), first(found, "Before"), first(found, "After")
    assert inside[1] == pytest.approx(left, abs=1.5)
    assert top <= inside[2] <= top + 4
    # The flow goes on as if the container were not there.
    assert after[2] == pytest.approx(before[2] + 12, abs=0.5)


# ---- fixed size, alignment and clipping ----------------------------------------

@pytest.mark.parametrize("align, shift", [("before", 0), ("auto", 0), ("center", 44),
                                          ("after", 88)])
def test_display_align_places_the_content_in_a_fixed_height(align, shift, tmp_path):
    fo = document(container(f'height="100pt" display-align="{align}"')
                  + "<fo:block>After</fo:block>")
    found, _ = words(fo, tmp_path)
    assert first(found, "Inside")[2] == pytest.approx(first(found, "After")[2] - 100 + shift,
                                                      abs=0.5)


@pytest.mark.parametrize("overflow, inked", [("hidden", False), ("visible", True),
                                             ("error-if-overflow", False)])
def test_content_taller_than_the_container_is_clipped_when_hidden(overflow, inked, tmp_path):
    lines = "".join("<fo:block>XXXXXXXX</fo:block>" for _ in range(6))
    fo = document(container(f'height="24pt" overflow="{overflow}"', lines))
    at = pixels(fo, tmp_path)
    below = [at(x, y) for x in range(2, 50, 2) for y in range(30, 70, 2)]
    assert any(sum(p) < 300 for p in below) == inked
    assert ("clip-path" in lorp.Formatter().svg(fo)) != inked
    assert (" re W n" in pdf_content(fo, tmp_path)) != inked


# ---- rotation -------------------------------------------------------------------

@pytest.mark.parametrize("orientation, rotate, box", [
    # width and height are the content's own: turned a quarter, its lines run
    # down or up the page
    ("90", "rotate(-90)", (60, 80)),
    ("-270", "rotate(-90)", (60, 80)),
    ("180", "rotate(180)", (80, 60)),
    ("270", "rotate(90)", (60, 80)),
])
def test_reference_orientation_turns_the_content(orientation, rotate, box, tmp_path):
    fo = document(container(f'reference-orientation="{orientation}" width="80pt" height="60pt"',
                            "<fo:block>Turned words</fo:block>"))
    assert "Turned words" in lorp.Formatter().text(fo)

    svg = lorp.Formatter().svg(fo)
    root = ElementTree.fromstring(svg)
    groups = [g for g in root.iter(f"{{{SVG_NS}}}g") if rotate in g.get("transform", "")]
    assert len(groups) == 1
    assert [t.text for t in groups[0].iter(f"{{{SVG_NS}}}text")] == ["Turned words"]
    (tmp_path / "out.svg").write_text(svg)
    subprocess.run([tool("rsvg-convert"), "-o", str(tmp_path / "out.png"),
                    str(tmp_path / "out.svg")], check=True)

    found, _ = words(fo, tmp_path)
    assert sorted(w[0] for w in found) == ["Turned", "words"]
    for w in found:  # inside the container's box on the page
        assert -0.5 <= w[1] and w[3] <= box[0] + 0.5 and -0.5 <= w[2] and w[4] <= box[1] + 0.5


def pdf_content(fo, tmp_path):
    """The page's content stream, uncompressed by qpdf."""
    pdf = tmp_path / "in.pdf"
    pdf.write_bytes(lorp.Formatter().pdf(fo))
    subprocess.run([tool("qpdf"), "--qdf", "--object-streams=disable", str(pdf),
                    str(tmp_path / "plain.pdf")], check=True)
    return (tmp_path / "plain.pdf").read_bytes().decode("latin-1")


@pytest.mark.parametrize("orientation, matrix", [
    ("90", "0 1 -1 0"), ("180", "-1 0 0 -1"), ("270", "0 -1 1 0")])
def test_the_pdf_turns_the_frame_with_a_matrix(orientation, matrix, tmp_path):
    fo = document(container(f'reference-orientation="{orientation}" width="80pt" height="60pt"',
                            "<fo:block>Turned</fo:block>"))
    assert re.search(r"q " + matrix + r" [-\d.]+ [-\d.]+ cm\n", pdf_content(fo, tmp_path))


# ---- inline-container -----------------------------------------------------------

def test_an_inline_container_stands_in_its_line_on_its_first_baseline(tmp_path):
    fo = document("<fo:block>Before <fo:inline-container inline-progression-dimension=\"60pt\">"
                  "<fo:block>First</fo:block><fo:block>Second</fo:block></fo:inline-container>"
                  " after</fo:block><fo:block>Next</fo:block>")
    found, _ = words(fo, tmp_path)
    before, first_line, second = first(found, "Before"), first(found, "First"), first(found,
                                                                                         "Second")
    after, following = first(found, "after"), first(found, "Next")
    assert first_line[4] == pytest.approx(before[4], abs=0.1)  # one baseline
    assert after[4] == pytest.approx(before[4], abs=0.1)
    assert second[2] == pytest.approx(first_line[2] + 12, abs=0.5)
    assert first_line[1] == pytest.approx(before[3] + 2.78, abs=0.5)  # after a space
    assert after[1] >= first_line[1] + 60  # past the container's width
    assert following[2] >= second[4]  # the line grew to hold the container


# ---- right to left ---------------------------------------------------------------

HEBREW = "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"  # "shalom olam"


def hebrew_document(flow):
    return document(flow).replace('font-family="Helvetica"', 'font-family="DejaVu Sans"').replace(
        'line-height="12pt"', 'line-height="16pt"')


def test_hebrew_lines_come_out_in_visual_order(tmp_path):
    fo = hebrew_document(f"<fo:block>abc {HEBREW} def</fo:block>"
                         f'<fo:block writing-mode="rl-tb">{HEBREW} end.</fo:block>'
                         '<fo:block>x <fo:bidi-override direction="rtl" unicode-bidi="bidi-override">'
                         "abc</fo:bidi-override> y</fo:block>")
    text = lorp.Formatter().text(fo).split("\n")
    reversed_hebrew = " ".join(word[::-1] for word in reversed(HEBREW.split(" ")))
    assert f"abc {reversed_hebrew} def" in text
    assert f".end {reversed_hebrew}" in text
    assert "x cba y" in text
    # A reader puts the words back in logical order.
    (tmp_path / "he.pdf").write_bytes(lorp.Formatter().pdf(fo))
    read = subprocess.run([tool("pdftotext"), "-layout", str(tmp_path / "he.pdf"), "-"],
                          capture_output=True, text=True, check=True).stdout
    assert read.count(HEBREW) == 2
    found, (width, _) = words(fo, tmp_path)
    # rl-tb starts its lines at the right.
    end = first(found, ".end")
    assert max(w[3] for w in found if w[2] == end[2]) == pytest.approx(width, abs=1)


@pytest.mark.parametrize("align, at_right", [("start", True), ("end", False), ("left", False),
                                             ("right", True)])
def test_text_align_follows_the_direction(align, at_right, tmp_path):
    fo = hebrew_document(f'<fo:block direction="rtl" text-align="{align}">{HEBREW}</fo:block>')
    found, (width, _) = words(fo, tmp_path)
    right = max(w[3] for w in found)
    left = min(w[1] for w in found)
    assert (right == pytest.approx(width, abs=1)) == at_right
    assert (left == pytest.approx(0, abs=1)) == (not at_right)


@pytest.mark.parametrize("master, body, rotate", [
    ("", 'reference-orientation="90"', "rotate(-90)"),
    ('reference-orientation="270"', "", "rotate(90)"),
    ('reference-orientation="90"', 'reference-orientation="180"', "rotate(180)"),
])
def test_a_turned_body_region_fills_its_turned_frame(master, body, rotate, tmp_path):
    # Lines as long as the page is high: 200pt, where the page is 300pt wide.
    flow = "<fo:block>" + " ".join(["word"] * 60) + "</fo:block>"
    fo = document(flow, f'page-width="300pt" page-height="200pt" {master}', body)
    assert rotate in lorp.Formatter().svg(fo)
    found, _ = words(fo, tmp_path)
    assert len(found) == 60
    for w in found:
        assert -0.5 <= w[1] and w[3] <= 300.5 and -0.5 <= w[2] and w[4] <= 200.5
    lines = {round(w[1]) for w in found} if rotate != "rotate(180)" else {round(w[2]) for w in found}
    line_width = 200 if rotate != "rotate(180)" else 300
    assert len(lines) == pytest.approx(60 * 22.8 / line_width, abs=1.5)


@pytest.mark.parametrize("master, region, rotate, left", [
    # The start region is 40pt wide and 200pt high: turned a quarter, its one
    # line runs 200pt along the page's left edge, at the frame's top or foot.
    ("", 'reference-orientation="90"', "rotate(-90)", 0),
    ("", 'reference-orientation="90" display-align="after"', "rotate(-90)", 28),
    ('reference-orientation="270"', "", "rotate(90)", 28),
    # A region's own orientation wins over the master's.
    ('reference-orientation="270"', 'reference-orientation="0"', None, 0),
])
def test_turned_outer_regions_fill_their_turned_frame(master, region, rotate, left, tmp_path):
    fo = (f'<fo:root xmlns:fo="http://www.w3.org/1999/XSL/Format"><fo:layout-master-set>'
          f'<fo:simple-page-master master-name="p" page-width="300pt" page-height="200pt" {master}>'
          f'<fo:region-body margin-left="40pt"/><fo:region-start extent="40pt" {region}/>'
          "</fo:simple-page-master></fo:layout-master-set>"
          '<fo:page-sequence master-reference="p" font-family="Helvetica" font-size="10pt" '
          'line-height="12pt"><fo:static-content flow-name="xsl-region-start"><fo:block>'
          + " ".join(["side"] * 8) + "</fo:block></fo:static-content>"
          '<fo:flow flow-name="xsl-region-body"><fo:block>Body</fo:block></fo:flow>'
          "</fo:page-sequence></fo:root>")
    if rotate:
        assert rotate in lorp.Formatter().svg(fo)
    found, _ = words(fo, tmp_path)
    side = [w for w in found if w[0] == "side"]
    assert len(side) == 8
    for w in side:
        assert -0.5 <= w[1] and w[3] <= 40.5
        if rotate:
            assert left - 0.5 <= w[1] and w[3] <= left + 12.5
    # One line turned; unturned, two words to each of four lines.
    assert len({round(w[2 if rotate else 1]) for w in side}) == (8 if rotate else 2)


ARABIC = "\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645"  # "salam alaikum"


def test_arabic_letters_join_and_read_back_in_logical_order(tmp_path):
    fo = hebrew_document(f'<fo:block writing-mode="rl-tb">{ARABIC}</fo:block>'
                         f"<fo:block>abc {ARABIC} def</fo:block>")
    (tmp_path / "ar.pdf").write_bytes(lorp.Formatter().pdf(fo))
    read = subprocess.run([tool("pdftotext"), str(tmp_path / "ar.pdf"), "-"],
                          capture_output=True, text=True, check=True).stdout
    assert read.count(ARABIC) == 2
    # Shaped, the nine letters of each line show as eight glyphs (lam and alef
    # make one), each shown by a code of its own glyph, none by a character's;
    # the space between the words is shown by its glyph too.
    content = pdf_content(fo, tmp_path)
    runs = re.findall(r"\[((?:<[0-9a-fA-F]+>|[-\d. ]+)+)\] TJ", content)
    codes = [[int(code[k:k + 4], 16) for code in re.findall(r"<([0-9a-fA-F]+)>", run)
              for k in range(0, len(code), 4)] for run in runs]
    shaped = [run for run in codes if any(c >= 0xD800 for c in run)]
    assert [len(run) for run in shaped] == [9, 9]
    assert all(c >= 0xD800 for run in shaped for c in run)
    assert not any(0x0600 <= c <= 0x06FF for run in codes for c in run)
    # The viewer of the SVG is given the characters in logical order, right to left.
    svg = lorp.Formatter().svg(fo)
    assert svg.count(f'direction="rtl" unicode-bidi="bidi-override"') == 2
    assert svg.count(ARABIC) == 2
