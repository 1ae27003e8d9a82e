#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lorp {

// How fo:bidi-override sets the direction of its characters: as an
// embedding, or as an override that ignores their own directions.
enum class BidiControl : std::uint8_t { None, EmbedLtr, EmbedRtl, OverrideLtr, OverrideRtl };

// A stretch of a line's characters [first, last) shown in one direction.
struct BidiRun {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool rtl = false;
};

// Puts the characters of one line in the order they show, from left to
// right, by the Unicode Bidirectional Algorithm (ICU's ubidi): runs of one
// direction, each drawn reversed when right-to-left. It keeps its ICU
// object and buffers from one line to the next.
class BidiOrder {
public:
    BidiOrder();
    ~BidiOrder();
    BidiOrder(const BidiOrder&) = delete;
    BidiOrder& operator=(const BidiOrder&) = delete;

    // `rtl` is the paragraph's direction; `controls` is empty or one per
    // character. A line that needs no reordering is one run. Characters ICU
    // cannot order stay in logical order.
    void order(std::span<const char32_t> chars, bool rtl, std::span<const BidiControl> controls,
               std::vector<BidiRun>& runs);

private:
    struct Icu;
    Icu* icu_ = nullptr;
    std::vector<char16_t> text_;
    std::vector<std::uint32_t> char_of_unit_;
    std::vector<std::uint8_t> levels_;
};

// The character drawn for `c` in a right-to-left run: its mirror image
// where it has one, as for brackets.
char32_t mirrored(char32_t c);

}  // namespace lorp
