#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "fonts/font_metrics.h"

namespace lorp {

// One face's memo of glyph and advance per character of the Basic
// Multilingual Plane, filled a block of 256 code points at a time on first
// use, so a lookup allocates at most once per block over the face's life.
class AdvanceCache {
public:
    struct Entry {
        GlyphId glyph = 0;
        std::uint16_t advance = 0;  // font units
    };

    static constexpr char32_t kCachedEnd = 0x10000;

    // The entry of a code point below kCachedEnd, filling its block with
    // lookup(code_point) -> Entry when it is new.
    template <class Lookup>
    const Entry& get(char32_t code_point, Lookup&& lookup) {
        std::unique_ptr<Block>& block = blocks_[code_point >> 8];
        if (!block) {
            block = std::make_unique<Block>();
            const char32_t first = code_point & ~char32_t{0xFF};
            for (std::size_t i = 0; i < block->size(); ++i) {
                (*block)[i] = lookup(first + static_cast<char32_t>(i));
            }
        }
        return (*block)[code_point & 0xFF];
    }

private:
    using Block = std::array<Entry, 256>;
    std::array<std::unique_ptr<Block>, kCachedEnd / 256> blocks_;
};

}  // namespace lorp
