/*
 * Rewrites a paragraph's UTF-8 pieces as one string under each piece's own white-space rules.
 * Every code point is decoded into a flat array tagged with its piece and a kind. Later passes
 * only retag entries, so positions never shift. Two passes drop spaces beside a breaking line
 * feed, a third collapses runs of spaces, and the last writes what remains and records where each
 * piece ends.
 */
#include "layout/paged/white_space.h"

#include "types/utf8.h"

namespace lorp {

namespace {

// Removed entries stay in the array until output, so the piece boundaries still fall in the right
// place.
enum class CharKind : std::uint8_t { Other, Space, Linefeed, Removed };

struct Char {
    char32_t c;
    std::uint32_t piece;
    CharKind kind;
};

}  // namespace

void handle_white_space(std::span<const WhiteSpacePiece> pieces, std::string& out,
                        std::vector<std::uint32_t>& piece_ends) {
    std::vector<Char> chars;
    for (std::uint32_t p = 0; p < pieces.size(); ++p) {
        const std::string_view text = pieces[p].text;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length = 1;
            const char32_t c = decode_utf8(text, at, length);
            at += length;
            Char ch{c, p, CharKind::Other};
            if (c == U'\n') {
                switch (pieces[p].rules.linefeed) {
                    case LinefeedAction::Drop:
                        ch.kind = CharKind::Removed;
                        break;
                    case LinefeedAction::Break:
                        ch.kind = CharKind::Linefeed;
                        break;
                    case LinefeedAction::Space:
                        // A line feed treated as a space joins the collapse and line-feed passes
                        // but escapes drop_spaces, which only the branch below checks.
                        ch = Char{U' ', p, CharKind::Space};
                        break;
                    case LinefeedAction::ZeroWidthSpace:
                        // The kind stays Other, so a zero-width space ends a run of spaces and
                        // clears the line-feed flags.
                        ch.c = U'\u200B';
                        break;
                }
            } else if (c == U' ' || c == U'\t' || c == U'\r') {
                ch = Char{U' ', p, CharKind::Space};
                if (pieces[p].rules.drop_spaces) {
                    ch.kind = CharKind::Removed;
                }
            }
            chars.push_back(ch);
        }
    }

    // Spaces next to a line that breaks, on either side.
    bool after_break = false;
    for (Char& ch : chars) {
        if (ch.kind == CharKind::Linefeed) {
            after_break = true;
        } else if (ch.kind == CharKind::Space) {
            // The rule read is that of the space's own piece. In "\n  x", both spaces go when
            // their piece drops spaces after line feeds, since only an Other character clears the
            // flag.
            if (after_break && pieces[ch.piece].rules.drop_after_linefeed) {
                ch.kind = CharKind::Removed;
            }
        } else if (ch.kind == CharKind::Other) {
            after_break = false;
        }
    }
    bool before_break = false;
    for (std::size_t i = chars.size(); i-- > 0;) {
        Char& ch = chars[i];
        if (ch.kind == CharKind::Linefeed) {
            before_break = true;
        } else if (ch.kind == CharKind::Space) {
            if (before_break && pieces[ch.piece].rules.drop_before_linefeed) {
                ch.kind = CharKind::Removed;
            }
        } else if (ch.kind == CharKind::Other) {
            before_break = false;
        }
    }

    bool after_space = false;
    for (Char& ch : chars) {
        if (ch.kind == CharKind::Space) {
            // Removed entries neither start nor end a run, so with collapse "a \t b" keeps only
            // its first space. A line feed or any other kept character ends the run.
            if (after_space && pieces[ch.piece].rules.collapse) {
                ch.kind = CharKind::Removed;
            }
            after_space = true;
        } else if (ch.kind != CharKind::Removed) {
            after_space = false;
        }
    }

    std::uint32_t piece = 0;
    for (const Char& ch : chars) {
        // Each piece passed records the output size, empty pieces included: pieces "a", "", "b"
        // give ends 1, 1, 2.
        while (piece < ch.piece) {
            piece_ends.push_back(static_cast<std::uint32_t>(out.size()));
            ++piece;
        }
        if (ch.kind != CharKind::Removed) {
            append_utf8(out, ch.c);
        }
    }
    // Trailing pieces without characters still get an end, so piece_ends gains exactly one entry
    // per piece.
    while (piece < pieces.size()) {
        piece_ends.push_back(static_cast<std::uint32_t>(out.size()));
        ++piece;
    }
}

}  // namespace lorp
