#include "render/pdf/area_drawing.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "area/area_walker.h"
#include "area/rotation_frame.h"
#include "render/pdf/border_drawing.h"
#include "render/pdf/content_stream.h"
#include "render/pdf/image_drawing.h"
#include "render/pdf/leader_drawing.h"
#include "render/pdf/link_annotation.h"
#include "render/pdf/rounded_rectangle.h"
#include "render/pdf/text_drawing.h"

namespace lorp {

namespace {

bool is_leader(const Area& area) {
    return (area.kind == AreaKind::Inline || area.kind == AreaKind::Text) &&
           area.traits->leader_pattern.has_value();
}

// Leaders and text runs are drawn whole; every other area's children are
// drawn after it.
bool has_drawn_children(const Area& area) {
    return !is_leader(area) && area.kind != AreaKind::Text;
}

// The annotation an Inline or Text area with a link destination adds, at
// the absolute top-left corner x, y (millipoints, y downward).
std::optional<LinkAnnotation> area_link(const Area& area, std::int64_t x, std::int64_t y,
                                        std::int64_t page_height) {
    const TraitRecord& traits = *area.traits;
    if (!traits.link_destination || is_leader(area)) {
        return std::nullopt;
    }
    if (area.kind == AreaKind::Inline) {
        return link_annotation(*traits.link_destination, traits.link_kind,
                               PageRect{x, page_height - y - area.height, area.width, area.height});
    }
    if (area.kind == AreaKind::Text && area.has_text()) {
        if (area.glyph_run != kNoGlyphRun) {
            // A measured run fills its area.
            return link_annotation(
                *traits.link_destination, traits.link_kind,
                PageRect{x, page_height - y - area.height, area.width, area.height});
        }
        // From the baseline up to the top of the area.
        const std::int64_t size = traits.font_size.value_or(kDefaultFontSize);
        return link_annotation(*traits.link_destination, traits.link_kind,
                               PageRect{x, page_height - y - size, area.width, size});
    }
    return std::nullopt;
}

// An absolute top-left corner, millipoints, y downward.
struct Corner {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Calls visit(area, x, y) for every area below page in drawing order, with
// the area's absolute top-left corner.
template <class Visit>
void walk_page(const AreaTree& tree, AreaId page, Visit&& visit) {
    struct Visitor {
        std::optional<Corner> enter(AreaId id, const Corner& parent) {
            const Area& area = tree.get(id);
            const Corner corner{parent.x + area.x, parent.y + area.y};
            visit(area, corner.x, corner.y);
            return has_drawn_children(area) ? std::optional<Corner>(corner) : std::nullopt;
        }
        void leave(AreaId, const Corner&) {}
        const AreaTree& tree;
        Visit& visit;
    } visitor{tree, visit};
    AreaWalker<Corner>(tree).walk_below(page, Corner{}, visitor);
}

// An area whose children are being drawn.
struct Frame {
    std::int64_t x = 0;  // absolute top-left corner, millipoints, y downward
    std::int64_t y = 0;
    bool clipped = false;
    bool turned = false;          // its children are drawn in a turned frame
    TextSpacing spacing_at_clip;  // restored by the clip's "Q"
};

class PageDrawing {
public:
    PageDrawing(const AreaTree& tree, const ResourceMaps& resources, std::int64_t page_height,
                std::string& out)
        : tree_(tree), resources_(resources), page_height_(page_height), out_(out), walker_(tree) {}

    void draw(AreaId page_area) { walker_.walk_below(page_area, Frame{}, *this); }

private:
    friend class AreaWalker<Frame>;

    // Draws the area; its frame when its children are drawn next.
    std::optional<Frame> enter(AreaId id, const Frame& parent) {
        const Area& area = tree_.get(id);
        const TraitRecord& traits = *area.traits;
        const std::int64_t x = parent.x + area.x;
        const std::int64_t y = parent.y + area.y;
        const PageRect rect{x, page_height_ - y - area.height, area.width, area.height};

        const bool clipped =
            traits.overflow == Overflow::Hidden || traits.overflow == Overflow::Scroll;
        const TextSpacing spacing_at_clip = spacing_;
        if (clipped) {
            out_.raw("q\n");
            append_rect(rect);
            out_.raw(" re W n\n");
        }
        const auto state = resources_.opacity_states.find(id);
        const bool has_state = state != resources_.opacity_states.end();
        if (traits.background_color) {
            if (has_state) {
                set_state(state->second);
            }
            out_.color(*traits.background_color).raw(" rg\n");
            if (traits.border_radii) {
                append_rounded_rectangle(out_, rect, *traits.border_radii);
                out_.raw("f\n");
            } else {
                append_rect(rect);
                out_.raw(" re f\n");
            }
        }
        if (traits.border_widths && traits.border_colors && traits.border_styles) {
            if (has_state) {
                set_state(state->second);
            }
            draw_borders(out_, rect, *traits.border_widths, *traits.border_colors,
                         *traits.border_styles, traits.border_radii);
        }

        if (draw_content(id, area, rect, x, y)) {
            const bool turned = traits.rotation != Rotation::None;
            if (turned) {
                turn_frame(area, x, y);
            }
            return Frame{x, y, clipped, turned, spacing_at_clip};
        }
        end_clip(clipped, spacing_at_clip);
        return std::nullopt;
    }

    void leave(AreaId, const Frame& done) {
        if (done.turned) {
            out_.raw("Q\n");
            spacing_ = done.spacing_at_clip;
        }
        end_clip(done.clipped, done.spacing_at_clip);
    }

    // The children are drawn as if their frame stood unturned at the area's
    // corner (x, y); the matrix turns that into the area's box.
    void turn_frame(const Area& area, std::int64_t x, std::int64_t y) {
        const FrameMatrix m = frame_matrix(area.traits->rotation, area.width, area.height);
        // Page coordinates run y upward: the frame's point (u, v) is drawn at
        // (x + u, H - y - v) and belongs at (x + a u + c v + e, H - y - b u - d v - f).
        const std::int64_t top = page_height_ - y;
        const std::int64_t e = x - m.a * x + m.c * top + m.e;
        const std::int64_t f = top + m.b * x - m.d * top - m.f;
        out_.raw("q ").integer(m.a).raw(" ").integer(-m.b).raw(" ").integer(-m.c).raw(" ");
        out_.integer(m.d).raw(" ").points(e).raw(" ").points(f).raw(" cm\n");
    }

    // Paints what the area's kind shows; true when its children are drawn
    // next.
    bool draw_content(AreaId id, const Area& area, const PageRect& rect, std::int64_t x,
                      std::int64_t y) {
        if (is_leader(area)) {
            draw_leader(out_, area, x, y, page_height_);
            return false;
        }
        switch (area.kind) {
            case AreaKind::Inline:
                return true;
            case AreaKind::Text:
                if (const auto text = tree_.text(area)) {
                    draw_text_area(area, *text, x, y);
                }
                return false;
            case AreaKind::Image:
                if (const auto image = resources_.images.find(id);
                    image != resources_.images.end()) {
                    draw_image(out_, rect, image->second);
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
        return true;
    }

    // Text in an embedded font, a measured run in its own standard face,
    // other text (and a run whose font is not in the tree's table) in the
    // built-in Helvetica.
    void draw_text_area(const Area& area, std::string_view text, std::int64_t x, std::int64_t y) {
        if (const std::optional<std::uint32_t> font = resources_.embedded.font_of(tree_, area)) {
            if (area.glyph_run != kNoGlyphRun) {
                const GlyphRun& run = tree_.glyph_run(area.glyph_run);
                draw_embedded_run(out_, area, text, tree_.advances(run), *font, resources_.embedded,
                                  run.baseline, x, y, page_height_, spacing_, tree_.glyphs(run));
            } else {
                draw_embedded_text(out_, area, text, *font, resources_.embedded.encoding(*font),
                                   area.traits->font_size.value_or(kDefaultFontSize), x, y,
                                   page_height_, spacing_);
            }
            return;
        }
        if (area.glyph_run != kNoGlyphRun) {
            const GlyphRun& run = tree_.glyph_run(area.glyph_run);
            if (run.font < resources_.run_fonts.size()) {
                draw_glyph_run(out_, area, text, resources_.run_fonts[run.font], run.baseline, x, y,
                               page_height_, spacing_);
                draw_text_decoration(out_, area, run.baseline, x, y, page_height_);
                return;
            }
        }
        draw_text(out_, area, text, x, y, page_height_, spacing_);
    }

    void end_clip(bool clipped, const TextSpacing& spacing_at_clip) {
        if (clipped) {
            out_.raw("Q\n");
            spacing_ = spacing_at_clip;
        }
    }

    void append_rect(const PageRect& rect) {
        out_.points(rect.x).raw(" ").points(rect.y).raw(" ");
        out_.points(rect.width).raw(" ").points(rect.height);
    }

    // Stays in force for the rest of the stream, or up to the enclosing "Q".
    void set_state(std::size_t index) {
        out_.raw("/GS").integer(static_cast<std::int64_t>(index)).raw(" gs\n");
    }

    const AreaTree& tree_;
    const ResourceMaps& resources_;
    std::int64_t page_height_;
    ContentStream out_;
    TextSpacing spacing_;
    AreaWalker<Frame> walker_;
};

}  // namespace

PageSurvey survey_page(const AreaTree& tree, AreaId page) {
    PageSurvey survey;
    const Area& page_area = tree.get(page);
    survey.page.width = page_area.width;
    survey.page.height = page_area.height;
    walk_page(tree, page, [&](const Area& area, std::int64_t x, std::int64_t y) {
        survey.expected_content_size += 128;
        if (const auto text = tree.text(area)) {
            survey.expected_content_size += 2 * text->size();
        }
        if (std::optional<LinkAnnotation> link = area_link(area, x, y, page_area.height)) {
            survey.page.links.push_back(std::move(*link));
        }
    });
    return survey;
}

void append_page_content(const AreaTree& tree, AreaId page, const ResourceMaps& resources,
                         std::string& out) {
    PageDrawing(tree, resources, tree.get(page).height, out).draw(page);
}

}  // namespace lorp
