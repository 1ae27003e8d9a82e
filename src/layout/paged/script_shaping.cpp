/*
 * Finds runs of Arabic-script characters that share one text piece and one font face, has the
 * face's shaper turn each run into glyphs, and writes those glyphs and their scaled advances back
 * onto the paragraph's per-character records. A run the shaper fails on keeps what it had. A
 * character that no glyph reaches keeps kAbsorbedGlyph, with only the letter spacing as its
 * advance.
 */
#include "layout/paged/script_shaping.h"

#include <algorithm>
#include <vector>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "types/utf8.h"

namespace lorp {

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// Font units at `size` millipoints to the em, rounded to the nearest.
std::int64_t scaled(std::int64_t units, std::int64_t size, std::int64_t em) {
    const std::int64_t product = units * size;
    // Rounds half away from zero: 500 units at 12000 millipoints with a 1000-unit em give 6000,
    // and -3 units at 1000 with a 2000-unit em give -1.5, which becomes -2.
    return (product >= 0 ? product + em / 2 : product - em / 2) / em;
}

}  // namespace

bool joins_in_arabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

void shape_joining_scripts(PagedRun& run, const Paragraph& paragraph, ShapedParagraph& shaped) {
    // Every Arabic character is encoded in UTF-8 with a lead byte from 0xD8.
    if (std::none_of(shaped.text.begin(), shaped.text.end(),
                     [](char b) { return static_cast<unsigned char>(b) >= 0xD8; })) {
        // Other scripts also pass this test, so it only spares text that cannot need shaping.
        return;
    }
    std::vector<char32_t> text;
    std::vector<ShapedGlyph> glyphs;
    const auto char_at = [&](std::size_t i) {
        std::size_t length = 1;
        return decode_utf8(shaped.text, shaped.chars[i].offset, length);
    };
    const std::size_t n = shaped.chars.size();
    for (std::size_t first = 0; first < n;) {
        const char32_t c = char_at(first);
        const InlinePiece& piece = paragraph.pieces[shaped.chars[first].piece];
        if (!joins_in_arabic(c) || piece.kind != InlinePiece::Kind::Text) {
            ++first;
            continue;
        }
        // The run: Arabic characters (and joiners) of one piece in one face.
        std::size_t end = first;
        text.clear();
        // The run ends at a change of piece or face, or at a character that is neither Arabic nor
        // a joiner. The first character always passes, so `end` moves past `first` and the outer
        // loop always advances.
        for (; end < n && shaped.chars[end].piece == shaped.chars[first].piece &&
               shaped.chars[end].face == shaped.chars[first].face;
             ++end) {
            const char32_t d = char_at(end);
            if (!joins_in_arabic(d) && d != kZeroWidthJoiner && d != kZeroWidthNonJoiner) {
                break;
            }
            text.push_back(d);
        }
        const FontId id = shaped.chars[first].face;
        const FontFace& face = run.services.fonts.face(id);
        if (!run.services.shaper.shape(id, face, text, true, glyphs)) {
            first = end;
            continue;
        }
        const std::int64_t size = piece.style->font_size.millipoints();
        // The em is floored at 1 so a face reporting zero units per em cannot divide by zero in
        // scaled.
        const std::int64_t em = std::max(1, face.metrics().units_per_em);
        const std::int32_t spacing = piece.style->letter_spacing.millipoints();
        // Each character starts absorbed, with the spacing as its advance, so a character no glyph
        // reaches keeps just that.
        for (std::size_t i = first; i < end; ++i) {
            shaped.chars[i].glyph = kAbsorbedGlyph;
            shaped.chars[i].advance = spacing;
        }
        // Glyphs in logical order, by cluster: a cluster's glyphs go to its
        // characters in turn; glyphs beyond its characters (dropped) add
        // their advance to its last character.
        for (std::size_t k = 0; k < glyphs.size();) {
            const std::uint32_t cluster = glyphs[k].cluster;
            std::size_t j = k;
            while (j < glyphs.size() && glyphs[j].cluster == cluster) {
                ++j;
            }
            const std::size_t cluster_end = j < glyphs.size() ? glyphs[j].cluster : text.size();
            // Clusters index `text` from the run's start, and a cluster's characters reach up to
            // the next cluster or the run's end. For clusters 2, 2, 2, 4, the count is 2 and the
            // three glyphs go to characters 2, 3 and 3; the third adds only its advance. A next
            // cluster that is not greater gives a count of 1.
            const std::size_t count = cluster_end > cluster ? cluster_end - cluster : 1;
            for (std::size_t m = k; m < j; ++m) {
                const std::size_t at =
                    first + std::min(cluster + std::min(m - k, count - 1), end - first - 1);
                ShapedParagraph::Char& ch = shaped.chars[at];
                if (ch.glyph == kAbsorbedGlyph) {
                    ch.glyph = glyphs[m].glyph;
                }
                ch.advance = clamp_to_int32(ch.advance + scaled(glyphs[m].advance, size, em));
            }
            k = j;
        }
        first = end;
    }
}

}  // namespace lorp
