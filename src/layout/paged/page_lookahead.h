#pragma once

#include <cstddef>
#include <cstdint>

#include "error/result.h"
#include "layout/paged/page_breaker.h"
#include "layout/paged/page_items.h"

namespace lorp {

// The flow's items by position, produced as they are asked for: nothing past
// the flow's end. An item stays valid until the next call.
class PageItemFeed {
public:
    virtual Result<const PageItem*> item(std::size_t index) = 0;

protected:
    ~PageItemFeed() = default;
};

// Chooses how far a page that ends by shrinking its spaces shrinks them, by
// looking one page ahead. Each way costs the demerits of its squeeze,
// (1 + 100 s³)², plus those of the next page broken from it: nothing when the
// flow or a forced break ends that page, the demerits of its squeeze when it
// ends squeezed too, and without limit when it can only end short of its
// foot. The cheapest way wins. When every way leaves the next page short,
// the fullest page is taken: it leaves the least to the pages after.
//
// A next page that holds footnotes or floats is not looked at: the breaker
// keeps its first choice. Time is that of breaking a page once for each
// choice, of which there are at most four.
Status prefer_by_next_page(PageBreaker& breaker, std::int32_t height, PageItemFeed& items);

}  // namespace lorp
