"""Links in the PDF of both engines: internal destinations resolve through the
catalog's named destinations to the page their id is on, url(...) is taken
off external destinations, and only safe schemes leave the document."""

import re
import shutil
import subprocess

import pytest

from conftest import FO_NS

import lorp

LINKS = (
    f'<fo:root xmlns:fo="{FO_NS}">'
    "<fo:layout-master-set>"
    '<fo:simple-page-master master-name="A4"><fo:region-body/></fo:simple-page-master>'
    "</fo:layout-master-set>"
    '<fo:page-sequence master-reference="A4"><fo:flow flow-name="xsl-region-body"><fo:block>'
    '<fo:basic-link internal-destination="target">inside</fo:basic-link> '
    '<fo:basic-link external-destination="#target">hash</fo:basic-link> '
    "<fo:basic-link external-destination=\"url('https://example.org/a')\">web</fo:basic-link> "
    '<fo:basic-link external-destination="url(tel:+123)">call</fo:basic-link> '
    '<fo:basic-link external-destination="javascript:alert(1)">script</fo:basic-link> '
    '<fo:basic-link external-destination="file:///etc/passwd">file</fo:basic-link> '
    '<fo:basic-link internal-destination="http://example.org/">unplaced</fo:basic-link>'
    "</fo:block></fo:flow></fo:page-sequence>"
    '<fo:page-sequence master-reference="A4"><fo:flow flow-name="xsl-region-body">'
    '<fo:block>before</fo:block><fo:block id="target">Target</fo:block>'
    "</fo:flow></fo:page-sequence>"
    "</fo:root>"
)


@pytest.fixture(params=["simple", "paged"])
def pdf(request):
    return lorp.Formatter(layout=request.param).pdf(LINKS)


def test_links_keep_their_kind_and_only_safe_schemes_leave(pdf):
    uris = re.findall(rb"/URI \(([^)]*)\)", pdf)
    assert uris == [b"https://example.org/a", b"tel:+123"]
    dests = set(re.findall(rb"/Dest \(([^)]*)\)", pdf))
    assert dests == {b"target", b"http://example.org/"}
    assert b"javascript" not in pdf and b"passwd" not in pdf


def test_internal_links_resolve_to_the_page_of_their_id(pdf):
    kids = re.search(rb"/Kids \[(\d+) 0 R (\d+) 0 R \]", pdf)
    assert kids, pdf[:400]
    names = re.search(rb"/Names <<\n/Dests <<\n/Names \[(.*?)\]\n>>\n>>\n", pdf, re.S)
    assert names, pdf[:400]
    entries = re.findall(rb"\(([^)]*)\) \[(\d+) 0 R /XYZ ([\d.]+) ([\d.]+) null\]", names.group(1))
    # The id that layout never placed stays unresolved.
    assert [(name, page) for name, page, _, _ in entries] == [(b"target", kids.group(2))]
    left, top = float(entries[0][2]), float(entries[0][3])
    # The second block, one line below the page's top, not the page's top itself.
    assert 0 <= left < 100 and 700 < top < 835


@pytest.mark.skipif(shutil.which("qpdf") is None, reason="qpdf is not installed")
def test_readers_find_the_destinations(pdf, tmp_path):
    path = tmp_path / "links.pdf"
    path.write_bytes(pdf)
    check = subprocess.run(["qpdf", "--check", str(path)], capture_output=True, text=True)
    assert check.returncode == 0 and "WARNING" not in check.stdout + check.stderr, check.stdout
    if shutil.which("mutool"):
        shown = subprocess.run(["mutool", "show", str(path), "trailer/Root/Names/Dests/Names"],
                               capture_output=True, text=True)
        assert "(target)" in shown.stdout, shown.stdout + shown.stderr


def test_documents_without_internal_links_write_no_names():
    plain = LINKS.replace('internal-destination="target"', 'external-destination="https://x/"')
    plain = plain.replace('external-destination="#target"', "")
    plain = plain.replace('internal-destination="http://example.org/"', "")
    for layout in ("simple", "paged"):
        assert b"/Names" not in lorp.Formatter(layout=layout).pdf(plain)
