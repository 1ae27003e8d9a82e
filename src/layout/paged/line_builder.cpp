#include "layout/paged/line_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "layout/engine/saturating.h"
#include "layout/paged/area_copy.h"
#include "layout/paged/line_order.h"
#include "layout/paged/paged_context.h"
#include "layout/traits/area_keywords.h"
#include "types/utf8.h"

namespace lorp {

namespace {

constexpr char32_t kZeroWidthSpace = U'\u200B';

// A face's ascent and descent (both down-positive distances from the
// baseline) at a size.
struct Extent {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
};

Extent extent_of(const FontFace& face, std::int32_t size) {
    const FontMetrics& m = face.metrics();
    const std::int64_t em = m.units_per_em > 0 ? m.units_per_em : 1000;
    return Extent{clamp_to_int32(std::int64_t{m.ascent} * size / em),
                  clamp_to_int32(-std::int64_t{m.descent} * size / em)};
}

// Above and below the baseline, what a line must hold for content of this
// extent: the extent plus half the leading on each side.
struct Stack {
    std::int32_t above = 0;
    std::int32_t below = 0;

    void take(Extent e, std::int32_t half_leading, std::int32_t shift) {
        above = std::max(above, sat_add(sat_add(e.ascent, half_leading), shift));
        below = std::max(below, sat_sub(sat_add(e.descent, half_leading), shift));
    }
};

// A face's x-height at a size; half the size for a face that gives none.
std::int32_t x_height_of(const FontFace& face, std::int32_t size) {
    const FontMetrics& m = face.metrics();
    const std::int64_t em = m.units_per_em > 0 ? m.units_per_em : 1000;
    return m.x_height > 0 ? clamp_to_int32(std::int64_t{m.x_height} * size / em) : size / 2;
}

// How far a piece's baseline lies above the line's, in a face whose
// x-height is `x_height`: super raises it by the x-height and sub lowers it
// by half of it, as FOP sets them.
std::int32_t baseline_shift(const ComputedStyle& style, std::int32_t x_height) {
    const BaselineShift& shift = style.baseline_shift;
    if (shift.shift) {
        const Length line_height = style.resolved_line_height();
        return shift.shift->resolve(line_height).millipoints();
    }
    switch (shift.keyword) {
        case keyword::BaselineShift::Baseline:
            return 0;
        case keyword::BaselineShift::Super:
            return x_height;
        case keyword::BaselineShift::Sub:
            return -x_height / 2;
    }
    return 0;
}

// Whether an object hangs from the top of its line or stands on its bottom
// (before-edge and after-edge), rather than lining up with a baseline.
enum class LineEdge : std::uint8_t { None, Top, Bottom };

LineEdge line_edge(const ComputedStyle& style) {
    return style.alignment_baseline == keyword::AlignmentBaseline::BeforeEdge  ? LineEdge::Top
           : style.alignment_baseline == keyword::AlignmentBaseline::AfterEdge ? LineEdge::Bottom
                                                                               : LineEdge::None;
}

// How far the top of an object (a graphic or foreign object) lies above the
// line's baseline: its alignment-baseline lines it up with a baseline of the
// text around it, `around` in the piece's face and size, and the baseline
// shift moves it. Objects at the line's edges are placed by the line.
std::int32_t object_top(const ComputedStyle& style, std::int32_t height, Extent around,
                        std::int32_t x_height, std::int32_t shift) {
    std::int64_t top = height;  // the bottom on the baseline
    switch (style.alignment_baseline) {
        case keyword::AlignmentBaseline::Auto:
        case keyword::AlignmentBaseline::Baseline:
        case keyword::AlignmentBaseline::Alphabetic:
        case keyword::AlignmentBaseline::BeforeEdge:
        case keyword::AlignmentBaseline::AfterEdge:
            break;
        case keyword::AlignmentBaseline::Middle:
        case keyword::AlignmentBaseline::Mathematical:
            top = std::int64_t{height} / 2 + x_height / 2;
            break;
        case keyword::AlignmentBaseline::Central:
            top = std::int64_t{height} / 2 + (std::int64_t{around.ascent} - around.descent) / 2;
            break;
        case keyword::AlignmentBaseline::TextBeforeEdge:
        case keyword::AlignmentBaseline::Hanging:
            top = around.ascent;
            break;
        case keyword::AlignmentBaseline::TextAfterEdge:
        case keyword::AlignmentBaseline::Ideographic:
            top = std::int64_t{height} - around.descent;
            break;
    }
    return clamp_to_int32(top + shift);
}

enum class Align : std::uint8_t { Start, Center, End, Justify };

Align align_of(keyword::TextAlign align) {
    switch (align) {
        case keyword::TextAlign::Start:
        case keyword::TextAlign::Left:
        case keyword::TextAlign::Inside:
            return Align::Start;
        case keyword::TextAlign::Center:
            return Align::Center;
        case keyword::TextAlign::End:
        case keyword::TextAlign::Right:
        case keyword::TextAlign::Outside:
            return Align::End;
        case keyword::TextAlign::Justify:
            return Align::Justify;
    }
    return Align::Start;
}

Align last_align_of(const ComputedStyle& block) {
    switch (block.text_align_last) {
        case keyword::TextAlignLast::Relative:
            return block.text_align == keyword::TextAlign::Justify ? Align::Start
                                                                   : align_of(block.text_align);
        case keyword::TextAlignLast::Start:
        case keyword::TextAlignLast::Left:
        case keyword::TextAlignLast::Inside:
            return Align::Start;
        case keyword::TextAlignLast::Center:
            return Align::Center;
        case keyword::TextAlignLast::End:
        case keyword::TextAlignLast::Right:
        case keyword::TextAlignLast::Outside:
            return Align::End;
        case keyword::TextAlignLast::Justify:
            return Align::Justify;
    }
    return Align::Start;
}

// Whether the alignment a line takes names a side of the page (left or
// right) rather than of the line.
bool names_side(bool last_line, const ComputedStyle& block) {
    if (last_line && block.text_align_last != keyword::TextAlignLast::Relative) {
        return block.text_align_last == keyword::TextAlignLast::Left ||
               block.text_align_last == keyword::TextAlignLast::Right;
    }
    return block.text_align == keyword::TextAlign::Left ||
           block.text_align == keyword::TextAlign::Right;
}

bool is_text_piece(const InlinePiece& piece) {
    return piece.kind == InlinePiece::Kind::Text || piece.kind == InlinePiece::Kind::PageNumber ||
           piece.kind == InlinePiece::Kind::Citation;
}

bool keeps_spaces(const ComputedStyle& style) {
    return style.white_space_treatment == keyword::WhiteSpaceTreatment::Preserve &&
           !style.white_space_collapse;
}

// Makes the areas of one line.
class LineMaker {
public:
    LineMaker(PagedRun& run, const Paragraph& paragraph, const ShapedParagraph& shaped,
              const ComputedStyle& block, const LineSettings& settings,
              std::vector<std::int32_t>& advances, std::vector<std::int32_t>& glyphs,
              LineOrder& order)
        : run_(run),
          paragraph_(paragraph),
          shaped_(shaped),
          block_(block),
          settings_(settings),
          advances_(advances),
          glyphs_(glyphs),
          order_(order) {}

    struct Line {
        std::uint32_t first = 0;  // characters [first, last)
        std::uint32_t last = 0;
        double ratio = 0;
        bool hyphenated = false;
        bool ends_paragraph_line = false;  // last of the paragraph or before a forced break
        bool first_of_paragraph = false;
        bool last_of_paragraph = false;
        bool narrowed = false;  // beside a float
    };

    Result<MadeLine> make(const Line& line, std::vector<PageNumberRun>& page_numbers) {
        const std::span<const ShapedParagraph::Char> chars = shaped_.chars;
        std::uint32_t last = line.last;
        // Spaces and line feeds at the end of a line do not show.
        while (last > line.first) {
            const char32_t c = char_at(last - 1);
            const InlinePiece& piece = paragraph_.pieces[chars[last - 1].piece];
            if (c == U'\n' || (c == U' ' && is_text_piece(piece) && !keeps_spaces(*piece.style))) {
                --last;
            } else {
                break;
            }
        }

        // Widths: natural, and what the line's ratio adds to spaces and leaders.
        std::int64_t width = 0;
        for (std::uint32_t i = line.first; i < last; ++i) {
            width += char_width(i, line.ratio) + chars[i].lead + chars[i].trail;
        }
        std::int32_t hyphen = 0;
        char32_t hyphen_char = U'-';
        if (line.hyphenated && last > line.first) {
            const InlinePiece& piece = paragraph_.pieces[chars[last - 1].piece];
            std::size_t length = 1;
            if (!piece.style->hyphenation_character.empty()) {
                hyphen_char = decode_utf8(piece.style->hyphenation_character, 0, length);
            }
            hyphen = clamp_to_int32(
                run_.services.fonts.face(chars[last - 1].face)
                    .advance_millipoints(hyphen_char, piece.style->font_size.millipoints()));
            width += hyphen;
        }

        std::int32_t start = settings_.start;
        std::int32_t available = settings_.width;
        if (line.narrowed) {
            start = sat_add(start, settings_.narrow_start);
            available = std::max(
                0, sat_sub(available, sat_add(settings_.narrow_start, settings_.narrow_end)));
        }
        const std::int32_t row_width = available;
        std::int32_t x = 0;
        if (line.first_of_paragraph) {
            available = sat_sub(available, settings_.text_indent);
            x = settings_.text_indent;
        }
        if (line.last_of_paragraph) {
            available = sat_sub(available, settings_.last_line_end_indent);
        }
        // Right to left, the line is set from its start on the right: left
        // and right name sides of the page, start and end follow the line.
        const bool rtl = right_to_left(block_);
        Align align =
            line.ends_paragraph_line ? last_align_of(block_) : align_of(block_.text_align);
        if (rtl && names_side(line.ends_paragraph_line, block_)) {
            align = align == Align::Start ? Align::End : align == Align::End ? Align::Start : align;
        }
        const std::int32_t slack =
            std::max<std::int32_t>(0, sat_sub(available, clamp_to_int32(width)));
        if (align == Align::End) {
            x = sat_add(x, slack);
        } else if (align == Align::Center) {
            x = sat_add(x, slack / 2);
        }
        if (rtl) {
            x = sat_sub(sat_sub(settings_.width, x), clamp_to_int32(width));
        }

        // Line stacking: the block's own font sets the least a line holds,
        // and its line-height the half leading that every piece and object
        // of the line takes above and below, whatever its own font.
        Stack stack;
        const std::int32_t block_size = block_.font_size.millipoints();
        const Extent block_extent =
            extent_of(run_.services.fonts.face(settings_.block_faces->faces.front()), block_size);
        const std::int32_t leading = (block_.resolved_line_height().millipoints() -
                                      block_extent.ascent - block_extent.descent) /
                                     2;
        stack.take(block_extent, leading, 0);
        // The tallest objects at the line's top and bottom edges.
        std::int32_t hanging = 0;
        std::int32_t standing = 0;
        for (std::uint32_t i = line.first; i < last; ++i) {
            const InlinePiece& piece = paragraph_.pieces[chars[i].piece];
            const std::int32_t shift = baseline_shift(*piece.style, x_height(piece, chars[i].face));
            if (piece.kind == InlinePiece::Kind::Graphic) {
                const LineEdge edge = line_edge(*piece.style);
                if (edge != LineEdge::None) {
                    std::int32_t& tallest = edge == LineEdge::Top ? hanging : standing;
                    tallest = std::max(tallest, sat_add(piece.height, 2 * leading));
                    continue;
                }
                const std::int32_t top = graphic_top(piece, chars[i].face, shift);
                stack.above = std::max(stack.above, sat_add(top, leading));
                stack.below = std::max(stack.below, sat_add(sat_sub(piece.height, top), leading));
            } else {
                stack.take(extent_of(run_.services.fonts.face(chars[i].face),
                                     piece.style->font_size.millipoints()),
                           leading, shift);
            }
        }
        // An object at an edge that is taller than the rest of the line
        // grows the line downward, at either edge.
        const std::int32_t tallest = std::max(hanging, standing);
        std::int32_t height = sat_add(stack.above, stack.below);
        if (tallest > height) {
            stack.below = sat_add(stack.below, tallest - height);
            height = tallest;
        }
        const std::int32_t baseline = stack.above;

        Area line_area = Area::at(AreaKind::Block, start, 0, row_width, height);
        const AreaId line_id = run_.pass.areas.add(std::move(line_area));

        // Runs: the characters of one piece in one face, together.
        boxes_.clear();
        const auto forward = [&](std::uint32_t& i, std::uint32_t bound) -> Status {
            const InlinePiece& piece = paragraph_.pieces[chars[i].piece];
            const std::int32_t shift = baseline_shift(*piece.style, x_height(piece, chars[i].face));
            if (Status s = switch_box(line_id, line.first, i, x, baseline); !s.ok()) {
                return s;
            }
            if (piece.kind == InlinePiece::Kind::Graphic) {
                // Where the object's bottom lies on the line.
                const LineEdge edge = line_edge(*piece.style);
                const std::int32_t bottom =
                    edge == LineEdge::Top ? sat_add(piece.height, leading)
                    : edge == LineEdge::Bottom
                        ? sat_sub(height, leading)
                        : sat_add(sat_sub(baseline, graphic_top(piece, chars[i].face, shift)),
                                  piece.height);
                if (Status s = graphic(line_id, piece, x, bottom); !s.ok()) {
                    return s;
                }
                x = close_ending(i, sat_add(x, piece.width));
                ++i;
                return ok_status();
            }
            if (piece.kind == InlinePiece::Kind::Leader) {
                const std::int32_t w = clamp_to_int32(char_width(i, line.ratio));
                if (Status s = leader(line_id, piece, chars[i].face, x, w, baseline - shift);
                    !s.ok()) {
                    return s;
                }
                x = close_ending(i, sat_add(x, w));
                ++i;
                return ok_status();
            }
            if (char_at(i) == kZeroWidthSpace || char_at(i) == U'\n') {
                x = close_ending(i, x);
                ++i;
                return ok_status();
            }
            // A run ends where a box's end takes room, as at a change of
            // piece or face.
            std::uint32_t end = i + 1;
            while (end < bound && chars[end].piece == chars[i].piece &&
                   chars[end].face == chars[i].face && char_at(end) != kZeroWidthSpace &&
                   char_at(end) != U'\n' && chars[end - 1].trail == 0) {
                ++end;
            }
            const bool with_hyphen = end == last && hyphen > 0;
            Result<AreaId> text = text_run(line_id, piece, i, end, line.ratio, x, baseline - shift,
                                           with_hyphen ? hyphen_char : 0, with_hyphen ? hyphen : 0);
            if (!text) {
                return std::move(text).error();
            }
            x = close_ending(end - 1, sat_add(x, run_.pass.areas.get(*text).width));
            note_run(line_id, piece, *text, page_numbers);
            i = end;
            return ok_status();
        };
        order_.order(paragraph_, shaped_, line.first, last, rtl);
        for (const BidiRun& span : order_.runs()) {
            if (!span.rtl) {
                for (std::uint32_t i = span.first; i < span.last;) {
                    if (Status s = forward(i, span.last); !s.ok()) {
                        return std::move(s).error();
                    }
                }
                continue;
            }
            // Right to left: the runs from the span's end, each drawn reversed.
            for (std::uint32_t stop = span.last; stop > span.first;) {
                std::uint32_t begin = stop - 1;
                const InlinePiece& piece = paragraph_.pieces[chars[begin].piece];
                const auto plain = [&](std::uint32_t k) {
                    return char_at(k) != kZeroWidthSpace && char_at(k) != U'\n';
                };
                if (!is_text_piece(piece) || !plain(begin)) {
                    std::uint32_t one = begin;
                    if (Status s = forward(one, begin + 1); !s.ok()) {
                        return std::move(s).error();
                    }
                    stop = begin;
                    continue;
                }
                while (begin > span.first && chars[begin - 1].piece == chars[begin].piece &&
                       chars[begin - 1].face == chars[begin].face && plain(begin - 1)) {
                    --begin;
                }
                const std::int32_t shift =
                    baseline_shift(*piece.style, x_height(piece, chars[begin].face));
                Result<AreaId> text = text_run(line_id, piece, begin, stop, line.ratio, x,
                                               baseline - shift, 0, 0, true);
                if (!text) {
                    return std::move(text).error();
                }
                x = sat_add(x, run_.pass.areas.get(*text).width);
                note_run(line_id, piece, *text, page_numbers);
                stop = begin;
            }
        }
        while (!boxes_.empty()) {
            close_box(x);
        }
        return MadeLine{line_id, height};
    }

private:
    // Runs whose text is set again later, or cites a page.
    void note_run(AreaId line, const InlinePiece& piece, AreaId text,
                  std::vector<PageNumberRun>& page_numbers) {
        if (piece.kind == InlinePiece::Kind::PageNumber) {
            page_numbers.push_back(PageNumberRun{line, text});
        } else if (piece.kind == InlinePiece::Kind::Citation) {
            run_.pass.citations.note(text, piece.cited_id, piece.cited_last, piece.text);
        }
    }

    std::int32_t x_height(const InlinePiece& piece, FontId face) const {
        return x_height_of(run_.services.fonts.face(face), piece.style->font_size.millipoints());
    }

    std::int32_t graphic_top(const InlinePiece& piece, FontId face, std::int32_t shift) const {
        if (piece.content) {
            return sat_add(piece.content_baseline, shift);
        }
        const FontFace& font = run_.services.fonts.face(face);
        const std::int32_t size = piece.style->font_size.millipoints();
        return object_top(*piece.style, piece.height, extent_of(font, size),
                          x_height_of(font, size), shift);
    }

    char32_t char_at(std::uint32_t i) const {
        std::size_t length = 1;
        return decode_utf8(shaped_.text, shaped_.chars[i].offset, length);
    }

    // A character's width on a line set at `ratio`: spaces of justified
    // text and leaders stretch and shrink.
    std::int64_t char_width(std::uint32_t i, double ratio) const {
        const ShapedParagraph::Char& ch = shaped_.chars[i];
        const InlinePiece& piece = paragraph_.pieces[ch.piece];
        if (piece.kind == InlinePiece::Kind::Leader) {
            const LeaderLength l = piece_leader_length(run_.services.fonts, piece, settings_.width);
            return l.optimum + adjustment(ratio, l.maximum - l.optimum, l.optimum - l.minimum);
        }
        if (shaped_.justified && is_text_piece(piece) && char_at(i) == U' ' &&
            !keeps_spaces(*piece.style)) {
            return ch.advance +
                   adjustment(ratio, space_stretch(ch.advance), space_shrink(ch.advance));
        }
        return ch.advance;
    }

    static std::int64_t adjustment(double ratio, std::int32_t stretch, std::int32_t shrink) {
        const double r = ratio >= 0 ? ratio * stretch : ratio * shrink;
        return static_cast<std::int64_t>(std::llround(r));
    }

    Result<AreaId> text_run(AreaId line, const InlinePiece& piece, std::uint32_t first,
                            std::uint32_t end, double ratio, std::int32_t x, std::int32_t baseline,
                            char32_t hyphen_char, std::int32_t hyphen, bool reversed = false) {
        const std::span<const ShapedParagraph::Char> chars = shaped_.chars;
        const FontId face = chars[first].face;
        const std::int32_t size = piece.style->font_size.millipoints();
        const Extent e = extent_of(run_.services.fonts.face(face), size);
        const std::uint32_t from = chars[first].offset;
        const std::uint32_t to = end < chars.size()
                                     ? chars[end].offset
                                     : static_cast<std::uint32_t>(shaped_.text.size());
        std::string text;
        advances_.clear();
        glyphs_.clear();
        std::int64_t width = 0;
        if (reversed) {
            // Right to left, last character first, brackets mirrored.
            for (std::uint32_t i = end; i-- > first;) {
                append_utf8(text, mirrored(char_at(i)));
                const std::int64_t w = char_width(i, ratio);
                advances_.push_back(clamp_to_int32(w));
                glyphs_.push_back(chars[i].glyph);
                width += w;
            }
        } else {
            text = shaped_.text.substr(from, to - from);
            for (std::uint32_t i = first; i < end; ++i) {
                const std::int64_t w = char_width(i, ratio);
                advances_.push_back(clamp_to_int32(w));
                glyphs_.push_back(chars[i].glyph);
                width += w;
            }
        }
        if (hyphen_char != 0) {
            append_utf8(text, hyphen_char);
            advances_.push_back(hyphen);
            glyphs_.push_back(ShapedParagraph::kUnshaped);
            width += hyphen;
        }
        set_unshaped_glyphs(text, face);
        Area area = Area::at(AreaKind::Text, x, sat_sub(baseline, e.ascent), clamp_to_int32(width),
                             sat_add(e.ascent, e.descent));
        area.traits = spaced_traits(piece, first, end, ratio);
        run_.pass.areas.set_text(area, text);
        area.glyph_run =
            run_.pass.areas.add_glyph_run(used_font(piece, face), e.ascent, advances_, glyphs_);
        Result<AreaId> id = place(line, std::move(area));
        if (!id) {
            return std::move(id).error();
        }
        return *id;
    }

    // A run with shaped characters draws every character by glyph: those
    // shaping left alone take the face's own; a run without any draws by
    // characters, and glyphs_ is emptied.
    void set_unshaped_glyphs(std::string_view text, FontId face) {
        if (std::none_of(glyphs_.begin(), glyphs_.end(),
                         [](std::int32_t g) { return g != ShapedParagraph::kUnshaped; })) {
            glyphs_.clear();
            return;
        }
        const FontFace& font = run_.services.fonts.face(face);
        std::size_t k = 0;
        for (std::size_t at = 0; at < text.size() && k < glyphs_.size(); ++k) {
            std::size_t length = 1;
            const char32_t c = decode_utf8(text, at, length);
            at += length;
            if (glyphs_[k] == ShapedParagraph::kUnshaped) {
                glyphs_[k] = font.glyph(c);
            }
        }
    }

    // The run's traits with the spacing renderers that draw a run whole
    // give it: letter-spacing, and word-spacing plus what justification
    // adds to each of its spaces.
    SharedTraits spaced_traits(const InlinePiece& piece, std::uint32_t first, std::uint32_t end,
                               double ratio) {
        const ComputedStyle& style = *piece.style;
        std::int64_t word = style.word_spacing.millipoints();
        for (std::uint32_t i = first; i < end; ++i) {
            if (char_at(i) == U' ') {
                word += char_width(i, ratio) - shaped_.chars[i].advance;
                break;
            }
        }
        const std::int32_t letter = style.letter_spacing.millipoints();
        if (word == 0 && letter == 0) {
            return piece.traits;
        }
        TraitRecord traits = *piece.traits;
        if (letter != 0) {
            traits.letter_spacing = letter;
        }
        if (word != 0) {
            traits.word_spacing = clamp_to_int32(word);
        }
        return run_.pass.traits.intern(traits);
    }

    // Attaches an area made with line coordinates to the line, or to the
    // innermost inline box open on it, in that box's coordinates.
    Result<AreaId> place(AreaId line, Area area) {
        AreaId parent = line;
        if (!boxes_.empty()) {
            parent = boxes_.back().area;
            area.x = sat_sub(area.x, boxes_.back().x);
            area.y = sat_sub(area.y, boxes_.back().y);
        }
        const AreaId id = run_.pass.areas.add(std::move(area));
        if (Status s = run_.pass.areas.attach_child(parent, id); !s.ok()) {
            return std::move(s).error();
        }
        return id;
    }

    static Status placed(Result<AreaId> id) {
        return id.ok() ? ok_status() : Status(std::move(id).error());
    }

    // Makes the open boxes those around character i, on a line that begins
    // at character `line_first` and whose baseline is at `baseline`: closes
    // the open boxes that do not hold it at x, and opens the Inline areas of
    // those that do, outermost first, each inside the one around it. A box
    // starting at i takes its start padding and border there, moving x.
    Status switch_box(AreaId line, std::uint32_t line_first, std::uint32_t i, std::int32_t& x,
                      std::int32_t baseline) {
        chain_.clear();
        for (std::uint32_t b = paragraph_.pieces[shaped_.chars[i].piece].box;
             b != InlinePiece::kNoBox; b = paragraph_.boxes[b].parent) {
            chain_.push_back(b);
        }
        // chain_ runs innermost first; the open boxes outermost first.
        std::size_t kept = 0;
        while (kept < boxes_.size() && kept < chain_.size() &&
               boxes_[kept].index == chain_[chain_.size() - 1 - kept]) {
            ++kept;
        }
        while (boxes_.size() > kept) {
            close_box(x);
        }
        for (std::size_t k = chain_.size() - kept; k-- > 0;) {
            const std::uint32_t index = chain_[k];
            const InlineBox& box = paragraph_.boxes[index];
            Area area = Area::at(AreaKind::Inline, x, sat_sub(baseline, box.above), 0,
                                 sat_add(box.above, box.below));
            area.traits = box.traits;
            Result<AreaId> id = place(line, std::move(area));
            if (!id) {
                return std::move(id).error();
            }
            const bool starts = shaped_.box_first_char[index] >= line_first;
            boxes_.push_back(OpenBox{index, *id, x, sat_sub(baseline, box.above), starts, false});
            if (starts && shaped_.box_first_char[index] == i) {
                x = sat_add(x, box.lead);
            }
        }
        return ok_status();
    }

    // Closes the boxes that end at character i, innermost first, each after
    // its end padding and border; the x past them all.
    std::int32_t close_ending(std::uint32_t i, std::int32_t x) {
        while (!boxes_.empty() && shaped_.box_last_char[boxes_.back().index] == i) {
            x = sat_add(x, paragraph_.boxes[boxes_.back().index].trail);
            boxes_.back().ends = true;
            close_box(x);
        }
        return x;
    }

    // Gives the innermost open box its width, ending at x; a box that
    // starts or ends on another line draws no border on that side.
    void close_box(std::int32_t x) {
        const OpenBox& box = boxes_.back();
        Area& area = run_.pass.areas.get(box.area);
        area.width = sat_sub(x, box.x);
        if ((!box.starts || !box.ends) && area.traits->border_widths) {
            TraitRecord& traits = area.traits.edit();
            if (!box.starts) {
                (*traits.border_widths)[3] = 0;
            }
            if (!box.ends) {
                (*traits.border_widths)[1] = 0;
            }
        }
        boxes_.pop_back();
    }

    // The font table's entry for text of the piece in `face`: named by the
    // family the piece asked for, or by its own family when it is a face
    // found for a character none of those faces has.
    UsedFontId used_font(const InlinePiece& piece, FontId face) {
        const std::vector<FontId>& asked = piece.faces->faces;
        const bool own = std::find(asked.begin(), asked.end(), face) != asked.end();
        const std::string_view family =
            own ? piece.faces->family
                : std::string_view(run_.services.fonts.face(face).metrics().family_name);
        return run_.pass.fonts.used_font(run_.pass.areas, run_.services.fonts, face, family);
    }

    Status graphic(AreaId line, const InlinePiece& piece, std::int32_t x, std::int32_t baseline) {
        if (piece.content) {
            // An inline-container's content, made before the paragraph's
            // lines: a copy made now sits after its line among the areas, as
            // pages released before that line expect.
            AreaTree& areas = run_.pass.areas;
            Result<AreaId> copy = copy_areas(areas, *piece.content);
            if (!copy) {
                return std::move(copy).error();
            }
            AreaId parent = line;
            std::int32_t y = sat_sub(baseline, piece.height);
            if (!boxes_.empty()) {
                parent = boxes_.back().area;
                x = sat_sub(x, boxes_.back().x);
                y = sat_sub(y, boxes_.back().y);
            }
            areas.get(*copy).x = x;
            areas.get(*copy).y = y;
            return areas.attach_child(parent, *copy);
        }
        if (piece.graphic == nullptr) {
            return ok_status();
        }
        Area area = Area::at(AreaKind::Image, x, sat_sub(baseline, piece.height), piece.width,
                             piece.height);
        run_.pass.areas.set_image(area, piece.graphic->bytes);
        return placed(place(line, std::move(area)));
    }

    Status leader(AreaId line, const InlinePiece& piece, FontId face, std::int32_t x,
                  std::int32_t width, std::int32_t baseline) {
        const ComputedStyle& style = *piece.style;
        const std::int32_t size = style.font_size.millipoints();
        switch (style.leader_pattern) {
            case keyword::LeaderPattern::Space:
                return ok_status();
            case keyword::LeaderPattern::UseContent:
                return use_content(line, piece, x, width, baseline);
            case keyword::LeaderPattern::Rule: {
                const std::int32_t thickness = style.rule_thickness.millipoints();
                // The rule stands on the baseline.
                Area area =
                    Area::at(AreaKind::Inline, x, sat_sub(baseline, thickness), width, thickness);
                TraitRecord traits;
                traits.color = style.color;
                traits.leader_pattern = LeaderPattern::Rule;
                traits.rule_thickness = thickness;
                traits.rule_style = area_rule_style(style.rule_style);
                area.traits = run_.pass.traits.intern(traits);
                return placed(place(line, std::move(area)));
            }
            case keyword::LeaderPattern::Dots:
                break;
        }
        // Dots, one per pattern width: each dot at the start of its width,
        // the rest of it a character spacing after the dot. Aligned to the
        // reference area, the dots lie at whole pattern widths from its
        // start, so that leaders on different lines line up.
        const FontFace& font = run_.services.fonts.face(face);
        const std::int32_t dot = clamp_to_int32(font.advance_millipoints(U'.', size));
        std::int32_t pattern = dot;
        if (style.leader_pattern_width) {
            pattern = std::max(pattern,
                               style.leader_pattern_width->resolve(style.font_size).millipoints());
        }
        if (pattern <= 0) {
            return ok_status();
        }
        std::int32_t start = x;
        if (style.leader_alignment != keyword::LeaderAlignment::None) {
            const std::int64_t from = std::int64_t{settings_.start} + x;
            const std::int64_t aligned = (from + pattern - 1) / pattern * pattern;
            start = clamp_to_int32(x + (from >= 0 ? aligned - from : 0));
        }
        // The last dot needs only its own width.
        const std::int32_t room = sat_sub(sat_add(x, width), start);
        if (room < dot || dot <= 0) {
            return ok_status();
        }
        const std::int32_t count = std::min((room - dot) / pattern + 1, kMaxLeaderDots);
        advances_.assign(static_cast<std::size_t>(count), pattern);
        const Extent e = extent_of(font, size);
        Area area =
            Area::at(AreaKind::Text, start, sat_sub(baseline, e.ascent),
                     sat_add(sat_mul(count - 1, pattern), dot), sat_add(e.ascent, e.descent));
        area.traits = piece.traits;
        if (pattern > dot) {
            TraitRecord spaced = *piece.traits;
            spaced.letter_spacing = pattern - dot;
            area.traits = run_.pass.traits.intern(spaced);
        }
        run_.pass.areas.set_text(area, std::string(static_cast<std::size_t>(count), '.'));
        area.glyph_run = run_.pass.areas.add_glyph_run(used_font(piece, face), e.ascent, advances_);
        return placed(place(line, std::move(area)));
    }

    // The content of a use-content leader once per unit of its pattern that
    // fits, at the end of each unit, in the face of its first character; in
    // a leader narrower than a unit, once at its start.
    Status use_content(AreaId line, const InlinePiece& piece, std::int32_t x, std::int32_t width,
                       std::int32_t baseline) {
        if (piece.text.empty()) {
            return ok_status();
        }
        FontCatalog& fonts = run_.services.fonts;
        const std::int32_t size = piece.style->font_size.millipoints();
        std::size_t length = 1;
        const FontId face =
            FontSelection::face_for(fonts, *piece.faces, decode_utf8(piece.text, 0, length));
        const FontFace& font = fonts.face(face);
        std::vector<std::int32_t> advances;
        std::int64_t content = 0;
        for (std::size_t at = 0; at < piece.text.size();) {
            const char32_t c = decode_utf8(piece.text, at, length);
            at += length;
            advances.push_back(clamp_to_int32(font.advance_millipoints(c, size)));
            content += advances.back();
        }
        const std::int32_t unit = leader_unit(*piece.style, clamp_to_int32(content));
        if (unit <= 0) {
            return ok_status();
        }
        const Extent e = extent_of(font, size);
        const std::int32_t count = width < unit ? 1 : std::min(width / unit, kMaxLeaderDots);
        const std::int32_t gap = width < unit ? 0 : sat_sub(unit, clamp_to_int32(content));
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t at_x = sat_add(x, sat_add(sat_mul(k, unit), gap));
            Area area = Area::at(AreaKind::Text, at_x, sat_sub(baseline, e.ascent),
                                 clamp_to_int32(content), sat_add(e.ascent, e.descent));
            area.traits = piece.traits;
            run_.pass.areas.set_text(area, piece.text);
            area.glyph_run =
                run_.pass.areas.add_glyph_run(used_font(piece, face), e.ascent, advances);
            if (Status s = placed(place(line, std::move(area))); !s.ok()) {
                return s;
            }
        }
        return ok_status();
    }

    // A leader holds at most this many dots, more than a page is wide at
    // any pattern width a page can show.
    static constexpr std::int32_t kMaxLeaderDots = 4096;

    struct OpenBox {
        std::uint32_t index = 0;
        AreaId area = 0;
        std::int32_t x = 0;  // line coordinates
        std::int32_t y = 0;
        bool starts = false;  // its start lies on this line
        bool ends = false;
    };

    PagedRun& run_;
    std::vector<OpenBox> boxes_;        // open on the line, outermost first
    std::vector<std::uint32_t> chain_;  // scratch: a character's boxes, innermost first
    const Paragraph& paragraph_;
    const ShapedParagraph& shaped_;
    const ComputedStyle& block_;
    const LineSettings& settings_;
    std::vector<std::int32_t>& advances_;
    std::vector<std::int32_t>& glyphs_;
    LineOrder& order_;
};

}  // namespace

Status LineBuilder::build(PagedRun& run, const Paragraph& paragraph, const ComputedStyle& block,
                          const LineSettings& settings, std::vector<MadeLine>& lines,
                          std::vector<LineAnchor>& anchors,
                          std::vector<PageNumberRun>& page_numbers) {
    if (Status s = shape_paragraph(run, paragraph, block, settings.width, shaped_); !s.ok()) {
        return s;
    }
    const std::size_t first_line = lines.size();
    line_starts_.clear();
    if (!shaped_.items.empty()) {
        // Lines beside a float are narrower; the last width repeats.
        const std::int32_t narrowed = std::max(
            0, sat_sub(settings.width, sat_add(settings.narrow_start, settings.narrow_end)));
        const std::size_t narrow = static_cast<std::size_t>(std::max(0, settings.narrow_lines));
        widths_.assign(std::max<std::size_t>(narrow, 1) + 1, settings.width);
        for (std::size_t i = 0; i < narrow; ++i) {
            widths_[i] = narrowed;
        }
        widths_[0] = sat_sub(widths_[0], settings.text_indent);
        LineBreakParams params;
        params.line_widths = widths_;
        break_paragraph(run.services.line_breaker, params);

        LineMaker maker(run, paragraph, shaped_, block, settings, advances_, glyphs_, order_);
        const std::vector<BreakItem>& items = shaped_.items;
        std::size_t from = 0;
        for (std::size_t k = 0; k < breaks_.size(); ++k) {
            const std::size_t at = breaks_[k].item;
            LineMaker::Line line;
            line.ratio = breaks_[k].ratio;
            std::size_t box = from;
            while (box < at && !std::holds_alternative<Box>(items[box])) {
                ++box;
            }
            const std::uint32_t end = at < items.size()
                                          ? shaped_.item_chars[at]
                                          : static_cast<std::uint32_t>(shaped_.chars.size());
            line.first = box < at ? shaped_.item_chars[box] : end;
            line.last = std::max(line.first, end);
            const Penalty* penalty = at < items.size() ? std::get_if<Penalty>(&items[at]) : nullptr;
            line.hyphenated = penalty != nullptr && penalty->flagged && penalty->width > 0;
            line.first_of_paragraph = k == 0;
            line.narrowed = k < narrow;
            line.last_of_paragraph = k + 1 == breaks_.size();
            line.ends_paragraph_line =
                line.last_of_paragraph || (penalty != nullptr && penalty->penalty <= always_break);
            // The stretch that ends a paragraph's line only weighs the breaks:
            // the line is set at its natural width, unless justified too.
            if (line.ends_paragraph_line && line.ratio > 0 &&
                block.text_align_last != keyword::TextAlignLast::Justify) {
                line.ratio = 0;
            }
            line_starts_.push_back(line.first < shaped_.chars.size()
                                       ? shaped_.chars[line.first].offset
                                       : static_cast<std::uint32_t>(shaped_.text.size()));
            Result<MadeLine> made = maker.make(line, page_numbers);
            if (!made) {
                return std::move(made).error();
            }
            lines.push_back(*made);
            from = at + 1;
        }
    }

    // Each anchor lies on the line holding the boundary it marks.
    const std::size_t made = lines.size() - first_line;
    for (const InlineAnchor& a : paragraph.anchors) {
        std::uint32_t offset = a.before_piece == 0 ? 0 : shaped_.piece_ends[a.before_piece - 1];
        // Ends, citations and floats lie with the character before them.
        const bool ends = a.anchor.kind == AnchorItem::Kind::IdEnd ||
                          a.anchor.kind == AnchorItem::Kind::Footnote ||
                          a.anchor.kind == AnchorItem::Kind::BeforeFloat;
        if (ends && offset > 0) {
            --offset;
        }
        std::uint32_t line = 0;
        while (line + 1 < made && line_starts_[line + 1] <= offset) {
            ++line;
        }
        anchors.push_back(LineAnchor{static_cast<std::uint32_t>(first_line + line), a.anchor});
    }
    return ok_status();
}

void LineBuilder::break_paragraph(KnuthPlass& breaker, const LineBreakParams& params) {
    // Up to three passes: without hyphenation at ratio 1; then with the
    // hyphenation points (or, without any, at ratio 5); then forced, at 20.
    // Justified text tries the second pass even when the first succeeds,
    // and keeps the first's breaks unless the second needs fewer lines.
    const BreakPass first{1.0, false, false};
    const BreakPass second{shaped_.hyphenated ? 1.0 : 5.0, true, false};
    const BreakPass forced{20.0, true, true};
    const bool first_found =
        breaker.break_lines(shaped_.items, params, first, breaks_) == LineBreakOutcome::Found;
    if (first_found && !shaped_.justified) {
        return;
    }
    if (breaker.break_lines(shaped_.items, params, second, other_breaks_) ==
        LineBreakOutcome::Found) {
        if (!first_found || other_breaks_.size() < breaks_.size()) {
            breaks_.swap(other_breaks_);
        }
        return;
    }
    if (!first_found) {
        breaker.break_lines(shaped_.items, params, forced, breaks_);
    }
}

void set_run_text(PagedRun& run, AreaId text_area, std::string_view text) {
    Area& area = run.pass.areas.get(text_area);
    if (area.glyph_run == kNoGlyphRun) {
        run.pass.areas.set_text(area, text);
        return;
    }
    const GlyphRun glyphs = run.pass.areas.glyph_run(area.glyph_run);
    const std::optional<FontId> face = run.pass.fonts.face_of(glyphs.font);
    const std::int32_t size = area.traits->font_size.value_or(12000);
    std::vector<std::int32_t> advances;
    std::int64_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = decode_utf8(text, at, length);
        at += length;
        const std::int32_t w =
            face ? clamp_to_int32(run.services.fonts.face(*face).advance_millipoints(c, size)) : 0;
        advances.push_back(w);
        width += w;
    }
    run.pass.areas.set_text(area, text);
    area.width = clamp_to_int32(width);
    const GlyphRunId id = run.pass.areas.add_glyph_run(glyphs.font, glyphs.baseline, advances);
    run.pass.areas.get(text_area).glyph_run = id;
}

}  // namespace lorp
