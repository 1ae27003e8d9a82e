/*
 * Turns one paragraph's inline pieces into measured characters and the items a line breaker reads.
 * shape_paragraph handles white space per piece, measures every character in the face chosen for
 * it, shapes joining scripts, gives each inline box's start and end room to its first and last
 * character, finds the break opportunities, and then has ItemWriter walk the characters once,
 * emitting words, spaces, breaks, hyphen points and leader glue through a BreakItemBuilder. Each
 * item's starting character is recorded in item_chars, parallel to items. The opportunities and
 * hyphen_points vectors in run.services are shared scratch that each paragraph overwrites, so
 * breaks must be found before the writer runs. The leader helpers give a leader's length range and
 * a use-content leader's width and unit.
 */
#include "layout/paged/inline_items.h"

#include <algorithm>
#include <utility>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/script_shaping.h"
#include "layout/paged/white_space.h"
#include "text/break_item_builder.h"
#include "types/utf8.h"

namespace lorp {

namespace {

constexpr char32_t kObject = U'\uFFFC';
constexpr char32_t kZeroWidthSpace = U'\u200B';

// Maps a piece's linefeed-treatment and white-space-treatment onto the rules handle_white_space
// applies to it; white-space-collapse is copied unchanged.
WhiteSpaceRules rules_of(const ComputedStyle& style) {
    WhiteSpaceRules rules;
    switch (style.linefeed_treatment) {
        case keyword::LinefeedTreatment::Ignore:
            rules.linefeed = LinefeedAction::Drop;
            break;
        case keyword::LinefeedTreatment::Preserve:
            rules.linefeed = LinefeedAction::Break;
            break;
        case keyword::LinefeedTreatment::TreatAsSpace:
            rules.linefeed = LinefeedAction::Space;
            break;
        case keyword::LinefeedTreatment::TreatAsZeroWidthSpace:
            rules.linefeed = LinefeedAction::ZeroWidthSpace;
            break;
    }
    // Both drop flags start false so that only the matching treatment case turns them on; Preserve
    // leaves every flag as set here.
    rules.drop_before_linefeed = false;
    rules.drop_after_linefeed = false;
    switch (style.white_space_treatment) {
        case keyword::WhiteSpaceTreatment::Ignore:
            rules.drop_spaces = true;
            break;
        case keyword::WhiteSpaceTreatment::Preserve:
            break;
        case keyword::WhiteSpaceTreatment::IgnoreIfBeforeLinefeed:
            rules.drop_before_linefeed = true;
            break;
        case keyword::WhiteSpaceTreatment::IgnoreIfAfterLinefeed:
            rules.drop_after_linefeed = true;
            break;
        case keyword::WhiteSpaceTreatment::IgnoreIfSurroundingLinefeed:
            rules.drop_before_linefeed = true;
            rules.drop_after_linefeed = true;
            break;
    }
    rules.collapse = style.white_space_collapse;
    return rules;
}

// Spaces that stay as they are, at the start of a line too.
bool keeps_spaces(const ComputedStyle& style) {
    // Such spaces fall through to the word branch of ItemWriter::write, so they join the word
    // around them and never stretch, shrink or offer a break.
    return style.white_space_treatment == keyword::WhiteSpaceTreatment::Preserve &&
           !style.white_space_collapse;
}

// A word holding any of these is never hyphenated; in practice that means a word that contains
// kept spaces.
bool is_letter_like(char32_t c) {
    return c != U' ' && c != U'\n' && c != kZeroWidthSpace && c != kObject;
}

// How lines end. A line that ends the paragraph (or a forced break) may take
// up to the whole line width as stretch, so a last line left nearly empty
// costs about what a line at full stretch does, and breaks that leave it
// fuller win a close call; justified to the end, it has no stretch at all.
// Centred lines are balanced: each takes the ragged stretch at both ends, the
// last one too, so none is much shorter than the others. A break lends the
// line it ends both shares, and the paragraph's end lends them too.
BreakItemStyle break_item_style(const ComputedStyle& block, bool justified,
                                std::int32_t line_width) {
    // Example: with a 400000 line width, a ragged last line may stretch 400000; a zero or negative
    // width gives 1, so the stretch stays positive.
    BreakItemStyle style;
    style.justified = justified;
    if (block.text_align_last == keyword::TextAlignLast::Justify) {
        style.last_line_stretch = 0;
    } else if (block.text_align == keyword::TextAlign::Center) {
        style.ragged_stretch *= 2;
        style.last_line_stretch = style.ragged_stretch;
    } else {
        style.last_line_stretch = std::max(line_width, 1);
    }
    return style;
}

// Builds the items of one shaped paragraph, keeping the character each item
// begins at.
class ItemWriter {
public:
    // The builder appends straight to out.items, and call() tags whatever it appended.
    ItemWriter(PagedRun& run, const Paragraph& paragraph, ShapedParagraph& out,
               std::int32_t line_width, const BreakItemStyle& style)
        : run_(run),
          paragraph_(paragraph),
          out_(out),
          line_width_(line_width),
          builder_(out.items, style) {}

    // `next` only moves forward, so the opportunities must be in ascending offset order. One whose
    // offset is the text's end matches no character and is never visited; finish() closes the
    // paragraph there.
    void write(const ComputedStyle& block) {
        const bool wrap = block.wrap_option != keyword::WrapOption::NoWrap;
        const std::vector<BreakOpportunity>& opportunities = run_.services.opportunities;
        std::size_t next = 0;
        const std::size_t n = out_.chars.size();
        for (std::size_t i = 0; i < n; ++i) {
            const ShapedParagraph::Char& ch = out_.chars[i];
            // An opportunity at this character ends what came before.
            while (next < opportunities.size() && opportunities[next].offset <= ch.offset) {
                if (opportunities[next].offset == ch.offset) {
                    at_opportunity(i, opportunities[next].mandatory, wrap);
                }
                ++next;
            }
            std::size_t length = 1;
            const char32_t c = decode_utf8(out_.text, ch.offset, length);
            const InlinePiece& piece = paragraph_.pieces[ch.piece];
            // A box start takes room as a word of its own, so the pending word is flushed first to
            // keep the two in order.
            if (ch.lead > 0) {
                flush_word();
                call(i, [&] { builder_.word(ch.lead); });
                line_started_ = true;
            }
            if (piece.kind == InlinePiece::Kind::Leader) {
                flush_word();
                leader(i, piece);
            } else if (piece.kind == InlinePiece::Kind::Graphic) {
                flush_word();
                call(i, [&] { builder_.word(piece.width); });
                line_started_ = true;
            } else if (c == U' ' && !keeps_spaces(*piece.style)) {
                flush_word();
                if (!after_space_) {
                    space_breaks_ = spaces_end_at_opportunity(i, opportunities, next);
                }
                // Spaces that start a line never show; the line breaker
                // would count them in its first line.
                if (line_started_) {
                    // The advance already includes letter-spacing and, for a space, word-spacing.
                    const std::int32_t w = ch.advance;
                    if (space_breaks_) {
                        call(i, [&] { builder_.space(w, space_stretch(w), space_shrink(w)); });
                    } else {
                        call(i,
                             [&] { builder_.glued_space(w, space_stretch(w), space_shrink(w)); });
                    }
                }
                after_space_ = true;
            } else if (c == U'\n' || c == kZeroWidthSpace) {
                flush_word();
            } else {
                // Letters accumulate as the half-open character range [word_begin_, word_end_),
                // and after_space_ is cleared so the next opportunity emits a break.
                if (word_begin_ == kNone) {
                    word_begin_ = i;
                }
                word_end_ = i + 1;
                after_space_ = false;
            }
            if (ch.trail > 0) {
                flush_word();
                call(i, [&] { builder_.word(ch.trail); });
                line_started_ = true;
            }
        }
        // finish() is tagged with n, one past the last character.
        flush_word();
        call(n, [&] { builder_.finish(); });
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Every item f appends gets char_index; when f appends nothing, resize leaves item_chars
    // unchanged. A leader's four items, for example, all get the leader's character.
    template <class F>
    void call(std::size_t char_index, F&& f) {
        f();
        out_.item_chars.resize(out_.items.size(), static_cast<std::uint32_t>(char_index));
    }

    // Only spaces of Text pieces extend a run here, whereas write() also treats spaces of
    // page-number and citation pieces as spaces.
    bool is_collapsible_space(std::size_t i) const {
        const ShapedParagraph::Char& ch = out_.chars[i];
        const InlinePiece& piece = paragraph_.pieces[ch.piece];
        std::size_t length = 1;
        return piece.kind == InlinePiece::Kind::Text &&
               decode_utf8(out_.text, ch.offset, length) == U' ' && !keeps_spaces(*piece.style);
    }

    // Whether the line may break at the run of spaces starting at `i`: the
    // line-breaking rules hold some spaces, as after "(" or before "!", and
    // then offer no break where the run ends.
    bool spaces_end_at_opportunity(std::size_t i,
                                   const std::vector<BreakOpportunity>& opportunities,
                                   std::size_t next) const {
        // The run ends at the first character that is not a collapsible space or that starts an
        // inline box. Example: spaces at characters 3 and 4 give end 5, and the run breaks only if
        // an opportunity lies exactly at character 5's offset.
        std::size_t end = i + 1;
        while (end < out_.chars.size() && out_.chars[end].lead == 0 && is_collapsible_space(end)) {
            ++end;
        }
        if (end == out_.chars.size()) {
            return true;
        }
        const std::uint32_t offset = out_.chars[end].offset;
        // `next` is a copy, so this lookahead never moves the writer's own index.
        for (; next < opportunities.size() && opportunities[next].offset <= offset; ++next) {
            if (opportunities[next].offset == offset) {
                return true;
            }
        }
        return false;
    }

    // The pending word is flushed first so that the break follows it. After a space, a
    // non-mandatory opportunity adds nothing, because the space item (breaking or glued) already
    // settled that position.
    void at_opportunity(std::size_t i, bool mandatory, bool wrap) {
        flush_word();
        if (mandatory) {
            // The forced break belongs to the line feed before it.
            call(i == 0 ? 0 : i - 1, [&] { builder_.forced_break(); });
            // Spaces that start the new line are dropped until something visible is written.
            line_started_ = false;
        } else if (wrap && !after_space_) {
            call(i, [&] { builder_.break_opportunity(); });
        }
        // Cleared so that a space run after this point decides its breakability afresh.
        after_space_ = false;
    }

    // Example: minimum 0, optimum 12000 and maximum 400000 give a glue 12000 wide with 388000 of
    // stretch and 12000 of shrink, between two empty words.
    void leader(std::size_t i, const InlinePiece& piece) {
        const LeaderLength length = piece_leader_length(run_.services.fonts, piece, line_width_);
        call(i, [&] {
            builder_.word(0);
            // Nothing breaks before the leader: it stays with what it follows.
            out_.items.push_back(Penalty{0, never_break, false});
            out_.items.push_back(Glue{length.optimum, length.maximum - length.optimum,
                                      length.optimum - length.minimum});
            builder_.word(0);
        });
        after_space_ = false;
        line_started_ = true;
    }

    // Writes the pending word as one or more word items split at its hyphenation points. The
    // points are byte offsets from the word's first character and must ascend. Example: a word
    // starting at offset 40 with points {2, 4} becomes parts starting at offsets 40, 42 and 44,
    // each tagged with its first character and each followed by a hyphen point tagged with the
    // character that starts the next part.
    void flush_word() {
        if (word_begin_ == kNone) {
            return;
        }
        const std::size_t begin = word_begin_;
        const std::size_t end = word_end_;
        // Clearing first marks no word pending, so later flush calls do nothing until a new letter
        // arrives.
        word_begin_ = kNone;
        line_started_ = true;
        const InlinePiece& piece = paragraph_.pieces[out_.chars[begin].piece];
        const ComputedStyle& style = *piece.style;
        std::vector<std::uint32_t>& points = run_.services.hyphen_points;
        points.clear();
        // Page numbers, citations and other kinds are never hyphenated; points stay empty, so the
        // word goes out whole.
        if (style.hyphenate && piece.kind == InlinePiece::Kind::Text) {
            hyphen_points(begin, end, style, points);
        }
        std::size_t part = begin;
        std::int32_t width = 0;
        std::size_t point = 0;
        const std::uint32_t word_offset = out_.chars[begin].offset;
        for (std::size_t k = begin; k < end; ++k) {
            if (point < points.size() && out_.chars[k].offset == word_offset + points[point]) {
                const std::int32_t w = width;
                const std::int32_t hyphen = hyphen_width(out_.chars[k - 1], style);
                call(part, [&] { builder_.word(w); });
                // The line that breaks here ends at this character.
                call(k, [&] { builder_.hyphen_point(hyphen); });
                out_.hyphenated = true;
                part = k;
                width = 0;
                ++point;
            }
            // Saturating, so a very long word tops out at the int32 limit instead of wrapping.
            width = sat_add(width, out_.chars[k].advance);
        }
        call(part, [&] { builder_.word(width); });
    }

    // Gives up, leaving points empty, if any character is not letter-like or no dictionary serves
    // the language. The language takes the form "language-country" only when both are set; a
    // country without a language is ignored.
    void hyphen_points(std::size_t begin, std::size_t end, const ComputedStyle& style,
                       std::vector<std::uint32_t>& points) {
        for (std::size_t k = begin; k < end; ++k) {
            std::size_t length = 1;
            if (!is_letter_like(decode_utf8(out_.text, out_.chars[k].offset, length))) {
                return;
            }
        }
        std::string language(style.language);
        if (!style.country.empty() && !language.empty()) {
            language += '-';
            language += style.country;
        }
        Hyphenator& hyphenator = run_.services.hyphenator;
        const HyphenDictionary* dictionary = hyphenator.dictionary_for(language);
        if (dictionary == nullptr) {
            return;
        }
        const std::uint32_t first = out_.chars[begin].offset;
        // The word's bytes end where the next character starts, or at the text's end for the last
        // word.
        const std::uint32_t last = end < out_.chars.size()
                                       ? out_.chars[end].offset
                                       : static_cast<std::uint32_t>(out_.text.size());
        // Both counts are raised to at least 1 before the hyphenator sees them.
        const HyphenationCounts counts{
            static_cast<std::uint32_t>(std::max(1, style.hyphenation_remain_character_count)),
            static_cast<std::uint32_t>(std::max(1, style.hyphenation_push_character_count))};
        hyphenator.hyphenate(dictionary, std::string_view(out_.text).substr(first, last - first),
                             counts, points);
    }

    // Uses the first character of hyphenation-character, or '-' when it is empty, measured in the
    // face of the character before the break at the style's font size; no letter-spacing is added.
    std::int32_t hyphen_width(const ShapedParagraph::Char& before, const ComputedStyle& style) {
        std::size_t length = 1;
        const char32_t hyphen = style.hyphenation_character.empty()
                                    ? U'-'
                                    : decode_utf8(style.hyphenation_character, 0, length);
        const FontFace& face = run_.services.fonts.face(before.face);
        return clamp_to_int32(face.advance_millipoints(hyphen, style.font_size.millipoints()));
    }

    PagedRun& run_;
    const Paragraph& paragraph_;
    ShapedParagraph& out_;
    std::int32_t line_width_;
    BreakItemBuilder builder_;
    // kNone while no word is pending; word_end_ is one past its last character.
    std::size_t word_begin_ = kNone;
    std::size_t word_end_ = 0;
    // Set by a collapsible space; cleared by letters, leaders and opportunities.
    bool after_space_ = false;
    bool space_breaks_ = true;   // the line may break at the current run of spaces
    bool line_started_ = false;  // something shows on the line being written
};

// Each box's first and last character.
void box_extents(const Paragraph& paragraph, ShapedParagraph& out) {
    const std::size_t boxes = paragraph.boxes.size();
    out.box_first_char.assign(boxes, 0xffffffff);
    out.box_last_char.assign(boxes, 0);
    for (std::size_t i = 0; i < out.chars.size(); ++i) {
        const std::uint32_t b = paragraph.pieces[out.chars[i].piece].box;
        if (b != InlinePiece::kNoBox) {
            const auto at = static_cast<std::uint32_t>(i);
            out.box_first_char[b] = std::min(out.box_first_char[b], at);
            out.box_last_char[b] = std::max(out.box_last_char[b], at);
        }
    }
    // Enclosing boxes come first, so one pass from the last box hands each
    // box's extent to its parent after every box inside it did.
    for (std::size_t b = boxes; b-- > 0;) {
        const std::uint32_t parent = paragraph.boxes[b].parent;
        if (parent != InlinePiece::kNoBox && out.box_first_char[b] <= out.box_last_char[b]) {
            out.box_first_char[parent] =
                std::min(out.box_first_char[parent], out.box_first_char[b]);
            out.box_last_char[parent] = std::max(out.box_last_char[parent], out.box_last_char[b]);
        }
    }
}

}  // namespace

// White space here means space, line feed, tab or carriage return. A pending space is set only
// once text exists and is written only before a following character, so both ends lose their white
// space. Bytes are copied as they are, multi-byte UTF-8 included.
std::string leader_content(const FoTree& tree, NodeId leader) {
    std::string out;
    bool space = false;
    // A walk of the subtree without recursion: down to the first child,
    // else on to the next sibling of the nearest node that has one.
    std::optional<NodeId> at = tree.node(leader).first_child();
    while (at) {
        const FoNode& node = tree.node(*at);
        if (const TextNode* text = node.text()) {
            for (const char c : text->text) {
                if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
                    space = !out.empty();
                } else {
                    if (space) {
                        out += ' ';
                        space = false;
                    }
                    out += c;
                }
            }
        }
        if (std::optional<NodeId> child = node.first_child()) {
            at = child;
            continue;
        }
        // Climbs while the node has no next sibling, stopping at `leader`, so neither the leader
        // itself nor its siblings are visited, and the walk ends once the climb reaches it.
        while (at && *at != leader && !tree.node(*at).next_sibling()) {
            at = tree.node(*at).parent();
        }
        at = at && *at != leader ? tree.node(*at).next_sibling() : std::nullopt;
    }
    return out;
}

// Sums the advance of each code point in the face chosen for it, without letter-spacing, in 64
// bits, then clamps to int32.
std::int32_t leader_content_width(FontCatalog& fonts, const InlinePiece& piece) {
    const std::int32_t size = piece.style->font_size.millipoints();
    std::int64_t width = 0;
    for (std::size_t at = 0; at < piece.text.size();) {
        std::size_t length = 1;
        const char32_t c = decode_utf8(piece.text, at, length);
        at += length;
        const FontId face = FontSelection::face_for(fonts, *piece.faces, c);
        width += fonts.face(face).advance_millipoints(c, size);
    }
    return clamp_to_int32(width);
}

LeaderLength piece_leader_length(FontCatalog& fonts, const InlinePiece& piece,
                                 std::int32_t line_width) {
    // Raising all three to the same content width keeps minimum <= optimum <= maximum.
    LeaderLength length = leader_length(*piece.style, line_width);
    // A use-content leader shows its content at least once.
    if (piece.style->leader_pattern == keyword::LeaderPattern::UseContent && !piece.text.empty()) {
        const std::int32_t content = leader_content_width(fonts, piece);
        length.minimum = std::max(length.minimum, content);
        length.optimum = std::max(length.optimum, content);
        length.maximum = std::max(length.maximum, content);
    }
    return length;
}

// The unit is the content width, widened to leader-pattern-width (resolved against the font size)
// when that is set.
std::int32_t leader_unit(const ComputedStyle& style, std::int32_t content_width) {
    std::int32_t unit = content_width;
    if (style.leader_pattern_width) {
        unit = std::max(unit, style.leader_pattern_width->resolve(style.font_size).millipoints());
    }
    return unit;
}

// Each bound is resolved against line_width and then raised so that 0 <= minimum <= optimum <=
// maximum. Example: 10%, 5% and 2% of 400000 all come out as 40000.
LeaderLength leader_length(const ComputedStyle& style, std::int32_t line_width) {
    const LengthRange& range = style.leader_length;
    const Length reference = Length::from_millipoints(line_width);
    LeaderLength out;
    out.minimum = std::max(0, range.minimum.resolve(reference).millipoints());
    out.optimum = std::max(out.minimum, range.optimum.resolve(reference).millipoints());
    out.maximum = std::max(out.optimum, range.maximum.resolve(reference).millipoints());
    return out;
}

// Resets every member, so one ShapedParagraph can be reused across paragraphs.
void ShapedParagraph::clear() {
    text.clear();
    piece_ends.clear();
    chars.clear();
    items.clear();
    item_chars.clear();
    box_first_char.clear();
    box_last_char.clear();
    justified = false;
    hyphenated = false;
}

// Text, page-number and citation pieces keep their text and rules; leaders and graphics become one
// object character with default rules, so there is exactly one white-space piece per inline piece
// and piece_ends lines up with paragraph.pieces.
Status shape_paragraph(PagedRun& run, const Paragraph& paragraph, const ComputedStyle& block,
                       std::int32_t line_width, ShapedParagraph& out) {
    out.clear();
    std::vector<WhiteSpacePiece> pieces;
    pieces.reserve(paragraph.pieces.size());
    for (const InlinePiece& piece : paragraph.pieces) {
        switch (piece.kind) {
            case InlinePiece::Kind::Text:
            case InlinePiece::Kind::PageNumber:
            case InlinePiece::Kind::Citation:
                pieces.push_back(WhiteSpacePiece{piece.text, rules_of(*piece.style)});
                break;
            case InlinePiece::Kind::Leader:
            case InlinePiece::Kind::Graphic:
                pieces.push_back(WhiteSpacePiece{kObjectCharacter, WhiteSpaceRules{}});
                break;
        }
    }
    handle_white_space(pieces, out.text, out.piece_ends);

    // Every character in the face that shows it.
    FontCatalog& catalog = run.services.fonts;
    std::uint32_t piece = 0;
    for (std::size_t at = 0; at < out.text.size();) {
        // Skips the pieces that end at or before this offset, including those white-space handling
        // left empty. Example: with piece_ends {3, 3, 7}, offset 3 belongs to piece 2.
        while (piece < out.piece_ends.size() && out.piece_ends[piece] <= at) {
            ++piece;
        }
        std::size_t length = 1;
        const char32_t c = decode_utf8(out.text, at, length);
        const InlinePiece& p = paragraph.pieces[piece];
        ShapedParagraph::Char ch;
        ch.offset = static_cast<std::uint32_t>(at);
        ch.piece = piece;
        // Line feeds, zero-width spaces and leader characters keep this first face and an advance
        // of 0; a leader's width comes from its glue instead.
        ch.face = p.faces->faces.front();
        if (p.kind == InlinePiece::Kind::Graphic) {
            ch.advance = p.width;
        } else if (p.kind == InlinePiece::Kind::Text || p.kind == InlinePiece::Kind::PageNumber ||
                   p.kind == InlinePiece::Kind::Citation) {
            if (c != U'\n' && c != kZeroWidthSpace) {
                ch.face = FontSelection::face_for(catalog, *p.faces, c);
                const std::int64_t advance =
                    catalog.face(ch.face).advance_millipoints(c, p.style->font_size.millipoints());
                // Letter-spacing follows every character, spaces too, as a
                // renderer's character spacing does; word-spacing the spaces.
                std::int64_t spacing = p.style->letter_spacing.millipoints();
                if (c == U' ') {
                    spacing += p.style->word_spacing.millipoints();
                }
                ch.advance = clamp_to_int32(advance + spacing);
            }
        }
        out.chars.push_back(ch);
        at += length;
    }
    // Joining scripts are shaped over the measured characters before box room is added.
    shape_joining_scripts(run, paragraph, out);
    box_extents(paragraph, out);
    // A box's start and end take room at its first and last character; the
    // boxes starting at one character are the innermost there and those
    // enclosing it, up to the first that started earlier.
    for (std::size_t i = 0; i < out.chars.size(); ++i) {
        const auto at = static_cast<std::uint32_t>(i);
        for (std::uint32_t b = paragraph.pieces[out.chars[i].piece].box;
             b != InlinePiece::kNoBox && out.box_first_char[b] == at;
             b = paragraph.boxes[b].parent) {
            out.chars[i].lead = sat_add(out.chars[i].lead, paragraph.boxes[b].lead);
        }
        for (std::uint32_t b = paragraph.pieces[out.chars[i].piece].box;
             b != InlinePiece::kNoBox && out.box_last_char[b] == at;
             b = paragraph.boxes[b].parent) {
            out.chars[i].trail = sat_add(out.chars[i].trail, paragraph.boxes[b].trail);
        }
    }

    // Fills run.services.opportunities for the whole text; on failure the error is returned with
    // `out` only partly built.
    if (Status found = run.services.breaks.find(out.text, run.services.opportunities); !found) {
        return found;
    }
    out.justified = block.text_align == keyword::TextAlign::Justify;
    ItemWriter(run, paragraph, out, line_width, break_item_style(block, out.justified, line_width))
        .write(block);
    // The last line ends last-line-end-indent short of the others: a box
    // of that width after its fill, where no break can fall.
    const std::int32_t last_indent =
        block.last_line_end_indent.resolve(Length::from_millipoints(line_width)).millipoints();
    // Applies only when the items end in a glue followed by a forced penalty, as finish() ends
    // them. Example: an indent of 18000 turns [..., Glue, Penalty] into [..., Glue, Box{18000},
    // Penalty]. A negative indent is inserted too.
    if (last_indent != 0 && out.items.size() >= 2) {
        const auto* last = std::get_if<Penalty>(&out.items.back());
        if (last != nullptr && last->penalty <= always_break &&
            std::holds_alternative<Glue>(out.items[out.items.size() - 2])) {
            out.items.insert(out.items.end() - 1, Box{last_indent});
            // The box takes the final penalty's character, so item_chars stays parallel to items.
            out.item_chars.insert(out.item_chars.end() - 1, out.item_chars.back());
        }
    }
    return ok_status();
}

}  // namespace lorp
