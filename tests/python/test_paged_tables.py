"""Tables in the paged layout, judged on the text output, the word boxes
pdftotext finds in the PDF and the pixels pdftoppm draws: table markers in
headers and footers, headers kept with their first row, collapsed borders
of rows and bodies, row and column backgrounds."""

import pytest

import lorp
from test_paged_inline import document, first, pixels, words


def table(body, header="", footer="", attributes='table-layout="fixed" width="200pt"',
          columns='<fo:table-column column-width="200pt"/>'):
    parts = f"<fo:table-header>{header}</fo:table-header>" if header else ""
    parts += f"<fo:table-footer>{footer}</fo:table-footer>" if footer else ""
    return f"<fo:table {attributes}>{columns}{parts}<fo:table-body>{body}</fo:table-body></fo:table>"


def row(content, cell=""):
    return f"<fo:table-row><fo:table-cell {cell}><fo:block>{content}</fo:block></fo:table-cell></fo:table-row>"


def marked_rows(count, marked=lambda i: True):
    """Rows "Row i text", each opening with marker "Row i" of class "r" where marked(i)."""
    out = ""
    for i in range(1, count + 1):
        marker = f'<fo:marker marker-class-name="r">Row {i}</fo:marker>' if marked(i) else ""
        out += (f"<fo:table-row><fo:table-cell>{marker}<fo:block>Row {i} text</fo:block>"
                "</fo:table-cell></fo:table-row>")
    return out


def retrieving(label, position, boundary="table"):
    return row(f'{label} <fo:retrieve-table-marker retrieve-class-name="r" '
               f'retrieve-position-within-table="{position}" '
               f'retrieve-boundary-within-table="{boundary}"/>')


def page_lines(fo):
    return [[line.strip() for line in page.splitlines() if line.strip()]
            for page in lorp.Formatter(layout="paged").text(fo).split("\f")]


# Pages 200pt high take 16 lines of 12pt: a header, 14 rows and a footer.
@pytest.mark.parametrize("marked, position, boundary, heads, feet", [
    # the footer of each page shows the page's first or last row
    (lambda i: True, "first-starting", "table", ["Row 1", "Row 15", "Row 29"],
     ["Row 1", "Row 15", "Row 29"]),
    (lambda i: True, "last-ending", "table", ["Row 1", "Row 15", "Row 29"],
     ["Row 14", "Row 28", "Row 30"]),
    # a fragment without markers shows nothing, or what the table's earlier
    # fragments leave
    (lambda i: i == 2, "last-ending", "table-fragment", ["Row 2", "", ""], ["Row 2", "", ""]),
    (lambda i: i == 2, "last-ending", "table", ["Row 2", "Row 2", "Row 2"],
     ["Row 2", "Row 2", "Row 2"]),
])
def test_table_markers_show_each_page_rows(marked, position, boundary, heads, feet):
    fo = document(table(marked_rows(30, marked),
                        header=retrieving("Head", "first-starting", boundary),
                        footer=retrieving("Foot", position, boundary)))
    pages = page_lines(fo)
    assert [p[0] for p in pages] == [f"Head {h}".strip() for h in heads]
    assert [p[-1] for p in pages] == [f"Foot {f}".strip() for f in feet]
    # the body's rows between them, each once
    assert [line for p in pages for line in p[1:-1]] == [f"Row {i} text" for i in range(1, 31)]


def test_a_header_goes_to_the_next_page_with_the_first_row():
    # 15 lines of text leave one line free: room for the header but not for
    # the header and the first row.
    filler = "".join(f"<fo:block>Line {i}</fo:block>" for i in range(1, 16))
    fo = document(filler + table(row("Body 1") + row("Body 2"), header=row("Head")))
    pages = page_lines(fo)
    assert pages[0][-1] == "Line 15"
    assert pages[1][:3] == ["Head", "Body 1", "Body 2"]


@pytest.mark.parametrize("attributes, body, x1, x2, y", [
    # a row's start and end borders meet only its first and last cells
    ("", '<fo:table-row border-start-style="solid" border-start-width="10pt" '
         'border-end-style="solid" border-end-width="10pt">', 5, 100, 0),
    # a body's border meets the cells along its edges
    ('border-before-style="solid" border-before-width="8pt"', "<fo:table-row>", 0, 100, 4),
])
def test_collapsed_row_and_body_borders_meet_the_cells_at_their_edges(attributes, body, x1, x2, y,
                                                                      tmp_path):
    cells = "".join(f"<fo:table-cell><fo:block>{t}</fo:block></fo:table-cell>" for t in ("a", "b"))
    fo = document(
        '<fo:block>top</fo:block><fo:table table-layout="fixed" border-collapse="collapse">'
        '<fo:table-column column-width="100pt" number-columns-repeated="2"/>'
        f"<fo:table-body {attributes}>{body}{cells}</fo:table-row></fo:table-body></fo:table>")
    found, _ = words(fo, tmp_path)
    top, a, b = first(found, "top"), first(found, "a"), first(found, "b")
    assert (a[1], b[1]) == pytest.approx((top[1] + x1, top[1] + x2), abs=0.01)
    # the row's content starts a 12pt line below "top"'s, and half the border
    assert (a[2], b[2]) == pytest.approx((top[2] + 12 + y, top[2] + 12 + y), abs=0.01)


RED, BLUE, WHITE = (255, 0, 0), (0, 0, 255), (255, 255, 255)


@pytest.mark.parametrize("column, row_attributes, inside, outside", [
    # a row's background covers its columns, not the rest of the table's width
    ("", 'background-color="red"', (25, RED), (150, WHITE)),
    # a column's background shows behind its cells
    ('background-color="blue"', "", (75, BLUE), (25, WHITE)),
])
def test_row_and_column_backgrounds_cover_their_cells(column, row_attributes, inside, outside,
                                                      tmp_path):
    fo = document(
        '<fo:table table-layout="fixed" width="200pt">'
        f'<fo:table-column column-width="50pt"/><fo:table-column column-width="50pt" {column}/>'
        f"<fo:table-body><fo:table-row {row_attributes} height=\"40pt\">"
        "<fo:table-cell><fo:block/></fo:table-cell><fo:table-cell><fo:block/></fo:table-cell>"
        "</fo:table-row></fo:table-body></fo:table>")
    at = pixels(fo, tmp_path)
    for x, colour in (inside, outside):
        assert at(x, 20) == colour, x
