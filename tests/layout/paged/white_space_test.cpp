/*
 * Tests handle_white_space, which reads a list of pieces, each a text with its own
 * WhiteSpaceRules, and writes their joined, processed text into one string. It also fills a vector
 * with one end offset per piece. Each case sets one rule and checks the text; the last test checks
 * which piece a collapsed space is counted in.
 */
#include "layout/paged/white_space.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorp {
namespace {

// white-space="pre": line feeds break, spaces all stay.
constexpr WhiteSpaceRules kPre{LinefeedAction::Break, false, false, false, false};

// Keeps only the joined text and drops the per-piece ends, for cases that check the text alone.
std::string handled(std::vector<WhiteSpacePiece> pieces) {
    std::string out;
    std::vector<std::uint32_t> ends;
    handle_white_space(pieces, out, ends);
    return out;
}

TEST(WhiteSpace, AppliesTheRulesOfEachPiece) {
    // A default WhiteSpaceRules collapses spaces and turns line feeds into spaces, as the first
    // case shows; each variant below changes one field of it, so each case tests one setting.
    const WhiteSpaceRules normal;
    WhiteSpaceRules keep_lines = normal;
    keep_lines.linefeed = LinefeedAction::Break;
    WhiteSpaceRules no_collapse = normal;
    no_collapse.collapse = false;
    WhiteSpaceRules drop_feeds = normal;
    drop_feeds.linefeed = LinefeedAction::Drop;
    WhiteSpaceRules zero_width = normal;
    zero_width.linefeed = LinefeedAction::ZeroWidthSpace;
    WhiteSpaceRules ignore = normal;
    ignore.drop_spaces = true;

    struct Case {
        const char* name;
        std::vector<WhiteSpacePiece> pieces;
        std::string expected;
    };
    const Case cases[] = {
        {"collapse, line feeds as spaces", {{"  a \n\t b  ", normal}}, " a b "},
        {"across pieces", {{"a ", normal}, {" b", normal}}, "a b"},
        {"preserved line feeds drop the spaces around them", {{"a  \n  b", keep_lines}}, "a\nb"},
        {"pre keeps everything", {{" a  \n  b", kPre}}, " a  \n  b"},
        {"no collapse", {{"a   b", no_collapse}}, "a   b"},
        {"line feeds ignored", {{"ab\ncd", drop_feeds}}, "abcd"},
        {"zero-width space",
         {{"ab\ncd", zero_width}},
         "ab\u200B"
         "cd"},
        {"spaces ignored", {{"a b\tc", ignore}}, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handled(c.pieces), c.expected) << c.name;
    }
}

TEST(WhiteSpace, ACollapsedSpaceStaysWithTheFirstPiece) {
    // Empty braces give each piece the default rules, so the three pieces collapse as one run of
    // spaces.
    const std::vector<WhiteSpacePiece> pieces = {{"a ", {}}, {"  ", {}}, {" b", {}}};
    std::string out;
    std::vector<std::uint32_t> ends;
    handle_white_space(pieces, out, ends);
    EXPECT_EQ(out, "a b");
    // Ends are cumulative offsets into out: "a " ends at 2, the all-space middle piece adds
    // nothing and also ends at 2, and " b" adds only "b", ending at 3.
    EXPECT_EQ(ends, (std::vector<std::uint32_t>{2, 2, 3}));
}

}  // namespace
}  // namespace lorp
