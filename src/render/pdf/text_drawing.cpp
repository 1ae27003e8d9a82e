#include "render/pdf/text_drawing.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "area/decoration_lines.h"
#include "fonts/core14_font.h"
#include "fonts/win_ansi_encoding.h"
#include "render/pdf/pdf_strings.h"
#include "types/utf8.h"

namespace lorp {

namespace {

constexpr double kNegligibleSpacing = 0.0001;  // points

// Writes "{value:.4} {op}\n" when the area asks for a spacing; a run that
// asks for none while a spacing is still in force sets it back to 0, so one
// run's spacing never carries over to the next.
void set_spacing(ContentStream& out, const std::optional<std::int32_t>& millipoints,
                 std::string_view op, double& in_force) {
    const double wanted = millipoints ? *millipoints / 1000.0 : 0.0;
    if (std::fabs(wanted) > kNegligibleSpacing) {
        out.fixed(wanted, 4).raw(" ").raw(op).raw("\n");
        in_force = wanted;
    } else if (in_force != 0) {
        out.raw("0.0000 ").raw(op).raw("\n");
        in_force = 0;
    }
}

// The text object both kinds of run share, up to the string: fill colour,
// font and size, spacing and the baseline's start. `font` is the resource
// name without its slash.
void begin_text(ContentStream& out, const TraitRecord& traits, std::string_view font,
                std::int64_t size, std::int64_t x, std::int64_t baseline_y, TextSpacing& spacing) {
    out.color(traits.color.value_or(Color{})).raw(" rg\n");
    out.raw("BT\n/").raw(font).raw(" ").shortest_points(size).raw(" Tf\n");
    set_spacing(out, traits.letter_spacing, "Tc", spacing.character);
    set_spacing(out, traits.word_spacing, "Tw", spacing.word);
    out.shortest_points(x).raw(" ").shortest_points(baseline_y).raw(" Td\n");
}

// Text in a face's PDF encoding, one byte per character. What the encoding
// lacks, and each malformed UTF-8 byte, shows as "?", or as a blank in
// ZapfDingbats, which has no question mark.
void append_in_encoding(std::string& out, std::string_view utf8, Core14Font face) {
    if (!uses_builtin_encoding(face)) {
        append_win_ansi(out, utf8);
        return;
    }
    const char missing = face == Core14Font::ZapfDingbats ? ' ' : kWinAnsiReplacement;
    out.reserve(out.size() + utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        const std::optional<std::uint8_t> code = core14_code(face, decode_utf8(utf8, i, length));
        out += code ? static_cast<char>(*code) : missing;
        i += length;
    }
}

// The text object of an embedded font up to its string: "/F{font + 2}".
void begin_embedded_text(ContentStream& out, const Area& area, std::uint32_t font,
                         std::int64_t baseline, std::int64_t x, std::int64_t top,
                         std::int64_t page_height, TextSpacing& spacing) {
    const TraitRecord& traits = *area.traits;
    char name[16] = "F";
    const char* end = std::to_chars(name + 1, name + sizeof name, std::uint64_t{font} + 2).ptr;
    begin_text(out, traits, std::string_view(name, static_cast<std::size_t>(end - name)),
               traits.font_size.value_or(kDefaultFontSize), x, page_height - top - baseline,
               spacing);
}

std::size_t count_code_points(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t length = 1;
        decode_utf8(text, i, length);
        i += length;
    }
    return count;
}

}  // namespace

void draw_text(ContentStream& out, const Area& area, std::string_view text, std::int64_t x,
               std::int64_t top, std::int64_t page_height, TextSpacing& spacing) {
    const TraitRecord& traits = *area.traits;
    const std::int64_t size = traits.font_size.value_or(kDefaultFontSize);
    begin_text(out, traits, "F1", size, x, page_height - top - size, spacing);
    append_literal_string(out.buffer(), to_win_ansi(text));
    out.raw(" Tj\nET\n");
}

void draw_glyph_run(ContentStream& out, const Area& area, std::string_view text, RunFont font,
                    std::int32_t baseline, std::int64_t x, std::int64_t top,
                    std::int64_t page_height, TextSpacing& spacing) {
    const TraitRecord& traits = *area.traits;
    char name[16] = "Std";
    const char* end = std::to_chars(name + 3, name + sizeof name, font.resource).ptr;
    begin_text(out, traits, std::string_view(name, static_cast<std::size_t>(end - name)),
               traits.font_size.value_or(kDefaultFontSize), x, page_height - top - baseline,
               spacing);
    std::string encoded;
    append_in_encoding(encoded, text, font.face);
    append_literal_string(out.buffer(), encoded);
    out.raw(" Tj\nET\n");
}

void draw_embedded_text(ContentStream& out, const Area& area, std::string_view text,
                        std::uint32_t font, const CidEncoding& encoding, std::int64_t baseline,
                        std::int64_t x, std::int64_t top, std::int64_t page_height,
                        TextSpacing& spacing) {
    begin_embedded_text(out, area, font, baseline, x, top, page_height, spacing);
    encoding.append_hex(out.buffer(), text);
    out.raw(" Tj\nET\n");
}

void draw_embedded_run(ContentStream& out, const Area& area, std::string_view text,
                       std::span<const std::int32_t> advances, std::uint32_t font,
                       const EmbeddedFonts& fonts, std::int32_t baseline, std::int64_t x,
                       std::int64_t top, std::int64_t page_height, TextSpacing& spacing,
                       std::span<const std::int32_t> glyphs) {
    const CidEncoding& encoding = fonts.encoding(font);
    const std::int64_t size = area.traits->font_size.value_or(kDefaultFontSize);
    if (advances.size() != count_code_points(text) || size <= 0 ||
        (!glyphs.empty() && glyphs.size() != advances.size())) {
        draw_embedded_text(out, area, text, font, encoding, baseline, x, top, page_height, spacing);
        return;
    }
    // What each code point shows: its character, or its glyph's key; a
    // character a ligature took shows nothing, its advance going to the
    // key before it (or moving the run's start).
    std::int64_t start = x;
    bool any = false;
    if (!glyphs.empty()) {
        for (std::size_t k = 0; k < glyphs.size() && glyphs[k] < 0; ++k) {
            start += advances[k];
        }
    }
    begin_embedded_text(out, area, font, baseline, start, top, page_height, spacing);
    // After each character but the last, the adjustment (thousandths of the
    // font size, positive to the left, to three decimals) from where the
    // font would put the next character to where the run puts it.
    const double character_spacing = spacing.character * 1000.0;  // millipoints
    std::string& buffer = out.buffer();
    buffer += "[<";
    std::optional<char32_t> pending;  // shown, waiting for its adjustment
    double pending_advance = 0;
    const auto adjust = [&] {
        const double drawn =
            static_cast<double>(fonts.width(font, *pending)) * size / 1000.0 + character_spacing;
        const double adjustment = (drawn - pending_advance) * 1000.0 / static_cast<double>(size);
        const std::int64_t thousandths = std::llround(adjustment * 1000.0);
        if (thousandths != 0) {
            buffer += "> ";
            out.shortest_points(thousandths);
            buffer += " <";
        }
    };
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        std::size_t length = 1;
        char32_t c = decode_utf8(text, i, length);
        i += length;
        if (!glyphs.empty()) {
            if (glyphs[index] < 0) {
                pending_advance += any ? advances[index] : 0;
                continue;
            }
            c = glyph_key(static_cast<std::uint32_t>(glyphs[index]));
        }
        if (pending) {
            adjust();
        }
        append_hex_digits(buffer, encoding.cid(c).value_or(0));
        pending = c;
        pending_advance = advances[index];
        any = true;
    }
    buffer += ">] TJ\nET\n";
}

void draw_text_decoration(ContentStream& out, const Area& area, std::int32_t baseline,
                          std::int64_t x, std::int64_t top, std::int64_t page_height) {
    const TraitRecord& traits = *area.traits;
    if (!traits.text_decoration || area.width <= 0) {
        return;
    }
    // The run's area holds the face's ascent above its baseline and its
    // descent below.
    const DecorationLines lines =
        decoration_lines(*traits.text_decoration, baseline, area.height - baseline);
    if (lines.count == 0) {
        return;
    }
    out.color(traits.color.value_or(Color{})).raw(" rg\n");
    for (std::size_t i = 0; i < lines.count; ++i) {
        const std::int64_t line_top = top + baseline + lines.centres[i] - lines.thickness / 2;
        out.points(x).raw(" ").points(page_height - line_top - lines.thickness).raw(" ");
        out.points(area.width).raw(" ").points(lines.thickness).raw(" re\n");
    }
    out.raw("f\n");
}

}  // namespace lorp
