/*
 * Splits characters [first, last) of a line into the runs they show in, left to right. A
 * left-to-right line whose bytes all pass the lead-byte test and whose pieces carry no bidi
 * control becomes a single run. Any other line is decoded into code points and per-character
 * controls, ordered by BidiOrder, and its runs are shifted back to paragraph indices.
 */
#include "layout/paged/line_order.h"

#include "types/utf8.h"

namespace lorp {

bool right_to_left(const ComputedStyle& block) {
    return block.direction == keyword::Direction::Rtl ||
           block.writing_mode == keyword::WritingMode::RlTb ||
           block.writing_mode == keyword::WritingMode::RlBt;
}

void LineOrder::order(const Paragraph& paragraph, const ShapedParagraph& shaped,
                      std::uint32_t first, std::uint32_t last, bool rtl) {
    runs_.clear();
    if (!rtl && first < last) {
        // Most lines hold no right-to-left letter (none is encoded in UTF-8
        // with a lead byte below 0xD6) and no fo:bidi-override: one run.
        const std::uint32_t from = shaped.chars[first].offset;
        // `last` may be one past the last shaped character, in which case the byte range runs to
        // the end of the text.
        const std::uint32_t to = last < shaped.chars.size()
                                     ? shaped.chars[last].offset
                                     : static_cast<std::uint32_t>(shaped.text.size());
        bool plain = true;
        for (std::uint32_t b = from; b < to && plain; ++b) {
            plain = static_cast<unsigned char>(shaped.text[b]) < 0xD6;
        }
        for (std::uint32_t p = shaped.chars[first].piece;
             p <= shaped.chars[last - 1].piece && plain; ++p) {
            plain = paragraph.pieces[p].bidi == BidiControl::None;
        }
        if (plain) {
            runs_.push_back(BidiRun{first, last, false});
            return;
        }
    }
    chars_.clear();
    controls_.clear();
    bool controlled = false;
    for (std::uint32_t i = first; i < last; ++i) {
        std::size_t length = 1;
        chars_.push_back(decode_utf8(shaped.text, shaped.chars[i].offset, length));
        const BidiControl control = paragraph.pieces[shaped.chars[i].piece].bidi;
        controls_.push_back(control);
        controlled = controlled || control != BidiControl::None;
    }
    if (!controlled) {
        controls_.clear();
    }
    bidi_.order(chars_, rtl, controls_, runs_);
    // BidiOrder counts from 0 for chars_[0], so a run [0, 3) on a line starting at 40 becomes [40,
    // 43).
    for (BidiRun& run : runs_) {
        run.first += first;
        run.last += first;
    }
}

}  // namespace lorp
