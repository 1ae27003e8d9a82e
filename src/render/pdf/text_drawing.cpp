#include "render/pdf/text_drawing.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "render/pdf/font_encoding.h"
#include "render/pdf/pdf_strings.h"
#include "render/pdf/win_ansi_encoding.h"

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
    append_encoded(encoded, text, font.encoding);
    append_literal_string(out.buffer(), encoded);
    out.raw(" Tj\nET\n");
}

}  // namespace lorp
