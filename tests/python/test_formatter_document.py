"""The Formatter's document options: metadata from the options or from the
document, the bookmark tree as the outline, passwords and permissions, and
PDF/A-1b, with both layouts, judged by pdfinfo, pdffonts, pdftotext, qpdf and
mutool."""

import subprocess

import pytest

import lorp

FO_NS = "http://www.w3.org/1999/XSL/Format"
LAYOUTS = ["paged", "simple"]

XMP = """<fo:declarations>
  <x:xmpmeta xmlns:x="adobe:ns:meta/">
    <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
      <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">
        <dc:title><rdf:Alt><rdf:li xml:lang="x-default">Caf\u00e9 &amp; (tea)</rdf:li></rdf:Alt></dc:title>
        <dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>
        <dc:description>About
          things</dc:description>
      </rdf:Description>
    </rdf:RDF>
  </x:xmpmeta>
</fo:declarations>"""

# Chapter two (open) holds Inner (closed), which holds Deep, whose target
# no element has; then One.
BOOKMARKS = """<fo:bookmark-tree>
  <fo:bookmark internal-destination="two"><fo:bookmark-title>Chapter
      two</fo:bookmark-title>
    <fo:bookmark internal-destination="one" starting-state="hide">
      <fo:bookmark-title>Inner</fo:bookmark-title>
      <fo:bookmark internal-destination="nowhere"><fo:bookmark-title>Deep</fo:bookmark-title></fo:bookmark>
    </fo:bookmark>
  </fo:bookmark>
  <fo:bookmark internal-destination="one"><fo:bookmark-title>One</fo:bookmark-title></fo:bookmark>
</fo:bookmark-tree>"""


def document(front="", root_attributes=' xml:lang="de"', families=("Helvetica",)):
    """Two pages, "one" and a block "two" on the second, after `front`."""
    blocks = "".join(f'<fo:block font-family="{family}">Text in {family}</fo:block>'
                     for family in families)
    return (f'<fo:root xmlns:fo="{FO_NS}"{root_attributes}><fo:layout-master-set>'
            '<fo:simple-page-master master-name="p" page-width="400pt" page-height="300pt">'
            '<fo:region-body margin="20pt"/></fo:simple-page-master></fo:layout-master-set>'
            f'{front}'
            '<fo:page-sequence master-reference="p" id="one"><fo:flow flow-name="xsl-region-body">'
            f'{blocks}</fo:flow></fo:page-sequence>'
            '<fo:page-sequence master-reference="p"><fo:flow flow-name="xsl-region-body">'
            '<fo:block id="two">Second <fo:basic-link internal-destination="one">back</fo:basic-link>'
            '</fo:block></fo:flow></fo:page-sequence></fo:root>')


def run(*command, check=True):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True,
                          check=check)


def written(tmp_path, fo, name="out.pdf", **options):
    path = tmp_path / name
    path.write_bytes(lorp.Formatter(**options).pdf(fo))
    return path


def info(path, password=None):
    lines = run("pdfinfo", *(["-upw", password] if password else []), path).stdout.splitlines()
    return dict(line.split(":", 1)[0:1] + [line.split(":", 1)[1].strip()] for line in lines
                if ":" in line)


def catalog_entry(path, key):
    return run("mutool", "show", path, f"trailer/Root/{key}", check=False).stdout.strip()


# ---- options and their errors ---------------------------------------------------

BAD_OPTIONS = [
    ({"title": 1}, TypeError, "'title' must be str or None, not int"),
    ({"author": b"Ann"}, TypeError, "'author' must be str or None, not bytes"),
    ({"subject": "bad \ud800"}, ValueError, "'subject' is not valid text"),
    ({"language": "en us"}, ValueError, "'language' must be a language tag"),
    ({"language": ""}, ValueError, "'language' must be a language tag"),
    ({"pdf_a": 1}, TypeError, "'pdf_a' must be bool, not int"),
    ({"pdf_a": True, "user_password": "u"}, ValueError, "'pdf_a' cannot be combined"),
    ({"pdf_a": True, "owner_password": "o"}, ValueError, "'pdf_a' cannot be combined"),
    ({"user_password": 7}, TypeError, "'user_password' must be str or None, not int"),
    ({"user_password": "x" * 128}, ValueError, "'user_password' must be at most 127 bytes"),
    ({"owner_password": ""}, ValueError, "'owner_password' must not be empty"),
    ({"permissions": ["print"]}, ValueError, "'permissions' needs user_password"),
    ({"user_password": "u", "permissions": "print"}, TypeError, "'permissions' must be an iterable"),
    ({"user_password": "u", "permissions": 3}, TypeError, "'permissions' must be an iterable"),
    ({"user_password": "u", "permissions": ["print", 1]}, TypeError,
     "'permissions' must be an iterable of str, not int"),
    ({"user_password": "u", "permissions": ["print", "fly"]}, ValueError,
     "unknown permission 'fly'"),
]


@pytest.mark.parametrize("kwargs, exception, text", BAD_OPTIONS)
def test_bad_document_options_are_refused_when_the_formatter_is_made(kwargs, exception, text):
    with pytest.raises(exception) as raised:
        lorp.Formatter(**kwargs)
    assert text in str(raised.value)


def test_passwords_stay_out_of_the_repr():
    formatter = lorp.Formatter(user_password="secret-u", owner_password="secret-o", title="T")
    assert "secret" not in repr(formatter)


# ---- metadata -------------------------------------------------------------------

FROM_DOCUMENT = {"Title": "Caf\u00e9 & (tea)", "Author": "Ann, Bob", "Subject": "About things"}
GIVEN = {"title": "\u00dcber \u00abx\u00bb (1)", "author": "Zo\u00eb \U0001F600",
         "subject": "back\\slash", "language": "pt-BR"}


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("options, expected, lang", [
    ({}, FROM_DOCUMENT, "(de)"),
    (GIVEN, {"Title": GIVEN["title"], "Author": GIVEN["author"], "Subject": GIVEN["subject"]},
     "(pt-BR)"),
    ({"title": "Only the title"}, dict(FROM_DOCUMENT, Title="Only the title"), "(de)"),
])
def test_metadata_comes_from_the_options_else_from_the_document(tmp_path, layout, options,
                                                                expected, lang):
    fo = document(XMP)
    if layout == "simple" and not options:
        # The simple layout without document options is the converter.
        assert lorp.Formatter(layout="simple").pdf(fo) == lorp.LorpConverter().convert_to_pdf(fo)
        return
    path = written(tmp_path, fo, layout=layout, **options)
    found = info(path)
    assert {key: found.get(key) for key in expected} == expected
    assert found["Pages"] == "2" and found["Encrypted"] == "no"
    assert catalog_entry(path, "Lang") == lang
    run("qpdf", "--check", path)


def test_language_attribute_and_metadata_outside_the_xmp_block(tmp_path):
    # dc elements count only inside x:xmpmeta of fo:declarations; language
    # stands in for xml:lang.
    stray = XMP.replace('<x:xmpmeta xmlns:x="adobe:ns:meta/">', "<x:other xmlns:x='urn:x'>")
    stray = stray.replace("</x:xmpmeta>", "</x:other>")
    path = written(tmp_path, document(stray, ' language="fr"'))
    assert info(path)["Title"] == "LORP Generated PDF"
    assert "Author" not in info(path)
    assert catalog_entry(path, "Lang") == "(fr)"


# ---- bookmarks --------------------------------------------------------------------

@pytest.mark.parametrize("layout", LAYOUTS)
def test_bookmark_tree_becomes_the_outline(tmp_path, layout):
    path = written(tmp_path, document(BOOKMARKS), layout=layout, title="With bookmarks")
    outline = run("mutool", "show", path, "outline").stdout.splitlines()
    # An open item with children shows "-", a closed one "+"; the tabs nest.
    assert [line.split("#")[0].rstrip() for line in outline] == [
        '-\t"Chapter two"',
        '+\t\t"Inner"',
        '|\t\t\t"Deep"',
        '|\t"One"',
    ]
    pages = [line.split("#page=")[1].split("&")[0] for line in outline]
    assert pages == ["2", "1", "1", "1"]  # Deep's unknown target: the first page
    # Each item shows its target's corner from the page's top-left; the paged
    # layout puts "two" inside the 20pt margin.
    corners = [line.split("&zoom=")[1].split(",")[1:] for line in outline]
    assert corners[1:] == [["0", "0"]] * 3
    if layout == "paged":
        assert corners[0] == ["20", "20"]
    run("qpdf", "--check", path)


def test_a_deep_bookmark_tree_is_written_whole(tmp_path):
    depth = 20000
    tree = ("<fo:bookmark-tree>"
            + '<fo:bookmark internal-destination="two"><fo:bookmark-title>d</fo:bookmark-title>' * depth
            + "</fo:bookmark>" * depth + "</fo:bookmark-tree>")
    pdf = lorp.Formatter(compress=False).pdf(document(tree))
    assert pdf.count(b"/Title (d)") == depth
    path = tmp_path / "deep.pdf"
    path.write_bytes(pdf)
    run("qpdf", "--check", path)


# ---- passwords --------------------------------------------------------------------

@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("options, opens_with, permissions", [
    ({"user_password": "u\u00e9", "owner_password": "o"}, "u\u00e9",
     {"print low resolution": "allowed", "modify anything": "allowed",
      "extract for any purpose": "allowed"}),
    ({"user_password": "u", "permissions": ["print", "copy"]}, "u",
     {"print low resolution": "allowed", "print high resolution": "not allowed",
      "extract for any purpose": "allowed", "modify anything": "not allowed"}),
    ({"owner_password": "o", "permissions": ()}, "",
     {"print low resolution": "not allowed", "extract for accessibility": "not allowed"}),
    ({"owner_password": "o", "permissions": ["print-high", "assemble", "fill-forms"]}, "",
     {"print high resolution": "allowed", "print low resolution": "allowed", "modify document assembly": "allowed",
      "modify forms": "allowed", "modify annotations": "not allowed"}),
])
def test_passwords_encrypt_with_aes_256(tmp_path, layout, options, opens_with, permissions):
    path = written(tmp_path, document(XMP), layout=layout, **options)
    shown = run("qpdf", "--show-encryption", f"--password={opens_with}", path).stdout
    assert "R = 6" in shown and "file encryption method: AESv3" in shown
    for name, state in permissions.items():
        assert f"{name}: {state}" in shown
    found = info(path, opens_with)
    assert found["Encrypted"].startswith("yes") and "AES-256" in found["Encrypted"]
    assert found["Title"] == FROM_DOCUMENT["Title"] and found["Pages"] == "2"
    assert "Text in Helvetica" in run("pdftotext", "-upw", opens_with, path, "-").stdout
    run("qpdf", "--check", f"--password={opens_with}", path)

    passwords = [opens_with] + [options[key] for key in ("owner_password",) if key in options]
    for password in passwords:
        decrypted = tmp_path / "decrypted.pdf"
        run("qpdf", f"--password={password}", "--decrypt", path, decrypted)
        assert info(decrypted)["Encrypted"] == "no"
    if opens_with:
        wrong = run("qpdf", "--password=wrong", "--decrypt", path, tmp_path / "x.pdf",
                    check=False)
        assert wrong.returncode != 0 and "invalid password" in wrong.stderr


def test_each_file_has_a_fresh_key():
    formatter = lorp.Formatter(user_password="u")
    assert formatter.pdf(document()) != formatter.pdf(document())


# ---- PDF/A ------------------------------------------------------------------------

@pytest.mark.parametrize("layout", LAYOUTS)
def test_pdf_a_embeds_every_font_and_marks_the_file(tmp_path, layout):
    fo = document(XMP + BOOKMARKS, families=("Helvetica", "serif", "Courier", "Arial"))
    path = written(tmp_path, fo, layout=layout, pdf_a=True)
    fonts = run("pdffonts", path).stdout.splitlines()[2:]
    assert fonts, "the text has fonts"
    for line in fonts:
        assert line.split()[-5:-2] == ["yes", "yes", "yes"], line  # embedded, subset, unicode
    assert "Helvetica" not in "".join(fonts)
    run("qpdf", "--check", path)
    assert "Text in Courier" in run("pdftotext", path, "-").stdout
    assert info(path)["Title"] == FROM_DOCUMENT["Title"]
    assert "/GTS_PDFA1" in run("mutool", "show", path, "trailer/Root/OutputIntents/1").stdout
    # The packet is stored as it is, so it is found in the file's bytes.
    assert "/Filter" not in run("mutool", "show", path, "trailer/Root/Metadata").stdout
    pdf = path.read_bytes()
    assert "Caf\u00e9 &amp; (tea)</rdf:li>".encode() in pdf
    assert b"<pdfaid:part>1</pdfaid:part>" in pdf and b"<rdf:li>Ann, Bob</rdf:li>" in pdf
    # Each subset font lists the CIDs its program holds.
    assert pdf.count(b"/CIDSet ") == pdf.count(b"/Type /FontDescriptor") == len(fonts)
    assert "/F 4" in run("mutool", "show", path, "trailer/Root/Pages/Kids/2/Annots/1").stdout
