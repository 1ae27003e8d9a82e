#include "layout/paged/page_breaker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lorp {
namespace {

// A flow of lines `line` high with the given gap rules between them; gaps
// are 2pt within a page. Items: gap, line, gap, line, ..., gap.
std::vector<PageItem> flow(std::int32_t line, const std::vector<BreakRule>& between) {
    std::vector<PageItem> items;
    items.push_back(GapItem{});
    for (BreakRule rule : between) {
        items.push_back(LineItem{0, line});
        items.push_back(GapItem{2000, 0, 0, rule, BreakTarget::AnyPage});
    }
    items.push_back(LineItem{0, line});
    items.push_back(GapItem{});
    return items;
}

std::optional<std::size_t> choose(const std::vector<PageItem>& items, std::int32_t height) {
    PageBreaker breaker(height);
    for (std::size_t i = 0; i < items.size() && breaker.feed(items[i], i); ++i) {
    }
    return breaker.choice();
}

TEST(PageBreaker, ChoosesTheLatestLeastResistingGapThatFits) {
    using R = BreakRule;
    struct Case {
        const char* name;
        std::int32_t line;
        std::vector<BreakRule> gaps;
        std::int32_t page;
        std::optional<std::size_t> expected;  // index of the gap, or nothing
    };
    // Gap k (from 0) between lines sits at index 2 + 2k.
    const Case cases[] = {
        {"fills the page", 10000, {R::Free, R::Free, R::Free, R::Free}, 35000, 6},
        {"all fits", 10000, {R::Free, R::Free}, 100000, std::nullopt},
        {"a kept gap yields to a free one", 10000, {R::Free, R::Kept, R::Kept, R::Free}, 35000, 2},
        {"kept beats forbidden", 10000, {R::Forbidden, R::Kept, R::Forbidden}, 35000, 4},
        {"a keep that cannot hold is given up",
         10000,
         {R::Forbidden, R::Forbidden, R::Forbidden},
         35000,
         6},
        {"forced ends the page", 10000, {R::Free, R::Forced, R::Free}, 100000, 4},
        {"a line taller than the page overflows alone", 50000, {R::Free, R::Free}, 35000, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose(flow(c.line, c.gaps), c.page), c.expected) << c.name;
    }
}

TEST(PageBreaker, CountsWhatAPageEndingAtAGapKeepsAndDropsWhatItsTopDrops) {
    // The gap after the first line keeps 30pt at the bottom of a page that
    // ends there: that page would not fit; the top of the page drops 50pt.
    const std::vector<PageItem> items = {
        GapItem{50000, 0, 0, BreakRule::Free, BreakTarget::AnyPage}, LineItem{0, 10000},
        GapItem{0, 30000, 0, BreakRule::Free, BreakTarget::AnyPage}, LineItem{0, 10000},
        GapItem{0, 0, 0, BreakRule::Free, BreakTarget::AnyPage},     LineItem{0, 10000},
    };
    EXPECT_EQ(choose(items, 25000), 4u);
}

TEST(PageBreaker, SpacesShrinkTowardTheirMinimumsToFitAPage) {
    // Three 10pt lines 5pt apart, each gap able to give up all of it.
    std::vector<PageItem> items = {GapItem{}, LineItem{0, 10000}};
    for (int i = 0; i < 2; ++i) {
        GapItem gap{5000, 0, 0, BreakRule::Free, BreakTarget::AnyPage};
        gap.shrink = 5000;
        items.push_back(gap);
        items.push_back(LineItem{0, 10000});
    }
    items.push_back(GapItem{});
    PageBreaker breaker(38000);
    for (std::size_t i = 0; i < items.size() && breaker.feed(items[i], i); ++i) {
    }
    EXPECT_EQ(breaker.choice(), std::nullopt);  // all three lines fit
    EXPECT_EQ(breaker.fit().height, 40000);
    EXPECT_DOUBLE_EQ(breaker.squeeze(), 0.2);  // 2pt of the 10pt the gaps may give up

    PageBreaker roomy(50000);
    for (std::size_t i = 0; i < items.size() && roomy.feed(items[i], i); ++i) {
    }
    EXPECT_DOUBLE_EQ(roomy.squeeze(), 0.0);
}

TEST(PageBreaker, TakesTheBreakThatShrinksLeastRatherThanAllItCould) {
    // Twenty 10pt lines 10pt apart, every space able to give up all of it,
    // on a 95pt page: five lines fit at their natural height (90pt), six
    // (110pt) fit with their five spaces giving up 15pt of 50pt, and more would fit
    // with every space gone. The page ends after the sixth line.
    std::vector<PageItem> items = {GapItem{}, LineItem{0, 10000}};
    for (int i = 0; i < 19; ++i) {
        GapItem gap{10000, 0, 0, BreakRule::Free, BreakTarget::AnyPage};
        gap.shrink = 10000;
        items.push_back(gap);
        items.push_back(LineItem{0, 10000});
    }
    items.push_back(GapItem{});
    PageBreaker breaker(95000);
    for (std::size_t i = 0; i < items.size() && breaker.feed(items[i], i); ++i) {
    }
    EXPECT_EQ(breaker.choice(), 12u);  // the gap after the sixth line
    EXPECT_DOUBLE_EQ(breaker.squeeze(), 0.3);
}

TEST(PageBreaker, APageSqueezedToReachAForcedBreakOrTheFlowsEndEndsAtAnEarlierSqueezedBreak) {
    // 10pt lines 10pt apart, every space able to give up all of it, on a
    // 95pt page: five lines fit at their natural height, six with the spaces
    // shrunk. Line k ends at gap 2k; the flow ends after `lines`, or a forced
    // break follows line `forced`.
    struct Case {
        const char* name;
        int lines;
        int forced;
        std::optional<std::size_t> end;
    };
    const Case cases[] = {
        {"a forced break past the page's natural height", 9, 7, 12},
        {"a forced break within it", 9, 5, 10},
        {"the flow's end past the natural height", 7, 0, 12},
        {"the flow's end the first squeezed break", 6, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PageItem> items = {GapItem{}};
        for (int k = 1; k <= c.lines; ++k) {
            items.push_back(LineItem{0, 10000});
            GapItem gap{10000, 0, 0, k == c.forced ? BreakRule::Forced : BreakRule::Free,
                        BreakTarget::AnyPage};
            gap.shrink = 10000;
            items.push_back(k == c.lines ? GapItem{} : gap);
        }
        PageBreaker breaker(95000);
        std::size_t i = 0;
        while (i < items.size() && breaker.feed(items[i], i)) {
            ++i;
        }
        if (i == items.size()) {
            breaker.end_flow();
        }
        EXPECT_EQ(breaker.choice(), c.end);
    }
}

}  // namespace
}  // namespace lorp
