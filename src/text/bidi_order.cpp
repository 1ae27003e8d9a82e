/*
 * Splits one line of UTF-32 characters into visual runs with ICU's ubidi. order() takes a shortcut
 * when nothing can reorder. Otherwise it converts the line to UTF-16 in text_ and records, for
 * each code unit, the character it came from in char_of_unit_ and its embedding level in levels_.
 * It passes these to ubidi_setPara and maps each visual run's code-unit range back to character
 * indices. The UBiDi object is opened on the first line that needs it and reused until the
 * destructor closes it; Icu keeps the ICU type out of the header.
 */
#include "text/bidi_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace lorp {

struct BidiOrder::Icu {
    UBiDi* bidi = nullptr;
};

BidiOrder::BidiOrder() : icu_(new Icu) {}

BidiOrder::~BidiOrder() {
    if (icu_->bidi != nullptr) {
        ubidi_close(icu_->bidi);
    }
    delete icu_;
}

namespace {

// No character below this is right-to-left or takes part in reordering of
// left-to-right text.
constexpr char32_t kFirstRtl = 0x0590;

// The embedding level of a control over a paragraph at `base`: the least
// higher level of its direction.
std::uint8_t level_of(BidiControl control, std::uint8_t base) {
    switch (control) {
        case BidiControl::None:
            return base;
        case BidiControl::EmbedLtr:
            // An embedding takes the next level of the wanted parity: from base 0, EmbedLtr gives
            // 2 and EmbedRtl gives 1; from base 1, EmbedLtr gives 2 and EmbedRtl gives 3.
            return static_cast<std::uint8_t>(base % 2 == 0 ? base + 2 : base + 1);
        case BidiControl::EmbedRtl:
            return static_cast<std::uint8_t>(base % 2 == 0 ? base + 1 : base + 2);
        case BidiControl::OverrideLtr:
            // An override takes the same level with ICU's override bit set, which makes ubidi give
            // every character in it that level's direction.
            return static_cast<std::uint8_t>(level_of(BidiControl::EmbedLtr, base) |
                                             UBIDI_LEVEL_OVERRIDE);
        case BidiControl::OverrideRtl:
            return static_cast<std::uint8_t>(level_of(BidiControl::EmbedRtl, base) |
                                             UBIDI_LEVEL_OVERRIDE);
    }
    return base;
}

}  // namespace

void BidiOrder::order(std::span<const char32_t> chars, bool rtl,
                      std::span<const BidiControl> controls, std::vector<BidiRun>& runs) {
    runs.clear();
    const auto count = static_cast<std::uint32_t>(chars.size());
    const bool controlled = std::any_of(controls.begin(), controls.end(),
                                        [](BidiControl c) { return c != BidiControl::None; });
    const bool mixed =
        std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c >= kFirstRtl; });
    // An empty line, or a left-to-right one with no controls and no character at or above U+0590,
    // is one left-to-right run and never reaches ICU.
    if (count == 0 || (!rtl && !controlled && !mixed)) {
        runs.push_back(BidiRun{0, count, false});
        return;
    }
    const std::uint8_t base = rtl ? 1 : 0;
    text_.clear();
    char_of_unit_.clear();
    levels_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Values past U+10FFFF become U+FFFD, so each character yields one or two valid UTF-16
        // units.
        const char32_t c = chars[i] > 0x10FFFF ? U'\uFFFD' : chars[i];
        // Controls apply only when there is exactly one per character; otherwise every unit takes
        // the base level.
        const std::uint8_t level = controls.size() == count ? level_of(controls[i], base) : base;
        if (c > 0xFFFF) {
            // Surrogate pair: 0xD7C0 + (c >> 10) equals 0xD800 + ((c - 0x10000) >> 10); for
            // U+1F600 this gives 0xD83D and 0xDE00, and both units map to character i.
            text_.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            text_.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
            char_of_unit_.insert(char_of_unit_.end(), 2, i);
            levels_.insert(levels_.end(), 2, level);
        } else {
            text_.push_back(static_cast<char16_t>(c));
            char_of_unit_.push_back(i);
            levels_.push_back(level);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    if (icu_->bidi == nullptr) {
        icu_->bidi = ubidi_open();
    }
    if (icu_->bidi != nullptr) {
        ubidi_setPara(icu_->bidi, reinterpret_cast<const UChar*>(text_.data()),
                      static_cast<std::int32_t>(text_.size()), base,
                      controlled ? levels_.data() : nullptr, &status);
    }
    const std::int32_t run_count =
        icu_->bidi != nullptr && U_SUCCESS(status) ? ubidi_countRuns(icu_->bidi, &status) : 0;
    // If ICU cannot be opened or reports failure, the whole line stays one left-to-right run in
    // logical order.
    if (icu_->bidi == nullptr || U_FAILURE(status) || run_count <= 0) {
        runs.push_back(BidiRun{0, count, false});
        return;
    }
    for (std::int32_t r = 0; r < run_count; ++r) {
        std::int32_t start = 0;
        std::int32_t length = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(icu_->bidi, r, &start, &length);
        if (length <= 0) {
            continue;
        }
        // start and length count UTF-16 units. Both units of a surrogate pair map to the same
        // character, so last is one past the character of the run's final unit.
        const std::uint32_t first = char_of_unit_[static_cast<std::size_t>(start)];
        const std::uint32_t last = char_of_unit_[static_cast<std::size_t>(start + length - 1)] + 1;
        runs.push_back(BidiRun{first, last, direction == UBIDI_RTL});
    }
}

char32_t mirrored(char32_t c) {
    // A character without a mirror image comes back unchanged.
    return static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c)));
}

}  // namespace lorp
