#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lorp {

// What becomes of a line feed in the text.
enum class LinefeedAction : std::uint8_t {
    Drop,            // linefeed-treatment "ignore"
    Break,           // "preserve": the line ends there
    Space,           // "treat-as-space"
    ZeroWidthSpace,  // "treat-as-zero-width-space"
};

// The white-space handling of one piece of a paragraph's text, from its
// linefeed-treatment, white-space-treatment and white-space-collapse.
struct WhiteSpaceRules {
    LinefeedAction linefeed = LinefeedAction::Space;
    bool drop_spaces = false;          // white-space-treatment "ignore"
    bool drop_before_linefeed = true;  // "ignore-if-before-linefeed" or "-surrounding-"
    bool drop_after_linefeed = true;   // "ignore-if-after-linefeed" or "-surrounding-"
    bool collapse = true;              // white-space-collapse "true"
};

struct WhiteSpacePiece {
    std::string_view text;  // UTF-8
    WhiteSpaceRules rules;
};

// Applies white-space handling to a paragraph's pieces of text, in order and
// across their boundaries, appending the result to `out` and the end offset
// in `out` of each piece's part to `piece_ends`. Line feeds that break a
// line come out as "\n"; tabs and carriage returns that stay come out as
// spaces; a space that a collapse merges into an earlier one goes with the
// earlier piece. Spaces at the ends of lines are the line builder's to drop.
void handle_white_space(std::span<const WhiteSpacePiece> pieces, std::string& out,
                        std::vector<std::uint32_t>& piece_ends);

}  // namespace lorp
