/*
 * Weighs each squeezed ending the breaker offers by its own demerits plus those of the page broken
 * after it, and leaves the breaker set to the cheapest. next_page_cost runs a fresh PageBreaker
 * from the chosen gap until it stops or the feed ends, then prices the page it would make.
 * prefer_by_next_page switches `breaker` to each choice in turn through prefer(), so choice() and
 * squeeze() read the choice under test. A footnote or before-float anchor on the next page ends
 * the look and sets the breaker back to choice 0.
 */
#include "layout/paged/page_lookahead.h"

#include <optional>
#include <variant>

namespace lorp {

namespace {

// Also the starting best cost, so a choice can win only when its sum falls below it.
constexpr double kShort = 1e30;  // a page that ends short of its foot

// Example: squeeze 0.5 gives 1 + 100·0.125 = 13.5, squared 182.25; at a kept gap 1012.5 is squared
// instead, about 1,025,156.
double squeeze_demerits(double squeeze, BreakRule rule) {
    // A kept gap costs what an integer keep's penalty does in a line.
    const double badness =
        1 + 100 * squeeze * squeeze * squeeze + (rule == BreakRule::Kept ? 999 : 0);
    return badness * badness;
}

// A null item, past the flow's end, or any item other than a gap counts as free.
BreakRule rule_at(const PageItem* item) {
    const auto* gap = item != nullptr ? std::get_if<GapItem>(item) : nullptr;
    return gap != nullptr ? gap->rule : BreakRule::Free;
}

// What the page that starts at gap `start` costs; nothing when it holds
// footnotes or floats, which the look does not weigh.
Result<std::optional<double>> next_page_cost(std::size_t start, std::int32_t height,
                                             PageItemFeed& items) {
    using Cost = std::optional<double>;
    PageBreaker next(height);
    for (std::size_t i = start;; ++i) {
        Result<const PageItem*> item = items.item(i);
        if (!item) {
            return std::move(item).error();
        }
        // Null marks the flow's end: the next page takes all that is left.
        if (*item == nullptr) {
            break;
        }
        if (const auto* anchor = std::get_if<AnchorItem>(*item);
            anchor != nullptr && (anchor->kind == AnchorItem::Kind::Footnote ||
                                  anchor->kind == AnchorItem::Kind::BeforeFloat)) {
            return Cost();
        }
        if (!next.feed(**item, i)) {
            break;
        }
    }
    const std::optional<std::size_t> end = next.choice();
    // A page with no chosen break costs nothing, like one the flow ends.
    if (!end) {
        return Cost(0.0);
    }
    Result<const PageItem*> at = items.item(*end);
    if (!at) {
        return std::move(at).error();
    }
    const BreakRule rule = rule_at(*at);
    const double squeeze = next.squeeze();
    if (rule == BreakRule::Forced) {
        return Cost(0.0);
    }
    // No squeeze, or a forbidden gap, means the page ends short of its foot; the caller never
    // picks such a sum.
    if (squeeze <= 0 || rule == BreakRule::Forbidden) {
        return Cost(kShort);
    }
    return Cost(squeeze_demerits(squeeze, rule));
}

}  // namespace

Status prefer_by_next_page(PageBreaker& breaker, std::int32_t height, PageItemFeed& items) {
    const std::size_t choices = breaker.squeezed_choices();
    // With fewer than two choices there is nothing to compare.
    if (choices < 2) {
        return ok_status();
    }
    // Kept when no choice's next page costs less than kShort.
    std::size_t best = choices - 1;
    double best_cost = kShort;
    for (std::size_t k = 0; k < choices; ++k) {
        breaker.prefer(k);
        const std::size_t end = *breaker.choice();
        Result<const PageItem*> at = items.item(end);
        if (!at) {
            return std::move(at).error();
        }
        const double own = squeeze_demerits(breaker.squeeze(), rule_at(*at));
        Result<std::optional<double>> next = next_page_cost(end, height, items);
        if (!next) {
            return std::move(next).error();
        }
        // A next page holding footnotes or floats is not weighed, so the first choice stands.
        if (!*next) {
            breaker.prefer(0);
            return ok_status();
        }
        // Only a strictly lower sum replaces the best, so a tie keeps the earlier choice.
        if (**next < kShort && own + **next < best_cost) {
            best_cost = own + **next;
            best = k;
        }
    }
    breaker.prefer(best);
    return ok_status();
}

}  // namespace lorp
