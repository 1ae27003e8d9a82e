/*
 * Checks that lengths and positions clamp to the int32 range instead of wrapping: sat_add, sat_sub
 * and sat_mul on their own, then whole layouts with very many blocks, huge negative margins and
 * indents, and nesting deep enough that a recursive walk would exhaust the stack.
 */
#include <gtest/gtest.h>

#include <limits>

#include "layout/engine/saturating.h"
#include "layout_fixture.h"

namespace lorp {
namespace {

using testing::areas_of;
using testing::flow_document;
using testing::lay_out;
using testing::nth;
using testing::text_of;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// 70000 * 70000 = 4.9e9 is past 2147483647, and 0 - kMin would be 2^31; each clamps to the nearer
// limit.
TEST(SaturatingTest, ClampsAtBothLimits) {
    EXPECT_EQ(sat_add(kMax, 1), kMax);
    EXPECT_EQ(sat_add(kMin, -1), kMin);
    EXPECT_EQ(sat_sub(kMin, 1), kMin);
    EXPECT_EQ(sat_sub(0, kMin), kMax);
    EXPECT_EQ(sat_mul(70000, 70000), kMax);
    EXPECT_EQ(sat_mul(-70000, 70000), kMin);
    EXPECT_EQ(sat_add(-5, 3), -2);
}

// Stacked 12pt blocks: block 178956 sits at 178956 * 12000 = 2147472000, still below kMax, while
// 178957 * 12000 = 2147484000 would pass it, so that block and every later one pin at kMax.
TEST(LayoutLimitsTest, BlocksPastTheLimitSitAtTheLimit) {
    std::string flow;
    flow.reserve(300000 * 40);
    for (int i = 0; i < 300000; ++i) {
        flow += "<fo:block font-size=\"12pt\">x</fo:block>";
    }
    const AreaTree tree = lay_out(flow_document(flow));
    const std::vector<AreaId> blocks = areas_of(tree, AreaKind::Block);
    ASSERT_EQ(blocks.size(), 300000u);
    EXPECT_EQ(tree.get(blocks[178956]).y, 178956 * 12000);
    EXPECT_EQ(tree.get(blocks[178957]).y, kMax);
    EXPECT_EQ(tree.get(blocks.back()).y, kMax);
    for (AreaId id : blocks) {
        ASSERT_GE(tree.get(id).y, 0);  // nothing wrapped round to negative
    }
}

// Every length is 2e9 millipoints, so any two together overflow. Block a sits at its space-before,
// 2e9; its width, 451276 plus two negative 2e9 indents, clamps to kMax; block b's y, past a plus
// another 2e9 of space, clamps too.
TEST(LayoutLimitsTest, HugeLengthsSaturateInsteadOfWrapping) {
    const AreaTree tree = lay_out(testing::fo_document(
        "<fo:simple-page-master master-name=\"m\" page-height=\"2000000pt\" "
        "margin-top=\"-2000000pt\"><fo:region-body margin-top=\"-2000000pt\"/>"
        "<fo:region-before extent=\"-2000000pt\"/></fo:simple-page-master>",
        "<fo:page-sequence master-reference=\"m\"><fo:flow flow-name=\"xsl-region-body\">"
        "<fo:block start-indent=\"-2000000pt\" end-indent=\"-2000000pt\" "
        "space-before=\"2000000pt\">a</fo:block><fo:block space-before=\"2000000pt\">b</fo:block>"
        "</fo:flow></fo:page-sequence>"));
    const Area& body = nth(tree, AreaKind::RegionBody, 0);
    EXPECT_EQ(body.y, kMin);       // -2e9 - 2e9 - 2e9
    EXPECT_EQ(body.height, kMax);  // 2e9 + 2e9 - 72000 + 2e9 + 2e9
    const Area& a = nth(tree, AreaKind::Block, 0);
    EXPECT_EQ(a.y, 2000000000);
    EXPECT_EQ(a.width, kMax);
    EXPECT_EQ(a.x, -2000000000);
    EXPECT_EQ(nth(tree, AreaKind::Block, 1).y, kMax);
}

// 100000 nested inlines around one word must still give exactly one text area without running out
// of stack.
TEST(LayoutLimitsTest, DeepInlineNestingNeedsNoDeepStack) {
    constexpr int kDepth = 100000;
    const std::string block = "<fo:block>" +
                              testing::nested("<fo:inline>", "deep", "</fo:inline>", kDepth) +
                              "</fo:block>";
    const AreaTree tree = lay_out(flow_document(block));
    ASSERT_EQ(areas_of(tree, AreaKind::Text).size(), 1u);
    EXPECT_EQ(text_of(tree, nth(tree, AreaKind::Text, 0)), "deep");
}

TEST(LayoutLimitsTest, DeepFootnoteNestingNeedsNoDeepStack) {
    // block > footnote > footnote-body > block > ...: only the outermost
    // footnote reaches the page; the inner ones hang off unattached areas.
    constexpr int kDepth = 25000;
    // Opens 25000 levels, then closes them all; every block and footnote gets an area, yet the
    // page's footnote list holds one.
    std::string doc;
    for (int i = 0; i < kDepth; ++i) {
        doc += "<fo:block>t<fo:footnote><fo:inline>*</fo:inline><fo:footnote-body>";
    }
    for (int i = 0; i < kDepth; ++i) {
        doc += "</fo:footnote-body></fo:footnote></fo:block>";
    }
    const AreaTree tree = lay_out(flow_document(doc));
    EXPECT_EQ(areas_of(tree, AreaKind::Block).size(), static_cast<std::size_t>(kDepth));
    EXPECT_EQ(areas_of(tree, AreaKind::Footnote).size(), static_cast<std::size_t>(kDepth));
    const AreaId page = areas_of(tree, AreaKind::Page).at(0);
    ASSERT_NE(tree.footnotes(page), nullptr);
    EXPECT_EQ(tree.footnotes(page)->size(), 1u);
}

}  // namespace
}  // namespace lorp
