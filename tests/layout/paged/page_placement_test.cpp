/*
 * Checks that PagePlacer, given one bordered block's items split over two pages, makes one
 * fragment of the block on each page and draws the top border only on the first and the bottom
 * border only on the second.
 */
#include "layout/paged/page_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorp {
namespace {

TEST(PagePlacement, ABlockBrokenAcrossPagesDrawsItsTopAndBottomOnlyOnce) {
    AreaTree areas;
    BlockTable blocks;
    TraitRecord traits;
    traits.border_widths = SideLengths{2000, 2000, 2000, 2000};
    BlockRecord record;
    record.traits = traits;
    record.width = 100000;
    record.border = {2000, 2000, 2000, 2000};
    const BlockSlot a = blocks.add(record);
    // Two lines 10pt high whose content starts 2pt in (inside the border).
    const AreaId line1 = areas.add(Area::at(AreaKind::Block, 2000, 0, 96000, 10000));
    const AreaId line2 = areas.add(Area::at(AreaKind::Block, 2000, 0, 96000, 10000));
    const std::vector<PageItem> items = {
        GapItem{0, 0, 2000, BreakRule::Free, BreakTarget::AnyPage},
        BlockStartItem{a, 0, 0},
        LineItem{line1, 10000},
        GapItem{0, 0, 0, BreakRule::Free, BreakTarget::AnyPage},
        LineItem{line2, 10000},
        BlockEndItem{a, 2000, 2000},
        GapItem{0, 2000, 0, BreakRule::Free, BreakTarget::AnyPage},
    };
    const std::span<const PageItem> all(items);

    PagePlacer placer(areas, blocks);
    std::vector<AnchorItem> anchors;
    const AreaId page1 = areas.add(Area::at(AreaKind::RegionBody));
    // The first page takes items 0 to 3 and ends at the gap between the lines; the second starts
    // from that same gap, so the break gap belongs to both spans.
    ASSERT_TRUE(placer.place_page(all.subspan(0, 4), page1, anchors).ok());
    const AreaId page2 = areas.add(Area::at(AreaKind::RegionBody));
    ASSERT_TRUE(placer.place_page(all.subspan(3), page2, anchors).ok());

    const std::vector<AreaId> first = areas.children(page1);
    const std::vector<AreaId> second = areas.children(page2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Border boxes (0, 0)-(100, 12) on each page, inset by half the borders
    // drawn: the top border on the first page, the bottom one on the second.
    const Area& top = areas.get(first[0]);
    // Each fragment's 12pt border box is 10pt of line plus one 2pt border; insetting by half of
    // each drawn border gives x 1000, width 98000 and height 12000 - 1000 = 11000.
    EXPECT_EQ((std::vector<std::int32_t>{top.x, top.y, top.width, top.height}),
              (std::vector<std::int32_t>{1000, 1000, 98000, 11000}));
    EXPECT_EQ(top.traits->border_widths, (SideLengths{2000, 2000, 0, 2000}));
    const Area& bottom = areas.get(second[0]);
    // The top border is not drawn on the second page, so y stays 0.
    EXPECT_EQ((std::vector<std::int32_t>{bottom.x, bottom.y, bottom.width, bottom.height}),
              (std::vector<std::int32_t>{1000, 0, 98000, 11000}));
    EXPECT_EQ(bottom.traits->border_widths, (SideLengths{0, 2000, 2000, 2000}));
    // Lines sit in their fragments, relative to the fragment's area.
    EXPECT_EQ(areas.children(first[0]), std::vector<AreaId>{line1});
    // Line1 was at x 2000 and is now 1000, relative to the fragment at x 1000.
    EXPECT_EQ(areas.get(line1).x, 1000);
    EXPECT_EQ(areas.get(line1).y, 1000);
    EXPECT_EQ(areas.children(second[0]), std::vector<AreaId>{line2});
    EXPECT_EQ(areas.get(line2).y, 0);
    // 10pt of line2 plus the 2pt bottom border.
    EXPECT_EQ(placer.content_bottom(), 12000);
}

}  // namespace
}  // namespace lorp
