"""The paged layout's page geometry, inline alignment, spacing, decoration,
inline boxes and leaders, judged on the PDF and SVG by real readers: word
boxes from pdftotext, pixels from pdftoppm, the SVG from rsvg-convert."""

import re
import shutil
import subprocess
from xml.etree import ElementTree

import pytest

import lorp

FO_NS = "http://www.w3.org/1999/XSL/Format"
SVG_NS = "http://www.w3.org/2000/svg"


def tool(name):
    path = shutil.which(name)
    if path is None:
        pytest.skip(f"{name} is not installed")
    return path


def document(flow, master='page-width="300pt" page-height="200pt"', body=""):
    return (f'<fo:root xmlns:fo="{FO_NS}"><fo:layout-master-set>'
            f'<fo:simple-page-master master-name="p" {master}><fo:region-body {body}/>'
            "</fo:simple-page-master></fo:layout-master-set>"
            '<fo:page-sequence master-reference="p" font-family="Helvetica" font-size="10pt" '
            'line-height="12pt"><fo:flow flow-name="xsl-region-body">'
            f"{flow}</fo:flow></fo:page-sequence></fo:root>")


def words(fo, tmp_path):
    """The words pdftotext finds, as (text, x_min, y_min, x_max, y_max) in
    points, and the page's width and height."""
    pdf = tmp_path / "out.pdf"
    pdf.write_bytes(lorp.Formatter().pdf(fo))
    done = subprocess.run([tool("pdftotext"), "-bbox", str(pdf), "-"],
                          capture_output=True, text=True, check=True)
    page = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', done.stdout)
    found = [(m[5], float(m[1]), float(m[2]), float(m[3]), float(m[4])) for m in re.finditer(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
        done.stdout)]
    return found, (float(page[1]), float(page[2]))


def pixels(fo, tmp_path):
    """The first page drawn by pdftoppm at 72 dpi: a function giving the
    (r, g, b) at (x, y) in points."""
    pdf = tmp_path / "out.pdf"
    pdf.write_bytes(lorp.Formatter().pdf(fo))
    tool("pdftoppm")
    subprocess.run(["pdftoppm", "-r", "72", "-singlefile", str(pdf), str(tmp_path / "page")],
                   check=True)
    data = (tmp_path / "page.ppm").read_bytes()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width = int(header[1])
    raster = data[header.end():]

    def at(x, y):
        i = 3 * (int(y) * width + int(x))
        return tuple(raster[i:i + 3])
    return at


def drawn(fo, tmp_path):
    """The page's pixels and its words."""
    return pixels(fo, tmp_path), words(fo, tmp_path)[0]


def characters(fo, tmp_path):
    """The characters mutool finds, as (character, x, y) in points."""
    pdf = tmp_path / "out.pdf"
    pdf.write_bytes(lorp.Formatter().pdf(fo))
    done = subprocess.run([tool("mutool"), "draw", "-F", "stext", "-o", "-", str(pdf)],
                          capture_output=True, text=True, check=True)
    return [(m[3], float(m[1]), float(m[2]))
            for m in re.finditer(r'<char [^>]*x="([-\d.]+)" y="([-\d.]+)"[^>]* c="([^"]*)"',
                                 done.stdout)]


def first(found, text):
    return next(w for w in found if w[0] == text)


# ---- expressions and units -------------------------------------------------------

@pytest.mark.parametrize("margin, left", [
    ("2.0cm + 0.5cm", 70.866),
    ("(5cm * 1cm) div 2cm", 70.866),
    ("6pt div 2pt * 1pc", 36.0),
    ("2pc + 1pt", 25.0),
    ("round(2.4) * 1cm", 56.693),
    ("abs(-1in)", 72.0),
])
def test_page_margins_take_expressions_and_picas(margin, left, tmp_path):
    found, _ = words(document("<fo:block>word</fo:block>",
                              f'page-width="300pt" page-height="200pt" margin-left="{margin}"'),
                     tmp_path)
    assert first(found, "word")[1] == pytest.approx(left, abs=0.01)


def test_page_size_and_region_margins_take_expressions(tmp_path):
    found, page = words(
        document("<fo:block>word</fo:block>",
                 'page-width="(10cm * 2cm) div 1cm" page-height="abs(-20pc)"',
                 'margin-top="1pc * 2" margin-left="max(1cm, 30pt)"'), tmp_path)
    assert page == pytest.approx((566.929, 240.0), abs=0.02)
    word = first(found, "word")
    assert word[1] == pytest.approx(30.0, abs=0.01)
    assert 24.0 < word[2] < 27.0  # the line's top at 24pt, the glyphs a little below


def test_property_functions_read_the_parent(tmp_path):
    found, _ = words(document(
        '<fo:block start-indent="1cm" font-size="12pt">outer'
        '<fo:block start-indent="from-parent(start-indent) + 1cm" '
        'font-size="from-parent(font-size) + 12pt">inner</fo:block></fo:block>'), tmp_path)
    outer, inner = first(found, "outer"), first(found, "inner")
    assert outer[1] == pytest.approx(28.346, abs=0.01)
    assert inner[1] == pytest.approx(56.693, abs=0.01)
    # Twice the size: twice as wide for as many letters.
    assert (inner[3] - inner[1]) / (outer[3] - outer[1]) == pytest.approx(24 / 12 * 28 / 28.5,
                                                                            rel=0.05)


# ---- vertical alignment ---------------------------------------------------------

def svg_object(height):
    return (f'<fo:instream-foreign-object><svg xmlns="{SVG_NS}" width="10pt" '
            f'height="{height}pt"/></fo:instream-foreign-object>')


def aligned(height, attributes=""):
    return svg_object(height).replace("<fo:instream-foreign-object>",
                                      f"<fo:instream-foreign-object {attributes}>")


# 10pt Helvetica on 12pt lines: 7.18pt of ascent and 2.07pt of descent, and
# half the leading, 1.375pt, above and below them; what else stands on the
# line takes the block's half leading too.
@pytest.mark.parametrize("inline, second_line_top", [
    ("x", 12.0),
    # A bigger font's extent: 17.232pt of ascent and 4.968pt of descent.
    ('<fo:inline font-size="24pt" line-height="28.8pt">x</fo:inline>',
     1.375 + 17.232 + 4.968 + 1.375),
    # A 30pt object stands on the baseline.
    (aligned(30), 1.375 + 30 + 2.07 + 1.375),
    # In the middle, half of it hangs below the middle of the x-height.
    (aligned(30, 'vertical-align="middle"'), 1.375 + 15 + 2.615 + 15 - 2.615 + 1.375),
    # Raised by a length, the line grows by as much above.
    (aligned(30, 'baseline-shift="5pt"'), 1.375 + 35 + 2.07 + 1.375),
    # Taller than the line at its top or bottom edge, it grows the line
    # downward.
    (aligned(30, 'vertical-align="top"'), 1.375 + 30 + 1.375),
    (aligned(30, 'vertical-align="bottom"'), 1.375 + 30 + 1.375),
])
def test_a_line_grows_to_hold_what_is_aligned_on_it(inline, second_line_top, tmp_path):
    found, _ = words(document(f"<fo:block>a{inline}</fo:block><fo:block>below</fo:block>"),
                     tmp_path)
    # The word's box starts at its ascent, half the leading below its line's top.
    assert first(found, "below")[2] - 1.375 == pytest.approx(second_line_top, abs=0.01)


@pytest.mark.parametrize("attribute", ['vertical-align="super"', 'baseline-shift="super"',
                                       'vertical-align="33%"', 'baseline-shift="4pt"'])
def test_raised_text_sits_above_the_baseline(attribute, tmp_path):
    found, _ = words(document(f"<fo:block>base <fo:inline {attribute}>up</fo:inline> "
                              '<fo:inline vertical-align="sub">down</fo:inline></fo:block>'),
                     tmp_path)
    base, up, down = first(found, "base"), first(found, "up"), first(found, "down")
    assert up[4] < base[4] - 3 and down[4] > base[4] + 1


# ---- spacing and line ends ------------------------------------------------------

def test_last_line_end_indent_shortens_the_last_line(tmp_path):
    text = "aaaa " * 11 + "bbbb"  # 12 words of 22.24pt and 11 spaces: 291.4pt
    found, _ = words(document(f"<fo:block>{text}</fo:block>"), tmp_path)
    assert len({w[2] for w in found}) == 1
    found, _ = words(document(f'<fo:block last-line-end-indent="20pt">{text}</fo:block>'),
                     tmp_path)
    assert first(found, "bbbb")[2] > found[0][2]
    # A negative indent lets the last line run past the end.
    found, _ = words(document(f'<fo:block last-line-end-indent="-30pt">{text} cc</fo:block>'),
                     tmp_path)
    assert len({w[2] for w in found}) == 1


def test_letter_and_word_spacing_widen_the_pdf_and_svg(tmp_path):
    plain, _ = words(document("<fo:block>abc def</fo:block>"), tmp_path)
    spaced, _ = words(document(
        '<fo:block letter-spacing="2pt" word-spacing="5pt">abc def</fo:block>'), tmp_path)
    width = lambda w: w[3] - w[1]
    assert width(first(spaced, "abc")) - width(first(plain, "abc")) == pytest.approx(4, abs=0.2)
    # The gap: a letter spacing after "c", one after the space, and the word spacing.
    gap = lambda found: first(found, "def")[1] - first(found, "abc")[3]
    assert gap(spaced) - gap(plain) == pytest.approx(2 + 2 + 5, abs=0.2)

    svg = lorp.Formatter().svg(document(
        '<fo:block letter-spacing="2pt" word-spacing="5pt">abc def</fo:block>'))
    texts = [t for t in ElementTree.fromstring(svg.encode()).iter(f"{{{SVG_NS}}}text")]
    assert [(t.get("letter-spacing"), t.get("word-spacing")) for t in texts] == [("2", "5")]
    png = tmp_path / "out.png"
    (tmp_path / "out.svg").write_text(svg, encoding="utf-8")
    subprocess.run([tool("rsvg-convert"), str(tmp_path / "out.svg"), "-o", str(png)], check=True)
    assert png.stat().st_size > 0


# ---- decoration and inline boxes ------------------------------------------------

def test_text_decoration_draws_lines_in_the_text_colour(tmp_path):
    # 80pt Helvetica on 96pt lines: 57.44pt of ascent and 16.56pt of descent
    # below half the leading, 11pt; the lines are 2.07pt thick.
    fo = document('<fo:block font-size="80pt" line-height="96pt" color="#ff0000">'
                  '<fo:inline text-decoration="underline">ab</fo:inline> '
                  '<fo:inline text-decoration="line-through">ab</fo:inline> '
                  '<fo:inline text-decoration="overline">ab</fo:inline> ab</fo:block>',
                  'page-width="600pt" page-height="200pt"')
    at, found = drawn(fo, tmp_path)
    runs = [w for w in found if w[0] == "ab"]
    assert len(runs) == 4
    baseline = 11 + 57.44

    def red_across(run, y):
        return all(at(x, y)[0] > 200 and at(x, y)[1] < 100
                   for x in range(int(run[1]) + 2, int(run[3]) - 2, 3))
    underline, through, overline = baseline + 8.28, baseline - 25.85, baseline - 63.18
    assert red_across(runs[0], underline)
    assert red_across(runs[1], through)
    assert red_across(runs[2], overline)
    for y in (underline, overline, baseline + 12):
        assert not red_across(runs[3], y)
    assert not red_across(runs[0], underline + 2) and not red_across(runs[0], underline - 2)


def test_nested_inlines_each_draw_their_box(tmp_path):
    fo = document('<fo:block font-size="20pt" line-height="40pt">a '
                  '<fo:inline background-color="#00ff00" padding="4pt">b '
                  '<fo:inline background-color="#0000ff" padding="2pt">c</fo:inline> d'
                  "</fo:inline> e</fo:block>")
    at, found = drawn(fo, tmp_path)
    b, c, d, e = (first(found, t) for t in "bcde")
    middle = (c[2] + c[4]) / 2
    green, blue, white = (0, 255, 0), (0, 0, 255), (255, 255, 255)
    assert at(b[1] - 2, middle) == green  # the outer box's start padding
    assert at(c[1] - 1, middle) == blue  # the inner box's start padding
    assert at((c[3] + d[1]) / 2, middle) == green  # between the boxes
    assert at(d[3] + 2, middle) == green  # the outer box's end padding
    assert at(e[1] - 1.5, middle) == white
    # Each box's start padding moves what follows it.
    plain, _ = words(document('<fo:block font-size="20pt" line-height="40pt">a b c d e'
                              "</fo:block>"), tmp_path)
    assert c[1] - first(plain, "c")[1] == pytest.approx(4 + 2, abs=0.05)
    assert e[1] - first(plain, "e")[1] == pytest.approx(2 * (4 + 2), abs=0.05)


# ---- leaders --------------------------------------------------------------------

def test_dot_leaders_space_their_dots_and_line_them_up(tmp_path):
    leader = ('<fo:leader leader-pattern="dots" leader-pattern-width="5pt" '
              'leader-alignment="reference-area"/>')
    found = characters(document(
        f'<fo:block text-align-last="justify">A{leader}1</fo:block>'
        f'<fo:block text-align-last="justify">Longer{leader}2</fo:block>'), tmp_path)
    rows = {}
    for c, x, y in found:
        if c == ".":
            rows.setdefault(y, []).append(x)
    assert len(rows) == 2
    for xs in rows.values():
        # Every dot 5pt from the next, on a grid of 5pt from the region's
        # start, the last ending within the leader.
        assert all(b - a == pytest.approx(5, abs=0.01) for a, b in zip(xs, xs[1:]))
        assert all(x % 5 == pytest.approx(0, abs=0.01) or x % 5 == pytest.approx(5, abs=0.01)
                   for x in xs)
    # The last dot, 2.78pt wide, ends before the page number at 294.44pt.
    first_row, second_row = rows.values()
    assert first_row[-1] == second_row[-1] == 290 and first_row[0] < second_row[0]


def test_rule_and_space_leaders_take_their_length(tmp_path):
    fo = document('<fo:block>a<fo:leader leader-pattern="rule" rule-thickness="2pt" '
                  'leader-length="100pt" color="#ff0000"/>b</fo:block>'
                  '<fo:block>c<fo:leader leader-pattern="space" leader-length.minimum="10pt" '
                  'leader-length.optimum="40pt" leader-length.maximum="50%"/>d</fo:block>')
    at, found = drawn(fo, tmp_path)
    a, b, c, d = (first(found, t) for t in "abcd")
    assert b[1] - a[3] == pytest.approx(100, abs=0.05)
    assert d[1] - c[3] == pytest.approx(40, abs=0.05)
    # The 2pt rule's area stands on the baseline, 1.375 + 7.18pt below the
    # top; the PDF strokes a rule along its area's bottom edge.
    baseline = 1.375 + 7.18
    assert at(a[3] + 50, baseline - 0.5) == (255, 0, 0)
    assert at(a[3] + 50, baseline - 3) == (255, 255, 255)
    assert at(a[3] + 50, baseline + 2) == (255, 255, 255)


def test_use_content_leaders_repeat_their_content_per_unit(tmp_path):
    found, _ = words(document(
        '<fo:block>Chars: <fo:leader leader-pattern="use-content" leader-pattern-width="30pt" '
        'leader-length="100pt">ab</fo:leader>End</fo:block>'
        '<fo:block>Set: <fo:leader leader-pattern="use-content" leader-pattern-width="50pt">'
        "  a<fo:inline>b</fo:inline>  </fo:leader>End</fo:block>"), tmp_path)
    # The leader starts at 32.23pt: three units of 30pt, each ending with
    # "ab" (11.12pt wide), then 10pt of nothing before "End".
    copies = [w for w in found if w[0] == "ab"]
    assert [round(w[1], 2) for w in copies[:3]] == [51.11, 81.11, 111.11]
    assert first(found, "End")[1] == pytest.approx(132.23, abs=0.01)
    # Narrower than a unit, the leader shows its content once, as wide as it is.
    set_end = [w for w in found if w[0] == "abEnd"]
    assert len(copies) == 3 and len(set_end) == 1
    assert set_end[0][1] == pytest.approx(first(found, "Set:")[3] + 2.78, abs=0.01)
