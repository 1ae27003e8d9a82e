// The page and regions a simple-page-master makes.
#include "layout/paged/pages/page_master_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "fo/builder.h"
#include "layout/engine/fo_access.h"
#include "layout/layout_fixture.h"

namespace lorp {

// Found by the test framework's printer through the type's namespace.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

// Lengths are in thousandths of a point, as the cases show by reading 600pt as 600000. These two
// are the page size passed to read_page_master_geometry, and the page the cases expect back when
// page-width and page-height are absent, auto or indefinite.
constexpr std::int32_t kA4Width = 595276;
constexpr std::int32_t kA4Height = 841890;

// The geometry of the first simple-page-master of a layout-master-set.
PageMasterGeometry geometry_of(std::string_view master) {
    // The page-sequence refers to "m", the master-name the master helper writes.
    Result<FoTree> tree =
        build_fo_tree(testing::fo_document(master, "<fo:page-sequence master-reference=\"m\"/>"));
    // EXPECT rather than ASSERT, since gtest's fatal assertions return from the function and only
    // fit functions returning void. A failed build skips the loop through its tree.ok() check and
    // ends at ADD_FAILURE.
    EXPECT_TRUE(tree.ok()) << display(tree.error());
    // Node ids run from 0 to node_count, so the first simple-page-master in node order is the one
    // read.
    for (NodeId id = 0; tree.ok() && id < tree->node_count(); ++id) {
        if (is_element(*tree, id, FoElement::SimplePageMaster)) {
            StyleArena styles(*tree);
            PageMasterGeometry g =
                read_page_master_geometry(*tree, styles, id, kA4Width, kA4Height);
            // All five names are cleared, not only the body's, so no field of the returned copy
            // points into the tree. RegionsRecordTheirSettings checks names with its tree still in
            // scope.
            g.body.region.name = {};  // the names view the tree, which is gone
            g.before.region.name = g.after.region.name = {};
            g.start.region.name = g.end.region.name = {};
            return g;
        }
    }
    // Reached when the build failed or held no simple-page-master. The default geometry lets the
    // caller's comparisons fail and report.
    ADD_FAILURE() << "no simple-page-master";
    return {};
}

// Wraps `regions` in a simple-page-master named "m", copying `attributes` into its start tag as
// given.
std::string master(std::string_view attributes, std::string_view regions) {
    return "<fo:simple-page-master master-name=\"m\" " + std::string(attributes) + ">" +
           std::string(regions) + "</fo:simple-page-master>";
}

// Each Rect is written (x, y, width, height). The page rectangle is always at the origin, since
// the geometry keeps only its width and height.
TEST(PageMasterGeometryTest, PageRegionsAndCorners) {
    const std::string all_regions =
        "<fo:region-body margin=\"5pt\" margin-right=\"7pt\"/><fo:region-before extent=\"30pt\"/>"
        "<fo:region-after extent=\"40pt\"/><fo:region-start extent=\"50pt\"/>"
        "<fo:region-end extent=\"60pt\"/>";
    // The page is 600 by 800 with 10pt margins, except 20pt on the left. So the content is at (20,
    // 10) and is 600 - 20 - 10 = 570 wide and 800 - 10 - 10 = 780 high. The body sits inside the
    // content by its own margins: (20 + 5, 10 + 5, 570 - 5 - 7, 780 - 5 - 5) = (25, 15, 558, 770).
    const std::string sized =
        "page-width=\"600pt\" page-height=\"800pt\" margin=\"10pt\" "
        "margin-left=\"20pt\"";
    // Without precedence, before and after lie between start and end: x = 20 + 50 = 70 and width =
    // 570 - 50 - 60 = 460. After is at y = 10 + 780 - 40 = 750, and end is at x = 20 + 570 - 60 =
    // 530. With precedence, before spans the full 570 width, and start and end begin at y = 40
    // with height 750. When after also has precedence, their height is 780 - 30 - 40 = 710. The
    // expected rectangles follow the appended region-before, the one with precedence.
    const struct {
        const char* name;
        std::string master;
        // In the percentage case, margin-left 10% of the 200 page width is 20, and margin-right
        // 50% of the 180 content width is 90. In the last case, 80 + 30 of margin exceed the 100
        // page, so the content and every region are 0 wide at x = 80. The body's 150 top margin
        // puts it at y = 150 with height 0.
        Rect page, content, body, before, after, start, end;
    } cases[] = {
        {"nothing given: A4 without margins",
         master("", "<fo:region-body/>"),
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, 0},
         {0, kA4Height, kA4Width, 0},
         {0, 0, 0, kA4Height},
         {kA4Width, 0, 0, kA4Height}},
        {"auto and indefinite sizes are the default",
         master("page-width=\"auto\" page-height=\"indefinite\"", "<fo:region-body/>"),
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, kA4Height},
         {0, 0, kA4Width, 0},
         {0, kA4Height, kA4Width, 0},
         {0, 0, 0, kA4Height},
         {kA4Width, 0, 0, kA4Height}},
        // Content (20, 10, 570, 780); start and end take the corners.
        {"start and end span the height",
         master(sized, all_regions),
         {0, 0, 600000, 800000},
         {20000, 10000, 570000, 780000},
         {25000, 15000, 558000, 770000},
         {70000, 10000, 460000, 30000},
         {70000, 750000, 460000, 40000},
         {20000, 10000, 50000, 780000},
         {530000, 10000, 60000, 780000}},
        {"before with precedence spans the width",
         master(sized, all_regions + "<fo:region-before extent=\"30pt\" precedence=\"true\"/>"),
         {0, 0, 600000, 800000},
         {20000, 10000, 570000, 780000},
         {25000, 15000, 558000, 770000},
         {20000, 10000, 570000, 30000},
         {70000, 750000, 460000, 40000},
         {20000, 40000, 50000, 750000},
         {530000, 40000, 60000, 750000}},
        {"both with precedence",
         master(sized, all_regions + "<fo:region-before extent=\"30pt\" precedence=\"true\"/>"
                                     "<fo:region-after extent=\"40pt\" precedence=\"true\"/>"),
         {0, 0, 600000, 800000},
         {20000, 10000, 570000, 780000},
         {25000, 15000, 558000, 770000},
         {20000, 10000, 570000, 30000},
         {20000, 750000, 570000, 40000},
         {20000, 40000, 50000, 710000},
         {530000, 40000, 60000, 710000}},
        {"percentages of the page and content width",
         master("page-width=\"200pt\" page-height=\"100pt\" margin-left=\"10%\"",
                "<fo:region-body margin-right=\"50%\"/><fo:region-before extent=\"10%\"/>"),
         {0, 0, 200000, 100000},
         {20000, 0, 180000, 100000},
         {20000, 0, 90000, 100000},
         {20000, 0, 180000, 10000},
         {20000, 100000, 180000, 0},
         {20000, 0, 0, 100000},
         {200000, 0, 0, 100000}},
        {"margins wider than the page leave empty rectangles",
         master("page-width=\"100pt\" page-height=\"100pt\" margin-left=\"80pt\" "
                "margin-right=\"30pt\"",
                "<fo:region-body margin-top=\"150pt\"/>"),
         {0, 0, 100000, 100000},
         {80000, 0, 0, 100000},
         {80000, 150000, 0, 0},
         {80000, 0, 0, 0},
         {80000, 100000, 0, 0},
         {80000, 0, 0, 100000},
         {80000, 0, 0, 100000}},
    };
    for (const auto& c : cases) {
        const PageMasterGeometry g = geometry_of(c.master);
        EXPECT_EQ((Rect{0, 0, g.page_width, g.page_height}), c.page) << c.name;
        EXPECT_EQ(g.content, c.content) << c.name;
        EXPECT_EQ(g.body.region.rect, c.body) << c.name;
        EXPECT_EQ(g.before.region.rect, c.before) << c.name;
        EXPECT_EQ(g.after.region.rect, c.after) << c.name;
        EXPECT_EQ(g.start.region.rect, c.start) << c.name;
        EXPECT_EQ(g.end.region.rect, c.end) << c.name;
    }
}

// The tree is built and kept here, not through geometry_of, so region names, which view the tree,
// can be compared.
TEST(PageMasterGeometryTest, RegionsRecordTheirSettings) {
    Result<FoTree> tree = build_fo_tree(testing::fo_document(
        master("reference-orientation=\"-90\"",
               "<fo:region-body region-name=\"main\" column-count=\"3\" column-gap=\"10%\" "
               "margin-left=\"100pt\" display-align=\"center\" reference-orientation=\"180\"/>"
               "<fo:region-before region-name=\"header\" extent=\"20pt\" precedence=\"true\" "
               "display-align=\"after\"/>"
               "<fo:region-end extent=\"-5pt\" precedence=\"true\" reference-orientation=\"45\"/>"),
        ""));
    ASSERT_TRUE(tree.ok()) << display(tree.error());
    NodeId node = 0;
    // Stops at the first simple-page-master, which the document above contains.
    while (!is_element(*tree, node, FoElement::SimplePageMaster)) {
        ++node;
    }
    StyleArena styles(*tree);
    const PageMasterGeometry g =
        read_page_master_geometry(*tree, styles, node, kA4Width, kA4Height);
    EXPECT_EQ(g.master, node);
    // The master's reference-orientation of -90 comes back as 270, the same rotation counted
    // positively.
    EXPECT_EQ(g.reference_orientation, 270);

    EXPECT_TRUE(g.body.region.node.has_value());
    EXPECT_EQ(g.body.region.name, "main");
    EXPECT_EQ(g.body.column_count, 3);
    // The body is the A4 width less its 100pt left margin: 595276 - 100000 = 495276. 10% of that
    // is 49527.6, given as 49528.
    EXPECT_EQ(g.body.column_gap, 49528);  // 10% of 495276
    EXPECT_EQ(g.body.region.display_align, keyword::DisplayAlign::Center);
    EXPECT_EQ(g.body.region.reference_orientation, 180);

    EXPECT_EQ(g.before.region.name, "header");
    EXPECT_EQ(g.before.extent, 20000);
    EXPECT_TRUE(g.before.precedence);
    EXPECT_EQ(g.before.region.display_align, keyword::DisplayAlign::After);

    // No region-after was written, so it has no node, takes its default name and keeps
    // display-align Auto.
    EXPECT_FALSE(g.after.region.node.has_value());
    EXPECT_EQ(g.after.region.name, "xsl-region-after");
    EXPECT_EQ(g.after.region.display_align, keyword::DisplayAlign::Auto);

    EXPECT_EQ(g.end.region.name, "xsl-region-end");
    EXPECT_EQ(g.end.extent, 0);                        // a negative extent is none
    EXPECT_FALSE(g.end.precedence);                    // start and end have none
    EXPECT_EQ(g.end.region.reference_orientation, 0);  // not a multiple of 90
}

// Without attributes, the body has one column and a gap of 12000. A count written 4.0 is taken as
// 4, while 3.5 falls back to 1, and a negative gap becomes 0. For calc, 1in is 72000 and 10% of
// the 595276 body width rounds to 59528, giving 131528.
TEST(PageMasterGeometryTest, ColumnCountAndGap) {
    const struct {
        const char* attributes;
        std::int32_t count;
        std::int32_t gap;
    } cases[] = {
        {"", 1, 12000},
        {"column-count=\"2\" column-gap=\"0pt\"", 2, 0},
        {"column-count=\"3.5\"", 1, 12000},  // no whole number
        {"column-count=\"4.0\" column-gap=\"calc(1in + 10%)\"", 4, 131528},
        {"column-count=\"255\" column-gap=\"-4pt\"", 255, 0},
        {"column-gap=\"1in\"", 1, 72000},
    };
    for (const auto& c : cases) {
        const PageMasterGeometry g =
            geometry_of(master("", "<fo:region-body " + std::string(c.attributes) + "/>"));
        EXPECT_EQ(g.body.column_count, c.count) << c.attributes;
        EXPECT_EQ(g.body.column_gap, c.gap) << c.attributes;
    }
}

}  // namespace
}  // namespace lorp
