/*
 * Tests placement of blocks, columns, floats and footnotes in area trees laid out from fo snippets
 * by the layout fixture. Block and float geometries are x, y, width and height in millipoints
 * relative to the body, which is 451276 wide and 697890 high. Footnote areas sit on the page
 * itself, offset by a 72000 margin. block_geometries collects every Block area in tree order so
 * each case compares the whole list at once.
 */
#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace lorp {
namespace {

using testing::areas_of;
using testing::flow_document;
using testing::Geometry;
using testing::geometry;
using testing::lay_out;
using testing::nth;
using testing::text_of;

// Collects Block areas only, in the order areas_of lists them. Blocks inside a float appear among
// them.
std::vector<Geometry> block_geometries(const AreaTree& tree) {
    std::vector<Geometry> out;
    for (AreaId id : areas_of(tree, AreaKind::Block)) {
        out.push_back(geometry(tree.get(id)));
    }
    return out;
}

TEST(FlowLayoutTest, BlocksStackByFontSizeAndSpaceBefore) {
    // Worked numbers: a 10pt block with 6pt space-after, followed by one with 6pt space-before,
    // puts the second at 10000 + 6000 = 16000. In one column only space-before moves a block.
    // Indents of 1in and 0.5in give x 72000 and width 451276 - 72000 - 36000 = 343276. A
    // block-container or a block nested in a block adds no Block area, but the container's 8pt
    // child does.
    const struct {
        const char* name;
        const char* flow;
        std::vector<Geometry> blocks;
    } cases[] = {
        {"three 12pt blocks",
         "<fo:block>a</fo:block><fo:block>b</fo:block><fo:block>c</fo:block>",
         {{0, 0, 451276, 12000}, {0, 12000, 451276, 12000}, {0, 24000, 451276, 12000}}},
        {"space-before counts, space-after does not",
         "<fo:block font-size=\"10pt\" space-after=\"6pt\">a</fo:block>"
         "<fo:block space-before=\"6pt\">b</fo:block><fo:block>c</fo:block>",
         {{0, 0, 451276, 10000}, {0, 16000, 451276, 12000}, {0, 28000, 451276, 12000}}},
        {"indents",
         "<fo:block start-indent=\"1in\" end-indent=\"0.5in\">a</fo:block>",
         {{72000, 0, 343276, 12000}}},
        {"non-blocks and nested blocks make nothing",
         "<fo:block>a</fo:block><fo:table/><fo:list-block/>"
         "<fo:external-graphic src=\"x.png\"/><fo:wrapper/>"
         "<fo:block-container font-size=\"8pt\"><fo:block>inner</fo:block></fo:block-container>"
         "<fo:block>b<fo:block>nested</fo:block></fo:block>",
         {{0, 0, 451276, 12000}, {0, 12000, 451276, 8000}, {0, 20000, 451276, 12000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(block_geometries(lay_out(flow_document(c.flow))), c.blocks);
    }
}

TEST(FlowLayoutTest, NoPaginationContentRunsPastTheBody) {
    std::string flow;
    for (int i = 0; i < 200; ++i) {
        flow += "<fo:block>x</fo:block>";
    }
    const AreaTree tree = lay_out(flow_document(flow));
    EXPECT_EQ(areas_of(tree, AreaKind::Page).size(), 1u);
    // Without pagination the 200th block sits at 199 * 12000 = 2388000, far below the body's
    // 697890.
    EXPECT_EQ(nth(tree, AreaKind::Block, 199).y, 2388000);
}

TEST(FlowLayoutTest, ColumnsFillTopToBottomThenMoveRight) {
    // body 451276 wide and 697890 high; two columns of 219638 with a 12pt gap
    std::string flow;
    // Each 300pt block is 300000 high. Two fill column one to 600000, and a third would reach
    // 900000, so it starts column two at x 219638 + 12000 + 2000 = 233638. The indents give width
    // 219638 - 2000 - 3000 = 214638.
    for (int i = 0; i < 3; ++i) {
        flow +=
            "<fo:block font-size=\"300pt\" start-indent=\"2pt\" end-indent=\"3pt\">x</fo:block>";
    }
    // Lands under the third block in column two at y 300000 with the full column width, since it
    // has no indents.
    flow += "<fo:block>last column overflows</fo:block>";
    flow += "<fo:float float=\"left\"><fo:block>ignored</fo:block></fo:float>";
    const AreaTree tree = lay_out(flow_document(flow, "column-count=\"2\" column-gap=\"12pt\""));
    EXPECT_EQ(block_geometries(tree), (std::vector<Geometry>{{2000, 0, 214638, 300000},
                                                             {2000, 300000, 214638, 300000},
                                                             {233638, 0, 214638, 300000},
                                                             {231638, 300000, 219638, 12000}}));
    // With two columns the float yields no Float area, and its child adds no Block area either.
    EXPECT_TRUE(areas_of(tree, AreaKind::Float).empty());
}

TEST(FlowLayoutTest, ColumnTestCountsSpacesAndBreaksMoveColumns) {
    // Spaces test traced: 690000 + 2 * 2000 + 3000 + 1000 = 698000, which is over 697890, so b
    // moves to column two.
    const struct {
        const char* name;
        const char* flow;
        std::vector<Geometry> blocks;
    } cases[] = {
        // 690000 + 6000 fits under 697890 alone, but the test adds
        // space-before twice and space-after once.
        {"spaces in the column test",
         "<fo:block font-size=\"690pt\">a</fo:block>"
         "<fo:block font-size=\"1pt\" space-before=\"2pt\" space-after=\"3pt\">b</fo:block>",
         {{0, 0, 219638, 690000}, {231638, 0, 219638, 1000}}},
        {"space-after pushes the next block",
         "<fo:block space-after=\"6pt\">a</fo:block><fo:block>b</fo:block>",
         {{0, 0, 219638, 12000}, {0, 18000, 219638, 12000}}},
        {"break-before column",
         "<fo:block>a</fo:block><fo:block break-before=\"column\" "
         "space-before=\"5pt\">b</fo:block>",
         {{0, 0, 219638, 12000}, {231638, 0, 219638, 12000}}},
        {"break-before page moves to the next column too",
         "<fo:block>a</fo:block><fo:block break-before=\"page\">b</fo:block>",
         {{0, 0, 219638, 12000}, {231638, 0, 219638, 12000}}},
        {"break-after column",
         "<fo:block break-after=\"column\">a</fo:block><fo:block>b</fo:block>"
         "<fo:block break-after=\"page\">c</fo:block><fo:block>d</fo:block>",
         {{0, 0, 219638, 12000},
          {231638, 0, 219638, 12000},
          {231638, 12000, 219638, 12000},
          {231638, 24000, 219638, 12000}}},
    };
    // In columns, space-after does push: 12000 + 6000 = 18000. A block moved by a break starts at
    // y 0 with its space-before dropped. Once the last column is reached, further breaks leave
    // blocks stacking there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // column-count 2 with no column-gap gives the same 219638-wide columns, so the gap here is
        // also 12pt.
        EXPECT_EQ(block_geometries(lay_out(flow_document(c.flow, "column-count=\"2\""))), c.blocks);
    }
}

TEST(FlowLayoutTest, SingleColumnIgnoresBreaks) {
    // With one column, column and page breaks move nothing, and b sits right under a.
    EXPECT_EQ(
        block_geometries(lay_out(flow_document("<fo:block break-after=\"column\">a</fo:block>"
                                               "<fo:block break-before=\"page\">b</fo:block>"))),
        (std::vector<Geometry>{{0, 0, 451276, 12000}, {0, 12000, 451276, 12000}}));
}

TEST(FloatLayoutTest, FloatsNarrowAndShiftTheBlocksBesideThem) {
    const struct {
        // A float with no width spans the whole body, 50000 high, and the block beside it gets
        // width 0 at x 451276. A right float 100pt wide sits at 451276 - 100000 = 351276, and its
        // two 12pt blocks make it 24000 high.
        const char* name;
        const char* flow;
        std::vector<Geometry> floats;
        std::vector<Geometry> blocks;
    } cases[] = {
        {"left float without width spans the body",
         "<fo:float float=\"left\"/><fo:block>a</fo:block>",
         {{0, 0, 451276, 50000}},
         {{451276, 0, 0, 12000}}},
        {"right float takes its child's width",
         "<fo:float float=\"right\"><fo:block width=\"100pt\">x</fo:block>"
         "<fo:block>y</fo:block></fo:float><fo:block>a</fo:block>",
         {{351276, 0, 100000, 24000}},
         {{0, 0, 100000, 12000}, {0, 12000, 100000, 12000}, {0, 0, 351276, 12000}}},
        {"left floats side by side, block shifted past both; float ends",
         "<fo:float float=\"start\"><fo:block inline-progression-dimension=\"50pt\">x</fo:block>"
         "</fo:float><fo:float float=\"left\"><fo:external-graphic src=\"i.png\" "
         "content-width=\"30pt\"/></fo:float><fo:block>a</fo:block>"
         "<fo:block font-size=\"40pt\">b</fo:block><fo:block>c</fo:block>",
         {{0, 0, 50000, 12000}, {50000, 0, 30000, 50000}},
         {{0, 0, 50000, 12000},
          {80000, 0, 371276, 12000},
          {30000, 12000, 421276, 40000},
          {0, 52000, 451276, 12000}}},
        {"clear both waits for the float and gets the full width",
         "<fo:float float=\"left\"><fo:block width=\"100pt\" font-size=\"50pt\">x</fo:block>"
         "</fo:float><fo:block clear=\"both\" space-before=\"2pt\">a</fo:block>",
         {{0, 0, 100000, 50000}},
         {{0, 0, 100000, 50000}, {0, 52000, 451276, 12000}}},
        {"clear right ignores left floats",
         "<fo:float float=\"left\"><fo:block width=\"100pt\">x</fo:block></fo:float>"
         "<fo:block clear=\"right\">a</fo:block>",
         {{0, 0, 100000, 12000}},
         {{0, 0, 100000, 12000}, {100000, 0, 351276, 12000}}},
        {"float none makes nothing",
         "<fo:float float=\"none\"><fo:block>x</fo:block></fo:float><fo:float/>"
         "<fo:block>a</fo:block>",
         {},
         {{0, 0, 451276, 12000}}},
    };
    // Side by side: the second float starts at 50000, so a is at 80000 with width 371276. After
    // the first float's 12000 height ends, b is offset only by the 30000 float, at width 421276. c
    // at 12000 + 40000 = 52000 is past both floats. With clear both, the block waits for the
    // float's 50000 and adds 2000 of space-before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaTree tree = lay_out(flow_document(c.flow));
        std::vector<Geometry> floats;
        for (AreaId id : areas_of(tree, AreaKind::Float)) {
            floats.push_back(geometry(tree.get(id)));
        }
        EXPECT_EQ(floats, c.floats);
        EXPECT_EQ(block_geometries(tree), c.blocks);
    }
}

TEST(FloatLayoutTest, InsideAndOutsideDependOnPageParity) {
    const std::string seq =
        "<fo:page-sequence master-reference=\"A4\"><fo:flow flow-name=\"xsl-region-body\">"
        "<fo:float float=\"inside\"><fo:block width=\"10pt\">i</fo:block></fo:float>"
        "<fo:float float=\"outside\"><fo:block width=\"20pt\">o</fo:block></fo:float>"
        "</fo:flow></fo:page-sequence>";
    // Each page-sequence starts its own page, so the floats are laid out on pages 1 and 2.
    const AreaTree tree = lay_out(testing::fo_document(
        "<fo:simple-page-master master-name=\"A4\"><fo:region-body/></fo:simple-page-master>",
        seq + seq));
    // Expected x values: on page 1, inside is 0 and outside 451276 - 20000 = 431276. On page 2,
    // inside is 451276 - 10000 = 441276 and outside is 0.
    std::vector<std::int32_t> xs;
    for (AreaId id : areas_of(tree, AreaKind::Float)) {
        xs.push_back(tree.get(id).x);
    }
    // page 1 (odd): inside left, outside right; page 2: the other way round
    EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 431276, 441276, 0}));
}

TEST(FootnoteLayoutTest, FootnotesStackAtTheBottomOfTheBodyUnderASeparator) {
    const AreaTree tree = lay_out(flow_document(
        "<fo:block text-indent=\"5pt\">Note<fo:footnote><fo:inline>*</fo:inline>"
        "<fo:footnote-body><fo:block>one</fo:block></fo:footnote-body></fo:footnote>"
        "</fo:block>"
        "<fo:block><fo:footnote><fo:inline>1</fo:inline><fo:inline color=\"red\">2</fo:inline>"
        "<fo:footnote-body><fo:block>two</fo:block><fo:block font-size=\"1pt\" "
        "space-before=\"11pt\">b</fo:block></fo:footnote-body></fo:footnote>x</fo:block>"));
    const AreaId page = areas_of(tree, AreaKind::Page).at(0);
    const std::vector<AreaId> on_page = tree.children(page);
    ASSERT_EQ(on_page.size(), 4u);  // body region, separator, two footnotes
    const Area& separator = tree.get(on_page[1]);
    EXPECT_EQ(separator.kind, AreaKind::FootnoteSeparator);
    // 150425 is a third of the body's 451276, rounded down, and x 72000 is the body's left edge on
    // the page.
    EXPECT_EQ(geometry(separator), (Geometry{72000, 726890, 150425, 1000}));
    EXPECT_EQ(separator.traits->border_widths, (SideLengths{1000, 0, 0, 0}));
    ASSERT_TRUE(separator.traits->border_styles);
    EXPECT_EQ((*separator.traits->border_styles)[0], BorderStyle::Solid);
    EXPECT_EQ((*separator.traits->border_styles)[1], BorderStyle::None);
    EXPECT_EQ(separator.traits->color, std::nullopt);
    // Footnotes stack up to the body bottom, 72000 + 697890 = 769890. The second footnote is 12000
    // + 11000 + 1000 = 24000 high and ends there, and the first sits just above it. The separator
    // is 7000 above the first footnote.
    EXPECT_EQ(geometry(tree.get(on_page[2])), (Geometry{72000, 733890, 451276, 12000}));
    EXPECT_EQ(geometry(tree.get(on_page[3])), (Geometry{72000, 745890, 451276, 24000}));

    // The citation sits in the block at the slot's x: text-indent is used up
    // by the first text, and the last fo:inline is the citation.
    const AreaId first_block = areas_of(tree, AreaKind::Block).at(0);
    const std::vector<AreaId> cited = tree.children(first_block);
    ASSERT_EQ(cited.size(), 2u);
    EXPECT_EQ(tree.get(cited[1]).x, 0);
    EXPECT_EQ(text_of(tree, tree.get(cited[1])), "*");
    // Text areas in tree order are Note, *, 1, 2, so index 3 is the red 2. Footnote bodies come
    // later because they are page children after the body region.
    const Area& red = nth(tree, AreaKind::Text, 3);
    EXPECT_EQ(text_of(tree, red), "2");
    EXPECT_EQ(red.traits->color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(red.x, 0);
}

TEST(FootnoteLayoutTest, EmptyBodyKeepsTenPointsAndNoFootnoteNoSeparator) {
    const AreaTree with_empty = lay_out(flow_document(
        "<fo:block><fo:footnote><fo:inline>*</fo:inline><fo:footnote-body/></fo:footnote>"
        "</fo:block>"));
    // An empty footnote body is still 10000 high and ends at 769890. The separator is again 7000
    // above it, at 752890.
    EXPECT_EQ(geometry(nth(with_empty, AreaKind::Footnote, 0)),
              (Geometry{72000, 759890, 451276, 10000}));
    EXPECT_EQ(nth(with_empty, AreaKind::FootnoteSeparator, 0).y, 752890);

    const AreaTree without = lay_out(flow_document("<fo:block>plain</fo:block>"));
    // With no footnotes, no separator area is made.
    EXPECT_TRUE(areas_of(without, AreaKind::FootnoteSeparator).empty());
}

TEST(FootnoteLayoutTest, FootnotesInStaticContentLandOnThePage) {
    const AreaTree tree = lay_out(testing::fo_document(
        "<fo:simple-page-master master-name=\"A4\"><fo:region-body/></fo:simple-page-master>",
        "<fo:page-sequence master-reference=\"A4\">"
        "<fo:static-content flow-name=\"xsl-region-before\"><fo:block>h<fo:footnote>"
        "<fo:inline>*</fo:inline><fo:footnote-body><fo:block>in header</fo:block>"
        "</fo:footnote-body></fo:footnote></fo:block></fo:static-content>"
        "<fo:flow flow-name=\"xsl-region-body\"/></fo:page-sequence>"));
    const AreaId footnote = areas_of(tree, AreaKind::Footnote).at(0);
    // A footnote from static content in region-before is attached to the page, like flow
    // footnotes.
    EXPECT_EQ(tree.parent(footnote), areas_of(tree, AreaKind::Page).at(0));
}

}  // namespace
}  // namespace lorp
