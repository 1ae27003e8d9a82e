#include "layout/paged/page_lookahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lorp {
namespace {

class VectorFeed final : public PageItemFeed {
public:
    explicit VectorFeed(const std::vector<PageItem>& items) : items_(items) {}
    Result<const PageItem*> item(std::size_t index) override {
        return index < items_.size() ? &items_[index] : nullptr;
    }

private:
    const std::vector<PageItem>& items_;
};

// `lines` lines of 10pt, line 10 (from 1) `tenth` high instead, 10pt apart,
// every space able to give up all of it. Line k ends at gap 2k.
std::vector<PageItem> flow(int lines, std::int32_t tenth) {
    std::vector<PageItem> items = {GapItem{}};
    for (int k = 1; k <= lines; ++k) {
        items.push_back(LineItem{0, k == 10 ? tenth : 10000});
        GapItem gap{10000, 0, 0, BreakRule::Free, BreakTarget::AnyPage};
        gap.shrink = 10000;
        items.push_back(k == lines ? GapItem{} : gap);
    }
    return items;
}

TEST(PageLookahead, SqueezesThePageAsFarAsTheNextPageNeeds) {
    // A 95pt page holds five lines at their natural height and six to nine
    // with the spaces shrunk (squeeze 0.3, 0.58, 0.79 and 0.94).
    struct Case {
        const char* name;
        int lines;
        std::int32_t tenth;
        std::size_t end;
    };
    const Case cases[] = {
        // The rest fits the next page whatever this one holds: least squeeze.
        {"the flow ends on the next page", 11, 10000, 12},
        // After six lines the next page cannot reach the 70pt line and ends
        // short; after seven it ends squeezed, and this page less so than
        // after eight or nine.
        {"the next page ends short after the least squeeze", 20, 70000, 14},
        // Every next page ends short before or after the 90pt line: the
        // fullest page leaves the least for later.
        {"every next page ends short", 20, 90000, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PageItem> items = flow(c.lines, c.tenth);
        PageBreaker breaker(95000);
        for (std::size_t i = 0; i < items.size() && breaker.feed(items[i], i); ++i) {
        }
        EXPECT_EQ(breaker.squeezed_choices(), 4u);
        EXPECT_EQ(breaker.choice(), 12u);
        VectorFeed feed(items);
        ASSERT_TRUE(prefer_by_next_page(breaker, 95000, feed).ok());
        EXPECT_EQ(breaker.choice(), c.end);
    }
}

}  // namespace
}  // namespace lorp
