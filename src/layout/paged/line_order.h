#pragma once

#include <cstdint>
#include <vector>

#include "layout/paged/inline_items.h"
#include "style/computed_style.h"
#include "text/bidi_order.h"

namespace lorp {

// Whether a block's lines run from right to left: its direction, or a
// writing-mode that starts its lines on the right.
bool right_to_left(const ComputedStyle& block);

// The order a line's characters show in, from left to right, and the
// buffers that finding it reuses from one line to the next.
class LineOrder {
public:
    // Finds the runs of characters [first, last) of the paragraph, in
    // paragraph indices, in the order they show.
    void order(const Paragraph& paragraph, const ShapedParagraph& shaped, std::uint32_t first,
               std::uint32_t last, bool rtl);
    const std::vector<BidiRun>& runs() const { return runs_; }

private:
    BidiOrder bidi_;
    std::vector<char32_t> chars_;
    std::vector<BidiControl> controls_;
    std::vector<BidiRun> runs_;
};

}  // namespace lorp
