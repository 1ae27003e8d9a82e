#include "render/pdf/font_objects.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/truetype_font.h"
#include "render/pdf/cid_encoding.h"
#include "render/pdf/glyph_space.h"

namespace lorp {

namespace {

// A PDF name without its slash: bytes outside the printable ASCII range,
// and delimiters, as "#xx". PostScript names need none of this.
void append_name(PdfOutput& out, std::string_view name) {
    static constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    std::string text;
    text.reserve(name.size());
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || kDelimiters.find(c) != std::string_view::npos) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            text += '#';
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        } else {
            text += c;
        }
    }
    out.raw(text);
}

// A used character with a code in the font, and its glyph (0 when the
// font's cmap has none).
struct CodedChar {
    std::uint16_t cid;
    char32_t code_point;  // or a shaped glyph's key
    GlyphId glyph;
    std::u32string_view text;  // what a shaped glyph stands for
};

// The used characters that have codes, in code order: the characters above
// U+FFFF, from U+D800 up, sit between the BMP characters below and above the
// surrogates.
std::vector<CodedChar> coded_chars(const TrueTypeFont& face, const std::set<char32_t>& used,
                                   std::span<const char32_t> supplementary_order,
                                   const std::map<char32_t, std::u32string>& glyph_texts) {
    CidEncoding encoding;
    for (char32_t c : supplementary_order) {
        encoding.add(c);
    }
    for (auto it = used.lower_bound(0x10000); it != used.end(); ++it) {
        encoding.add(*it);
    }
    std::vector<CodedChar> chars;
    chars.reserve(used.size());
    for (char32_t c : used) {
        const std::optional<std::uint16_t> cid = encoding.cid(c);
        if (!cid) {
            continue;
        }
        if (is_glyph_key(c)) {
            const auto text = glyph_texts.find(c);
            chars.push_back({*cid, c, static_cast<GlyphId>(c - kFirstGlyphKey),
                             text != glyph_texts.end() ? std::u32string_view(text->second)
                                                       : std::u32string_view()});
        } else {
            chars.push_back({*cid, c, face.glyph(c), {}});
        }
    }
    std::sort(chars.begin(), chars.end(),
              [](const CodedChar& a, const CodedChar& b) { return a.cid < b.cid; });
    return chars;
}

// Codes below the surrogates, the codes of characters above U+FFFF, and
// codes above the surrogates: width runs never span two of these, so no
// default width of a run covers a code another run gives.
int code_region(std::uint16_t cid) {
    if (cid < CidEncoding::kFirstSupplementaryCid) {
        return 0;
    }
    return cid < 0xE000 ? 1 : 2;
}

void write_descriptor(PdfOutput& out, const PdfFont& font, GlyphSpace em, std::size_t n,
                      bool cid_set) {
    out.begin_dictionary(n);
    out.raw("/Type /FontDescriptor\n/FontName /");
    append_name(out, font.name);
    out.raw("\n/Flags ").integer(font.flags);
    out.raw("\n/FontBBox [").integer(em(font.bbox[0])).raw(" ").integer(em(font.bbox[1]));
    out.raw(" ").integer(em(font.bbox[2])).raw(" ").integer(em(font.bbox[3]));
    out.raw("]\n/ItalicAngle ").integer(font.italic_angle);
    out.raw("\n/Ascent ").integer(em(font.ascent));
    out.raw("\n/Descent ").integer(em(font.descent));
    out.raw("\n/CapHeight ").integer(em(font.cap_height));
    out.raw("\n/StemV ").integer(font.stem_v);
    out.raw("\n/FontFile2 ").reference(n + 1).raw("\n");
    if (cid_set) {
        out.raw("/CIDSet ").reference(n + 6).raw("\n");
    }
    out.end_dictionary();
}

// One run of widths from `first`: "{first} [{w1} … {wk}]".
void append_width_run(PdfOutput& out, std::int64_t first, const std::vector<std::int64_t>& widths) {
    out.integer(first).raw(" [");
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i != 0) {
            out.raw(" ");
        }
        out.integer(widths[i]);
    }
    out.raw("]");
}

// "/W [...]\n": a run from the first used code to the last in each region
// that has any, the unused codes at the default width (or, for
// WidthRuns::UsedOnly, a run per stretch of consecutive used codes); or the
// ASCII widths of a font that drew nothing.
void write_widths(PdfOutput& out, const PdfFont& font, const TrueTypeFont& face,
                  const std::vector<CodedChar>& chars, GlyphSpace em) {
    const std::int64_t default_width = em(font.units_per_em / 2);
    std::vector<std::int64_t> widths;
    if (chars.empty()) {
        if (font.ascii_widths.empty()) {
            return;
        }
        for (std::uint16_t width : font.ascii_widths) {
            widths.push_back(em(width));
        }
        out.raw("/W [");
        append_width_run(out, 32, widths);
        out.raw("]\n");
        return;
    }
    out.raw("/W [");
    std::size_t i = 0;
    bool first_run = true;
    while (i < chars.size()) {
        const int region = code_region(chars[i].cid);
        const std::uint16_t first = chars[i].cid;
        widths.clear();
        std::uint32_t code = first;
        const bool spanning = font.width_runs == WidthRuns::Spanning;
        for (; i < chars.size() && code_region(chars[i].cid) == region &&
               (spanning || chars[i].cid == code);
             ++i, ++code) {
            widths.resize(widths.size() + (chars[i].cid - code), default_width);
            code = chars[i].cid;
            widths.push_back(em(face.advance(chars[i].glyph)));
        }
        if (!first_run) {
            out.raw(" ");
        }
        append_width_run(out, first, widths);
        first_run = false;
    }
    out.raw("]\n");
}

// The UTF-16 text a code stands for, as hexadecimal digits.
void append_utf16_hex(std::string& out, char32_t code_point) {
    if (code_point > 0xFFFF) {
        const char32_t offset = code_point - 0x10000;
        append_hex_digits(out, 0xD800 + (offset >> 10));
        append_hex_digits(out, 0xDC00 + (offset & 0x3FF));
    } else {
        append_hex_digits(out, code_point);
    }
}

std::string to_unicode_cmap(const PdfFont& font, const std::vector<CodedChar>& chars) {
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo <<\n"
        "/Registry (Adobe)\n/Ordering (Identity)\n/Supplement 0\n>> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n"
        "<0000> <FFFF>\nendcodespacerange\n";
    std::size_t mapped = 0;
    for (const CodedChar& c : chars) {
        mapped += c.glyph != 0 ? 1 : 0;
    }
    const auto add_line = [&cmap](std::uint32_t cid, std::u32string_view text) {
        cmap += '<';
        append_hex_digits(cmap, cid);
        cmap += "> <";
        for (char32_t c : text) {
            append_utf16_hex(cmap, c);
        }
        cmap += ">\n";
    };
    if (mapped > 0) {
        cmap += std::to_string(mapped);
        cmap += " beginbfchar\n";
        for (const CodedChar& c : chars) {
            if (c.glyph != 0 && !is_glyph_key(c.code_point)) {
                add_line(c.cid, std::u32string_view(&c.code_point, 1));
            } else if (c.glyph != 0 && !c.text.empty()) {
                add_line(c.cid, c.text);
            }
        }
        cmap += "endbfchar\n";
    } else {
        // Identity entries over the codes the widths cover, when few.
        std::uint32_t first = 32;
        std::uint32_t last = 31 + static_cast<std::uint32_t>(font.ascii_widths.size());
        if (!chars.empty()) {
            first = chars.front().cid;
            last = chars.back().cid;
        }
        if (last >= first && last - first <= 255) {
            cmap += std::to_string(last - first + 1);
            cmap += " beginbfchar\n";
            for (std::uint32_t code = first; code <= last; ++code) {
                const char32_t c = code;
                add_line(code, std::u32string_view(&c, 1));
            }
            cmap += "endbfchar\n";
        }
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// Two bytes per code up to the highest used one, each the glyph id big-end
// first; codes without a glyph map to glyph 0.
std::string cid_to_glyph_map(const std::vector<CodedChar>& chars) {
    std::size_t highest = 0;
    for (const CodedChar& c : chars) {
        highest = std::max<std::size_t>(highest, c.cid);
    }
    std::string map(2 * (highest + 1), '\0');
    for (const CodedChar& c : chars) {
        map[2 * std::size_t{c.cid}] = static_cast<char>(c.glyph >> 8);
        map[2 * std::size_t{c.cid} + 1] = static_cast<char>(c.glyph & 0xFF);
    }
    return map;
}

// One bit per CID from 0, the first CID in the high bit of the first byte:
// set for CID 0 and each used code.
std::string cid_set_bits(const std::vector<CodedChar>& chars) {
    std::size_t highest = 0;
    for (const CodedChar& c : chars) {
        highest = std::max<std::size_t>(highest, c.cid);
    }
    std::string bits(highest / 8 + 1, '\0');
    bits[0] = static_cast<char>(0x80);
    for (const CodedChar& c : chars) {
        bits[c.cid / 8] =
            static_cast<char>(static_cast<unsigned char>(bits[c.cid / 8]) | (0x80u >> (c.cid % 8)));
    }
    return bits;
}

}  // namespace

Status write_font_objects(PdfOutput& out, FT_LibraryRec_* library, const PdfFont& font,
                          const std::set<char32_t>& used,
                          std::span<const char32_t> supplementary_order,
                          const std::map<char32_t, std::u32string>& glyph_texts, std::size_t first,
                          bool cid_set) {
    Result<TrueTypeFont> face = TrueTypeFont::from_bytes(library, font.data);
    if (!face.ok()) {
        return ConversionError::generic("Failed to parse TTF for subsetting: " +
                                        display(face.error()));
    }
    const GlyphSpace em{font.units_per_em != 0 ? font.units_per_em : 1000};
    const std::vector<CodedChar> chars = coded_chars(*face, used, supplementary_order, glyph_texts);

    write_descriptor(out, font, em, first, cid_set);
    out.begin_dictionary(first + 1);
    out.end_with_font_file(font.data);

    out.begin_dictionary(first + 2);
    out.raw("/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /");
    append_name(out, font.name);
    out.raw("\n/CIDSystemInfo <<\n/Registry ").literal("Adobe");
    out.raw("\n/Ordering ").literal("Identity").raw("\n/Supplement 0\n>>\n");
    out.raw("/FontDescriptor ").reference(first).raw("\n");
    out.raw("/DW ").integer(em(font.units_per_em / 2)).raw("\n");
    write_widths(out, font, *face, chars, em);
    out.raw("/CIDToGIDMap ").reference(first + 5).raw("\n");
    out.end_dictionary();

    out.begin_dictionary(first + 3);
    out.raw("/Type /Font\n/Subtype /Type0\n/BaseFont /");
    append_name(out, font.name);
    out.raw("\n/Encoding /Identity-H\n/DescendantFonts [").reference(first + 2).raw("]\n");
    out.raw("/ToUnicode ").reference(first + 4).raw("\n");
    out.end_dictionary();

    out.begin_dictionary(first + 4);
    out.end_with_stream(to_unicode_cmap(font, chars));
    out.begin_dictionary(first + 5);
    out.end_with_stream(cid_to_glyph_map(chars));
    if (cid_set) {
        out.begin_dictionary(first + 6);
        out.end_with_stream(cid_set_bits(chars));
    }
    return ok_status();
}

}  // namespace lorp
