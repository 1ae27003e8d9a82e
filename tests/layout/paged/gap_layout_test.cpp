#include "layout/paged/gap_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorp {
namespace {

GapEdge end_of(BlockSlot block, std::int32_t thickness, std::int32_t space_after) {
    return GapEdge{block, false, thickness, SpaceSpecifier::fixed(space_after)};
}
GapEdge start_of(BlockSlot block, std::int32_t space_before, std::int32_t thickness) {
    return GapEdge{block, true, thickness, SpaceSpecifier::fixed(space_before)};
}

TEST(GapLayout, SiblingSpacesMergeWithinAPageAndDropAtABreak) {
    // A paragraph with space-after 12pt, then one with space-before 10pt.
    const std::vector<GapEdge> edges = {end_of(0, 0, 12000), start_of(1, 10000, 0)};
    GapLayout out;
    lay_out_gap(GapEdges{edges}, out);
    EXPECT_EQ(out.break_index, 1u);
    EXPECT_EQ(out.gap.within, 12000);
    EXPECT_EQ(out.offsets, (std::vector<std::int32_t>{0, 12000}));
    EXPECT_EQ(out.gap.page_end, 0);
    EXPECT_EQ(out.gap.page_start, 0);
}

TEST(GapLayout, AResolvedSpaceMayShrinkToItsMinimumWithinAPage) {
    const std::vector<GapEdge> edges = {GapEdge{0, false, 0, SpaceSpecifier{2000, 12000, 12000}},
                                        GapEdge{1, true, 0, SpaceSpecifier{0, 10000, 10000}}};
    GapLayout out;
    lay_out_gap(GapEdges{edges}, out);
    EXPECT_EQ(out.gap.within, 12000);
    EXPECT_EQ(out.gap.shrink, 10000);
}

TEST(GapLayout, BordersSeparateRunsAndStayAtTheirBlocks) {
    // The inner block ends (space-after 6pt) inside an outer block with a
    // 2pt bottom border and space-after 3pt; the next block has a 1pt top
    // border and space-before 8pt.
    const std::vector<GapEdge> edges = {end_of(1, 0, 6000), end_of(0, 2000, 3000),
                                        start_of(2, 8000, 1000)};
    GapLayout out;
    lay_out_gap(GapEdges{edges}, out);
    // Within: 6 (alone before the border), 2, then max(3, 8), then 1.
    EXPECT_EQ(out.offsets, (std::vector<std::int32_t>{0, 8000, 16000}));
    EXPECT_EQ(out.gap.within, 17000);
    // At a break: the inner space stays (a border follows it); the outer
    // space trails the page and the next space leads the next page.
    EXPECT_EQ(out.offsets_at_break, (std::vector<std::int32_t>{0, 8000, 0}));
    EXPECT_EQ(out.gap.page_end, 8000);
    EXPECT_EQ(out.gap.page_start, 1000);
}

TEST(GapLayout, RetainedEdgesOfBlocksGoingOnKeepSpacesInside) {
    SpaceSpecifier before = SpaceSpecifier::fixed(5000);
    const std::vector<GapEdge> edges = {GapEdge{3, true, 0, before}};
    GapLayout out;
    lay_out_gap(GapEdges{edges, 2000, 4000}, out);
    EXPECT_EQ(out.gap.page_end, 2000);
    // Retained padding at the top stands before the space: it no longer leads.
    EXPECT_EQ(out.offsets_at_break[0], 9000);
    EXPECT_EQ(out.gap.page_start, 9000);
}

TEST(GapLayout, EmptyBlocksFollowTheBreak) {
    // An empty block with a 1pt border all round between two paragraphs.
    const std::vector<GapEdge> edges = {end_of(0, 0, 0), start_of(1, 0, 1000), end_of(1, 1000, 0),
                                        start_of(2, 0, 0)};
    GapLayout out;
    lay_out_gap(GapEdges{edges}, out);
    EXPECT_EQ(out.break_index, 1u);
    EXPECT_EQ(out.offsets, (std::vector<std::int32_t>{0, 0, 2000, 2000}));
    EXPECT_EQ(out.offsets_at_break, (std::vector<std::int32_t>{0, 0, 2000, 2000}));
    EXPECT_EQ(out.gap.page_start, 2000);
}

}  // namespace
}  // namespace lorp
