/*
 * Draws one page of the area tree as SVG, one element per line, each line prefixed by the indent.
 * An AreaWalker walks below the page and calls enter and leave on SvgPageDrawing. When an area's
 * children are to be drawn next, enter draws its clip group, background, borders and content and
 * returns a Frame with its absolute corner. The walker passes that Frame to the children as their
 * parent. leave closes the groups enter opened, rotation before clip, so groups nest as the areas
 * do.
 */
#include "render/svg/svg_page_drawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area/area_walker.h"
#include "area/rotation_frame.h"
#include "render/svg/svg_element.h"
#include "types/number_text.h"
#include "types/utf8.h"

namespace lorp {

namespace {

// 12000 millipoints, that is 12pt, used when an area sets no size.
constexpr std::int32_t kDefaultFontSize = 12000;
// 500 millipoints, that is 0.5pt, for a leader rule with no thickness.
constexpr std::int32_t kDefaultRuleThickness = 500;

// Absolute rectangle; each area's own x and y are added to its parent frame's corner to get it.
struct Box {
    std::int64_t x = 0;  // absolute top-left corner, millipoints, y downward
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Returns the element so that callers can add further attributes before closing it.
SvgElement& rect(SvgElement& element, const Box& box) {
    element.length("x", box.x).length("y", box.y);
    element.length("width", box.width).length("height", box.height);
    return element;
}

// An absent opacity and an opacity of exactly 1 both leave the attribute out.
void add_opacity(SvgElement& element, const TraitRecord& traits) {
    if (traits.opacity && *traits.opacity != 1) {
        element.number("opacity", *traits.opacity);
    }
}

// One line: the group's start tag, left open, with the clip path inline.
void clip_start(std::string& out, const Box& box, const std::string& id) {
    // The group opens before its clipPath definition, so the defs sit inside it. The group stays
    // open until end_clip writes "</g>".
    out += "<g clip-path=\"url(#";
    out += id;
    out += ")\">";
    out += "<defs>";
    SvgElement(out, "clipPath").raw("id", id).start_tag();
    SvgElement clip_rect(out, "rect");
    rect(clip_rect, box).empty_without_blank();
    out += "</clipPath></defs>";
}

// Called only when background_color is set. Only the first radius becomes rx, so every corner
// rounds alike.
void background(std::string& out, const Box& box, const TraitRecord& traits) {
    SvgElement element(out, "rect");
    rect(element, box);
    element.color("fill", *traits.background_color);
    add_opacity(element, traits);
    if (traits.border_radii && (*traits.border_radii)[0] > 0) {
        element.length("rx", (*traits.border_radii)[0]);
    }
    element.empty();
}

void add_text_decoration(SvgElement& element, const TraitRecord& traits) {
    if (traits.text_decoration) {
        std::string words;
        // Words join in the fixed order underline, overline, line-through; underline with
        // line-through gives "underline line-through". A decoration with no line set writes no
        // attribute.
        for (auto [set, word] : {std::pair{traits.text_decoration->underline, "underline"},
                                 std::pair{traits.text_decoration->overline, "overline"},
                                 std::pair{traits.text_decoration->line_through, "line-through"}}) {
            if (set) {
                words += words.empty() ? "" : " ";
                words += word;
            }
        }
        if (!words.empty()) {
            element.raw("text-decoration", words);
        }
    }
}

void text_run(std::string& out, const Box& box, const TraitRecord& traits, std::string_view text) {
    const std::int64_t size = traits.font_size.value_or(kDefaultFontSize);
    SvgElement element(out, "text");
    // The baseline sits one font size below the box top; a top of 10000 with size 12000 puts y at
    // 22000, written as 22.
    element.length("x", box.x).length("y", box.y + size).length("font-size", size);
    element.color("fill", traits.color.value_or(Color{}));
    if (traits.font_family && !traits.font_family->empty()) {
        element.text("font-family", *traits.font_family);
    }
    // Weight 400 is left out.
    if (traits.font_weight && *traits.font_weight != 400) {
        element.integer("font-weight", *traits.font_weight);
    }
    // Oblique is written as italic here, unlike in glyph_run_text.
    if (traits.font_style == FontStyle::Italic || traits.font_style == FontStyle::Oblique) {
        element.raw("font-style", "italic");
    }
    add_text_decoration(element, traits);
    element.with_text(text);
}

// A measured run: its baseline where the run puts it, its family, weight and
// style those of the run's face.
void glyph_run_text(std::string& out, const Box& box, const TraitRecord& traits,
                    const UsedFont& font, std::int32_t baseline, std::string_view text,
                    bool shaped = false) {
    SvgElement element(out, "text");
    if (shaped) {
        // A shaped run's characters show right to left: the viewer is given
        // them in logical order, set from the run's right end, so that it
        // shapes them as the layout did.
        element.length("x", box.x + box.width).length("y", box.y + baseline);
        element.raw("direction", "rtl").raw("unicode-bidi", "bidi-override");
    } else {
        element.length("x", box.x).length("y", box.y + baseline);
    }
    element.length("font-size", traits.font_size.value_or(kDefaultFontSize));
    element.color("fill", traits.color.value_or(Color{}));
    if (!font.family.empty()) {
        element.text("font-family", font.family);
    }
    if (font.weight != 400) {
        element.integer("font-weight", font.weight);
    }
    if (font.style == FontStyle::Italic) {
        element.raw("font-style", "italic");
    } else if (font.style == FontStyle::Oblique) {
        element.raw("font-style", "oblique");
    }
    // The spacing the run's advances hold beyond the face's own widths.
    if (traits.letter_spacing) {
        // Both spacings are converted from millipoints to points like any other length.
        element.length("letter-spacing", *traits.letter_spacing);
    }
    if (traits.word_spacing) {
        element.length("word-spacing", *traits.word_spacing);
    }
    add_text_decoration(element, traits);
    if (!shaped) {
        element.with_text(text);
        return;
    }
    // Decoding and then re-encoding last to first reverses the stored order; a stored "cba" is
    // written "abc".
    std::vector<char32_t> chars;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        chars.push_back(decode_utf8(text, at, length));
        at += length;
    }
    std::string logical;
    logical.reserve(text.size());
    for (std::size_t k = chars.size(); k-- > 0;) {
        append_utf8(logical, chars[k]);
    }
    element.with_text(logical);
}

void leader_rule(std::string& out, const Box& box, const TraitRecord& traits) {
    const std::int64_t thickness = traits.rule_thickness.value_or(kDefaultRuleThickness);
    // Each half in whole millipoints, the remainder dropped.
    const std::int64_t y = box.y + thickness / 2 + (box.height - thickness) / 2;
    SvgElement element(out, "line");
    element.length("x1", box.x).length("y1", y).length("x2", box.x + box.width).length("y2", y);
    element.color("stroke", traits.color.value_or(Color{})).length("stroke-width", thickness);
    // Dash lengths are in user units, that is points.
    switch (rule_stroke(traits.rule_style)) {
        case RuleStroke::Solid:
            break;
        case RuleStroke::Dashed:
            element.raw("stroke-dasharray", "5,5");
            break;
        case RuleStroke::Dotted:
            element.raw("stroke-dasharray", "2,2");
            break;
    }
    element.empty();
}

// An area whose children are being drawn.
struct Frame {
    // Absolute corner of the area whose children are drawn; children add their own offsets to it.
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Each flag records an open group that leave must close.
    bool clipped = false;
    bool turned = false;  // its children are drawn in a turned frame
};

class SvgPageDrawing {
public:
    SvgPageDrawing(const AreaTree& tree, const ImageUris& images, ClipIds& clip_ids,
                   std::string_view indent, std::string& out)
        : tree_(tree),
          images_(images),
          clip_ids_(clip_ids),
          indent_(indent),
          out_(out),
          walker_(tree) {}

    // Starts from a zero frame, so the page's areas are placed from the origin.
    void draw(AreaId page) { walker_.walk_below(page, Frame{}, *this); }

private:
    // Lets the walker call the private enter and leave.
    friend class AreaWalker<Frame>;

    // Every element (or clip group start) is a line of its own.
    std::string& begin_line() {
        // Returns out_ so that callers append their element right after the indent.
        out_ += indent_;
        return out_;
    }
    void end_line() { out_ += '\n'; }

    // Draws the area; its frame when its children are drawn next.
    std::optional<Frame> enter(AreaId id, const Frame& parent) {
        const Area& area = tree_.get(id);
        const TraitRecord& traits = *area.traits;
        const Box box{parent.x + area.x, parent.y + area.y, area.width, area.height};

        // Hidden and Scroll both clip; any other overflow lets drawing pass the box.
        const bool clipped =
            traits.overflow == Overflow::Hidden || traits.overflow == Overflow::Scroll;
        if (clipped) {
            // Opened first so that the background, borders, content and children all fall inside
            // the clip.
            clip_start(begin_line(), box, clip_ids_.next(box.x, box.y));
            end_line();
        }
        if (traits.background_color) {
            background(begin_line(), box, traits);
            end_line();
        }
        // Borders need all three side tables; if any one is missing, no side is drawn.
        if (traits.border_widths && traits.border_colors && traits.border_styles) {
            border_sides(box, traits);
        }
        if (draw_content(id, area, box)) {
            const bool turned = traits.rotation != Rotation::None;
            // Opened after the area's own drawing, so only its children turn.
            if (turned) {
                turn_frame(area, box);
            }
            return Frame{box.x, box.y, clipped, turned};
        }
        // With no Frame returned there is nothing to carry the clip flag to leave, so the group
        // closes here.
        end_clip(clipped);
        return std::nullopt;
    }

    void leave(AreaId, const Frame& done) {
        // The rotation group was opened inside the clip group, so it closes first.
        end_clip(done.turned);
        end_clip(done.clipped);
    }

    // The children are drawn as if their frame stood unturned at the box's
    // corner; the group turns that into the box.
    void turn_frame(const Area& area, const Box& box) {
        const FrameMatrix m = frame_matrix(area.traits->rotation, area.width, area.height);
        // Folds the box corner into the translation so that rotate acts on absolute child
        // coordinates. For a half turn, with a = d = -1 and b = c = 0, e is 2 * box.x + m.e.
        const std::int64_t e = box.x + m.e - m.a * box.x - m.c * box.y;
        const std::int64_t f = box.y + m.f - m.b * box.x - m.d * box.y;
        // A b of zero is taken as a half turn, since this is reached only for a rotation other
        // than None.
        const char* degrees = m.b < 0 ? "-90" : m.b > 0 ? "90" : "180";
        std::string& out = begin_line();
        out += "<g transform=\"translate(";
        append_shortest(out, static_cast<double>(e) / 1000.0);
        out += ' ';
        append_shortest(out, static_cast<double>(f) / 1000.0);
        out += ") rotate(";
        out += degrees;
        out += ")\">";
        end_line();
    }

    void border_sides(const Box& box, const TraitRecord& traits) {
        const SideLengths& widths = *traits.border_widths;
        const SideStyles& styles = *traits.border_styles;
        const SideColors& colors = *traits.border_colors;
        // Top, right, bottom, left, each a rectangle along the inside of the box.
        const Box sides[4] = {
            {box.x, box.y, box.width, widths[0]},
            {box.x + box.width - widths[1], box.y, widths[1], box.height},
            {box.x, box.y + box.height - widths[2], box.width, widths[2]},
            {box.x, box.y, widths[3], box.height},
        };
        for (int side = 0; side < 4; ++side) {
            // Every remaining style is drawn as a solid fill.
            if (widths[side] <= 0 || styles[side] == BorderStyle::None ||
                styles[side] == BorderStyle::Hidden) {
                continue;
            }
            SvgElement element(begin_line(), "rect");
            rect(element, sides[side]);
            // With no stroke, the filled rectangle alone gives the side's width.
            element.color("fill", colors[side]).raw("stroke", "none");
            add_opacity(element, traits);
            element.empty();
            end_line();
        }
    }

    // Draws what the area's kind shows; true when its children are drawn next.
    bool draw_content(AreaId id, const Area& area, const Box& box) {
        const TraitRecord& traits = *area.traits;
        switch (area.kind) {
            case AreaKind::Text:
            case AreaKind::Inline:
                // A leader draws only a Rule pattern and never its children.
                if (traits.leader_pattern) {
                    if (traits.leader_pattern == LeaderPattern::Rule) {
                        leader_rule(begin_line(), box, traits);
                        end_line();
                    }
                    return false;
                }
                // An Inline area draws nothing itself; its children carry its content.
                if (area.kind == AreaKind::Inline) {
                    return true;
                }
                // A Text area shows its text and nothing below it.
                if (const auto text = tree_.text(area)) {
                    draw_text(area, box, *text);
                }
                return false;
            case AreaKind::Image:
                // An image missing from the map draws nothing, but its children are still drawn.
                if (const auto uri = images_.find(id); uri != images_.end()) {
                    SvgElement element(begin_line(), "image");
                    element.length("x", box.x).length("y", box.y);
                    element.length("width", box.width).length("height", box.height);
                    element.raw("href", uri->second);
                    element.empty();
                    end_line();
                }
                return true;
            case AreaKind::Page:
            case AreaKind::RegionBody:
            case AreaKind::RegionBefore:
            case AreaKind::RegionAfter:
            case AreaKind::RegionStart:
            case AreaKind::RegionEnd:
            case AreaKind::Block:
            case AreaKind::Footnote:
            case AreaKind::FootnoteSeparator:
            case AreaKind::Float:
                return true;
        }
        // Reached only for a kind outside the listed values.
        return true;
    }

    // A measured run in its face, other text (and a run whose font is not in
    // the tree's table) in the area's font traits.
    void draw_text(const Area& area, const Box& box, std::string_view text) {
        const GlyphRun* run =
            area.glyph_run != kNoGlyphRun ? &tree_.glyph_run(area.glyph_run) : nullptr;
        // An index outside the fonts table falls back to text_run, as does an area with no glyph
        // run.
        if (run != nullptr && run->font < tree_.fonts().size()) {
            glyph_run_text(begin_line(), box, *area.traits, tree_.fonts()[run->font], run->baseline,
                           text, run->shaped);
        } else {
            text_run(begin_line(), box, *area.traits, text);
        }
        end_line();
    }

    // Serves both clip and rotation groups, since each is a plain "<g>".
    void end_clip(bool clipped) {
        if (clipped) {
            begin_line() += "</g>";
            end_line();
        }
    }

    // All of these are references, so the caller's objects must outlive the drawing.
    const AreaTree& tree_;
    const ImageUris& images_;
    ClipIds& clip_ids_;
    std::string_view indent_;
    std::string& out_;
    AreaWalker<Frame> walker_;
};

}  // namespace

// Builds a temporary drawer per call; everything is appended to out.
void draw_svg_page(const AreaTree& tree, AreaId page, const ImageUris& images, ClipIds& clip_ids,
                   std::string_view indent, std::string& out) {
    SvgPageDrawing(tree, images, clip_ids, indent, out).draw(page);
}

}  // namespace lorp
