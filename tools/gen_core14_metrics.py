#!/usr/bin/env python3
"""Generates src/fonts/core14_metrics.inc, the metrics of the 14 standard PDF fonts.

Run from anywhere: python3 tools/gen_core14_metrics.py [path/to/pdfbox2.jar]
The input is Adobe's Core14 AFM files with the Adobe Glyph List, as Debian's libpdfbox2-java
ships them (default /usr/share/java/pdfbox2.jar, a zip). The output and the AFM notice
(src/fonts/Core14_AFM_NOTICE.txt) are committed; the build never runs this.

Per font the table holds the font-wide values, the glyphs in AFM order (glyph 0 is .notdef)
with their widths and built-in codes, the characters mapped to glyphs through the glyph
names, and the kerning pairs by glyph.
"""

import os
import sys
import textwrap
import zipfile

JAR = "/usr/share/java/pdfbox2.jar"
AFM_DIR = "org/apache/pdfbox/resources/afm/"
GLYPH_LIST = "org/apache/pdfbox/resources/glyphlist/glyphlist.txt"
DINGBAT_LIST = "org/apache/pdfbox/resources/glyphlist/zapfdingbats.txt"
NOTICE = AFM_DIR + "MustRead.html"

# The order of the Core14Font enum in src/fonts/core14_font.h.
FONTS = [
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
    "Symbol", "ZapfDingbats",
]

# The AFM files carry no serif flag; these families have serifs.
SERIF_FAMILIES = {"Times", "Courier"}

# Characters that reach a glyph under a second name. WinAnsiEncoding shows its no-break space
# (0xA0) and soft hyphen (0xAD) with the space and hyphen glyphs; Symbol's Omega, Delta and mu
# are also the Greek letters, which the glyph list files under other names.
EXTRA_CHARS = {
    "latin": {0x00A0: "space", 0x00AD: "hyphen"},
    "Symbol": {0x03A9: "Omega", 0x0394: "Delta", 0x03BC: "mu"},
    "ZapfDingbats": {},
}

OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "fonts")


def read_glyph_list(text):
    names = {}
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, values = line.split(";")
        codes = values.split()
        if len(codes) == 1:  # sequences (ligatures, decomposed forms) map no single character
            names.setdefault(name, int(codes[0], 16))
    return names


def fields(line):
    """The key/value fields of an AFM metrics line: "C 32 ; WX 278 ; N space ; ..."."""
    out = {}
    for part in line.split(";"):
        words = part.split()
        if words:
            out.setdefault(words[0], words[1:])
    return out


def parse_afm(text):
    header = {}
    glyphs = []  # (name, width, code)
    kerning = []  # (left name, right name, value)
    section = None
    for raw in text.splitlines():
        line = raw.strip()
        if not line:
            continue
        key, _, rest = line.partition(" ")
        if key in ("StartCharMetrics", "StartKernPairs"):
            section = key
            continue
        if key in ("EndCharMetrics", "EndKernPairs"):
            section = None
            continue
        if section == "StartCharMetrics":
            f = fields(line)
            glyphs.append((f["N"][0], int(f["WX"][0]), int(f["C"][0])))
        elif section == "StartKernPairs":
            if key == "KPX":
                left, right, value = rest.split()
                kerning.append((left, right, int(value)))
        else:
            header.setdefault(key, rest.strip())
    return header, glyphs, kerning


def font_kind(name):
    return name if name in ("Symbol", "ZapfDingbats") else "latin"


def build_font(name, afm_text, glyph_names, dingbat_names):
    header, afm_glyphs, afm_kerning = parse_afm(afm_text)
    assert header["FontName"] == name, name
    kind = font_kind(name)
    names = dingbat_names if kind == "ZapfDingbats" else glyph_names

    glyphs = [(".notdef", 0, -1)] + afm_glyphs
    index = {glyph[0]: i for i, glyph in enumerate(glyphs)}
    chars = {}
    for i, (glyph, _, _) in enumerate(glyphs[1:], start=1):
        if glyph not in names:
            sys.exit(f"{name}: glyph {glyph} has no Unicode value")
        chars.setdefault(names[glyph], i)
    for code_point, glyph in EXTRA_CHARS[kind].items():
        chars.setdefault(code_point, index[glyph])

    kerning = sorted((index[l], index[r], v) for l, r, v in afm_kerning)

    bbox = [int(v) for v in header["FontBBox"].split()]
    # Symbol and ZapfDingbats give no ascender, descender or heights: their bounding box
    # stands in for the first three, and the x height stays 0 (unknown).
    ascent = int(header.get("Ascender", bbox[3]))
    descent = int(header.get("Descender", bbox[1]))
    cap_height = int(header.get("CapHeight", ascent))
    x_height = int(header.get("XHeight", 0))
    italic_angle = float(header["ItalicAngle"])
    return {
        "name": name,
        "family": header["FamilyName"],
        "notice": header["Notice"],
        "ascent": ascent,
        "descent": descent,
        "cap_height": cap_height,
        "x_height": x_height,
        "bbox": bbox,
        "italic_angle": italic_angle,
        "weight": 700 if header["Weight"] == "Bold" else 400,
        "fixed_pitch": header["IsFixedPitch"] == "true",
        "serif": header["FamilyName"] in SERIF_FAMILIES,
        "symbolic": header["EncodingScheme"] == "FontSpecific",
        "italic": italic_angle != 0,
        "bold": header["Weight"] == "Bold",
        "glyphs": glyphs,
        "chars": sorted(chars.items()),
        "kerning": kerning,
    }


def check_win_ansi(font):
    """Every character WinAnsiEncoding holds must reach a glyph of a Latin font."""
    have = {code_point for code_point, _ in font["chars"]}
    for byte in range(0x20, 0x100):
        try:
            code_point = ord(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            continue
        if code_point != 0x7F and code_point not in have:
            sys.exit(f"{font['name']}: WinAnsi 0x{byte:02X} (U+{code_point:04X}) has no glyph")


def identifier(name):
    return "k" + name.replace("-", "")


def wrapped(items, indent="    ", width=100):
    lines, line = [], indent
    for item in items:
        piece = item + ","
        if len(line) + len(piece) + 1 > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += piece + " "
    if line.strip():
        lines.append(line.rstrip())
    return "\n".join(lines)


def flags(font):
    return "{{{}, {}, {}, {}, {}}}".format(*(
        "true" if font[k] else "false"
        for k in ("fixed_pitch", "serif", "symbolic", "italic", "bold")))


def angle(value):
    text = repr(value)
    return text if "." in text else text + ".0"


def emit(fonts):
    out = [
        "// @generated by tools/gen_core14_metrics.py from Adobe's Core14 AFM files. Do not edit.",
        "// Included by core14_font.cpp inside namespace lorp.",
        "//",
        "// Modified from the AFM files, whose notice is Core14_AFM_NOTICE.txt: the metrics are",
        "// rewritten as C++ tables, glyph names are replaced by the Unicode values the Adobe Glyph",
        "// List (or its ZapfDingbats list) gives them, glyph 0 (.notdef) is added, and Symbol and",
        "// ZapfDingbats take their missing ascender, descender and cap height from the bounding box.",
        "// The notices of the AFM files:",
    ]
    for font in fonts:
        out += textwrap.wrap(f"{font['name']}: {font['notice']}", width=100,
                             initial_indent="//   ", subsequent_indent="//     ")
    for font in fonts:
        ident = identifier(font["name"])
        out.append("")
        out.append(f"// {font['name']}: width and built-in code per glyph.")
        out.append(f"constexpr Core14Glyph {ident}Glyphs[] = {{")
        out.append(wrapped(f"{{{w}, {c}}}" for _, w, c in font["glyphs"]))
        out.append("};")
        out.append(f"constexpr Core14Char {ident}Chars[] = {{")
        out.append(wrapped(f"{{0x{u:04X}, {g}}}" for u, g in font["chars"]))
        out.append("};")
        if font["kerning"]:
            out.append(f"constexpr Core14KernPair {ident}Kerning[] = {{")
            out.append(wrapped(f"{{{l}, {r}, {v}}}" for l, r, v in font["kerning"]))
            out.append("};")
    out.append("")
    out.append("constexpr Core14Metrics kCore14Fonts[] = {")
    for font in fonts:
        ident = identifier(font["name"])
        kerning = f"{ident}Kerning" if font["kerning"] else "{}"
        bbox = ", ".join(str(v) for v in font["bbox"])
        out.append(
            f"    {{\"{font['name']}\", \"{font['family']}\", {font['ascent']}, {font['descent']}, "
            f"{font['cap_height']}, {font['x_height']}, {{{bbox}}},\n"
            f"     {angle(font['italic_angle'])}, {font['weight']}, {flags(font)},\n"
            f"     {ident}Glyphs, {ident}Chars, {kerning}}},")
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    jar_path = sys.argv[1] if len(sys.argv) > 1 else JAR
    with zipfile.ZipFile(jar_path) as jar:
        read = lambda member: jar.read(member).decode("latin-1")
        glyph_names = read_glyph_list(read(GLYPH_LIST))
        dingbat_names = read_glyph_list(read(DINGBAT_LIST))
        fonts = [build_font(name, read(AFM_DIR + name + ".afm"), glyph_names, dingbat_names)
                 for name in FONTS]
        notice = jar.read(NOTICE)
    for font in fonts:
        if font_kind(font["name"]) == "latin":
            check_win_ansi(font)
    with open(os.path.join(OUTPUT, "core14_metrics.inc"), "w", encoding="ascii") as f:
        f.write(emit(fonts))
    with open(os.path.join(OUTPUT, "Core14_AFM_NOTICE.txt"), "wb") as f:
        f.write(notice)


if __name__ == "__main__":
    main()
