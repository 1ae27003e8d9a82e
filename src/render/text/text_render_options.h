#pragma once

namespace lorp {

// What stands between two pages.
enum class TextPageBreak {
    // A form feed and the heading "--- Page N ---" with two line feeds.
    FormFeedAndHeading,
    // A form feed alone.
    FormFeed,
};

// The order in which a page's regions are written.
enum class TextRegionOrder {
    // The order of the page's children in the area tree.
    AreaTree,
    // Top to bottom, then left to right: the header, the start region, the
    // body with everything else on the page in area-tree order, the end
    // region, the footer.
    Reading,
};

struct TextRenderOptions {
    TextPageBreak page_break = TextPageBreak::FormFeedAndHeading;
    TextRegionOrder region_order = TextRegionOrder::AreaTree;
};

}  // namespace lorp
